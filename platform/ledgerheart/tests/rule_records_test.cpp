// The byte records of the tax totals, the saved tax return and the
// blue/white statements keep their sizes, and each field its offset.
#include <gtest/gtest.h>
#include <ledgerheart/statement_records.h>
#include <ledgerheart/tax_records.h>

#include "field_check.h"

using fieldcheck::CheckFields;
using fieldcheck::Field;

TEST(RuleRecordLayout, SizesMatchTheThirtyTwoBitLayouts)
{
    EXPECT_EQ(sizeof(StTAXREPORTRATEINFO), 501u);
    EXPECT_EQ(sizeof(StTAXREPORTBUSINESSTYPEINFO), 64u);
    EXPECT_EQ(sizeof(StSaveTaxInfo), 24576u);
    EXPECT_EQ(sizeof(StAOSUMINFO), 156u);
    EXPECT_EQ(sizeof(StSIROSUMINFO), 156u);
    EXPECT_EQ(sizeof(StAOSUMCONDITION), 16u);
    EXPECT_EQ(sizeof(StAOSUMINFO_TSUKIBETSU), 224u);
}

TEST(RuleRecordLayout, TaxTotalFieldsSitAtTheirOffsets)
{
    CheckFields<StTAXREPORTRATEINFO>(
        {Field("TaxRate", &StTAXREPORTRATEINFO::TaxRate, 0),
         Field("KeigenFlag", &StTAXREPORTRATEINFO::KeigenFlag, 4),
         Field("notRead5", &StTAXREPORTRATEINFO::notRead5, 5),
         Field("KazeiUriageZeinuki", &StTAXREPORTRATEINFO::KazeiUriageZeinuki, 13),
         Field("KazeiUriageZeigaku", &StTAXREPORTRATEINFO::KazeiUriageZeigaku, 21),
         Field("KazeiUriageZeikomi", &StTAXREPORTRATEINFO::KazeiUriageZeikomi, 29),
         Field("HikazeiUriageYuuka", &StTAXREPORTRATEINFO::HikazeiUriageYuuka, 37),
         Field("MenzeiUriage", &StTAXREPORTRATEINFO::MenzeiUriage, 45),
         Field("HikazeiUriageYuukaIgai", &StTAXREPORTRATEINFO::HikazeiUriageYuukaIgai, 53),
         Field("HikazeiShisanYushutsu", &StTAXREPORTRATEINFO::HikazeiShisanYushutsu, 61),
         Field("KazeiUriageHenkanZeinuki", &StTAXREPORTRATEINFO::KazeiUriageHenkanZeinuki, 69),
         Field("KazeiUriageHenkanZeigaku", &StTAXREPORTRATEINFO::KazeiUriageHenkanZeigaku, 77),
         Field("KazeiUriageHenkanZeikomi", &StTAXREPORTRATEINFO::KazeiUriageHenkanZeikomi, 85),
         Field("HikazeiUriageHenkan", &StTAXREPORTRATEINFO::HikazeiUriageHenkan, 93),
         Field("MenzeiUriageHenkan", &StTAXREPORTRATEINFO::MenzeiUriageHenkan, 101),
         Field("ShiireKazeiZeinuki", &StTAXREPORTRATEINFO::ShiireKazeiZeinuki, 109),
         Field("ShiireKazeiZeigaku", &StTAXREPORTRATEINFO::ShiireKazeiZeigaku, 117),
         Field("ShiireKazeiZeikomi", &StTAXREPORTRATEINFO::ShiireKazeiZeikomi, 125),
         Field("ShiireHikazeiZeinuki", &StTAXREPORTRATEINFO::ShiireHikazeiZeinuki, 133),
         Field("ShiireHikazeiZeigaku", &StTAXREPORTRATEINFO::ShiireHikazeiZeigaku, 141),
         Field("ShiireHikazeiZeikomi", &StTAXREPORTRATEINFO::ShiireHikazeiZeikomi, 149),
         Field("ShiireKyotuuZeinuki", &StTAXREPORTRATEINFO::ShiireKyotuuZeinuki, 157),
         Field("ShiireKyotuuZeigaku", &StTAXREPORTRATEINFO::ShiireKyotuuZeigaku, 165),
         Field("ShiireKyotuuZeikomi", &StTAXREPORTRATEINFO::ShiireKyotuuZeikomi, 173),
         Field("YunyuShiireKazeiZeinuki", &StTAXREPORTRATEINFO::YunyuShiireKazeiZeinuki, 181),
         Field("YunyuShiireKazeiZeigaku", &StTAXREPORTRATEINFO::YunyuShiireKazeiZeigaku, 189),
         Field("YunyuShiireKazeiZeikomi", &StTAXREPORTRATEINFO::YunyuShiireKazeiZeikomi, 197),
         Field("YunyuShiireHikazeiZeinuki", &StTAXREPORTRATEINFO::YunyuShiireHikazeiZeinuki, 205),
         Field("YunyuShiireHikazeiZeigaku", &StTAXREPORTRATEINFO::YunyuShiireHikazeiZeigaku, 213),
         Field("YunyuShiireHikazeiZeikomi", &StTAXREPORTRATEINFO::YunyuShiireHikazeiZeikomi, 221),
         Field("YunyuShiireKyotuuZeinuki", &StTAXREPORTRATEINFO::YunyuShiireKyotuuZeinuki, 229),
         Field("YunyuShiireKyotuuZeigaku", &StTAXREPORTRATEINFO::YunyuShiireKyotuuZeigaku, 237),
         Field("YunyuShiireKyotuuZeikomi", &StTAXREPORTRATEINFO::YunyuShiireKyotuuZeikomi, 245),
         Field("notRead253", &StTAXREPORTRATEINFO::notRead253, 253),
         Field("ShiireHenkanKazeiZeinuki", &StTAXREPORTRATEINFO::ShiireHenkanKazeiZeinuki, 261),
         Field("ShiireHenkanKazeiZeigaku", &StTAXREPORTRATEINFO::ShiireHenkanKazeiZeigaku, 269),
         Field("ShiireHenkanKazeiZeikomi", &StTAXREPORTRATEINFO::ShiireHenkanKazeiZeikomi, 277),
         Field("ShiireHenkanHikazeiZeinuki", &StTAXREPORTRATEINFO::ShiireHenkanHikazeiZeinuki, 285),
         Field("ShiireHenkanHikazeiZeigaku", &StTAXREPORTRATEINFO::ShiireHenkanHikazeiZeigaku, 293),
         Field("ShiireHenkanHikazeiZeikomi", &StTAXREPORTRATEINFO::ShiireHenkanHikazeiZeikomi, 301),
         Field("ShiireHenkanKyotuuZeinuki", &StTAXREPORTRATEINFO::ShiireHenkanKyotuuZeinuki, 309),
         Field("ShiireHenkanKyotuuZeigaku", &StTAXREPORTRATEINFO::ShiireHenkanKyotuuZeigaku, 317),
         Field("ShiireHenkanKyotuuZeikomi", &StTAXREPORTRATEINFO::ShiireHenkanKyotuuZeikomi, 325),
         Field("YunyuHenkanKazeiZeinuki", &StTAXREPORTRATEINFO::YunyuHenkanKazeiZeinuki, 333),
         Field("YunyuHenkanKazeiZeigaku", &StTAXREPORTRATEINFO::YunyuHenkanKazeiZeigaku, 341),
         Field("YunyuHenkanKazeiZeikomi", &StTAXREPORTRATEINFO::YunyuHenkanKazeiZeikomi, 349),
         Field("YunyuHenkanHikazeiZeinuki", &StTAXREPORTRATEINFO::YunyuHenkanHikazeiZeinuki, 357),
         Field("YunyuHenkanHikazeiZeigaku", &StTAXREPORTRATEINFO::YunyuHenkanHikazeiZeigaku, 365),
         Field("YunyuHenkanHikazeiZeikomi", &StTAXREPORTRATEINFO::YunyuHenkanHikazeiZeikomi, 373),
         Field("YunyuHenkanKyotuuZeinuki", &StTAXREPORTRATEINFO::YunyuHenkanKyotuuZeinuki, 381),
         Field("YunyuHenkanKyotuuZeigaku", &StTAXREPORTRATEINFO::YunyuHenkanKyotuuZeigaku, 389),
         Field("YunyuHenkanKyotuuZeikomi", &StTAXREPORTRATEINFO::YunyuHenkanKyotuuZeikomi, 397),
         Field("KashidaoreZeinuki", &StTAXREPORTRATEINFO::KashidaoreZeinuki, 405),
         Field("KashidaoreZeigaku", &StTAXREPORTRATEINFO::KashidaoreZeigaku, 413),
         Field("KashidaoreZeikomi", &StTAXREPORTRATEINFO::KashidaoreZeikomi, 421),
         Field("KashidaoreKaishuZeinuki", &StTAXREPORTRATEINFO::KashidaoreKaishuZeinuki, 429),
         Field("KashidaoreKaishuZeigaku", &StTAXREPORTRATEINFO::KashidaoreKaishuZeigaku, 437),
         Field("KashidaoreKaishuZeikomi", &StTAXREPORTRATEINFO::KashidaoreKaishuZeikomi, 445),
         Field("notRead453", &StTAXREPORTRATEINFO::notRead453, 453),
         Field("YunyuShiireTiho", &StTAXREPORTRATEINFO::YunyuShiireTiho, 481),
         Field("YunyuHenkanTiho", &StTAXREPORTRATEINFO::YunyuHenkanTiho, 489),
         Field("notRead497", &StTAXREPORTRATEINFO::notRead497, 497)});
    CheckFields<StTAXREPORTBUSINESSTYPEINFO>(
        {Field("TaxRate", &StTAXREPORTBUSINESSTYPEINFO::TaxRate, 0),
         Field("KeigenFlag", &StTAXREPORTBUSINESSTYPEINFO::KeigenFlag, 4),
         Field("JigyoBunrui", &StTAXREPORTBUSINESSTYPEINFO::JigyoBunrui, 5),
         Field("notRead6", &StTAXREPORTBUSINESSTYPEINFO::notRead6, 6),
         Field("UriageZeikomi", &StTAXREPORTBUSINESSTYPEINFO::UriageZeikomi, 8),
         Field("UriageZeigaku", &StTAXREPORTBUSINESSTYPEINFO::UriageZeigaku, 16),
         Field("UriageZeinuki", &StTAXREPORTBUSINESSTYPEINFO::UriageZeinuki, 24),
         Field("HenkanZeikomi", &StTAXREPORTBUSINESSTYPEINFO::HenkanZeikomi, 32),
         Field("HenkanZeigaku", &StTAXREPORTBUSINESSTYPEINFO::HenkanZeigaku, 40),
         Field("HenkanZeinuki", &StTAXREPORTBUSINESSTYPEINFO::HenkanZeinuki, 48),
         Field("notRead56", &StTAXREPORTBUSINESSTYPEINFO::notRead56, 56)});
}

TEST(RuleRecordLayout, SavedTaxReturnFieldsSitAtTheirOffsets)
{
    CheckFields<StSaveTaxInfo>(
        {Field("filingMethod", &StSaveTaxInfo::filingMethod, 3),
         Field("creditMethod", &StSaveTaxInfo::creditMethod, 4),
         Field("salesMethod", &StSaveTaxInfo::salesMethod, 6),
         Field("purchaseMethod", &StSaveTaxInfo::purchaseMethod, 7),
         Field("oldRates", &StSaveTaxInfo::oldRates, 8),
         Field("savedFirstDay", &StSaveTaxInfo::savedFirstDay, 9),
         Field("savedLastDay", &StSaveTaxInfo::savedLastDay, 13),
         Field("businessYearFrom", &StSaveTaxInfo::businessYearFrom, 17),
         Field("businessYearTo", &StSaveTaxInfo::businessYearTo, 21),
         Field("rangeFirstDay", &StSaveTaxInfo::rangeFirstDay, 29),
         Field("rangeLastDay", &StSaveTaxInfo::rangeLastDay, 33),
         Field("midYearPlusOne", &StSaveTaxInfo::midYearPlusOne, 39),
         Field("refundTreatment", &StSaveTaxInfo::refundTreatment, 0x2689),
         Field("refundAmounts", &StSaveTaxInfo::refundAmounts, 0x268C),
         Field("twentyPercentRule", &StSaveTaxInfo::twentyPercentRule, 0x43C0),
         Field("exemptPeriodTaxableSales", &StSaveTaxInfo::exemptPeriodTaxableSales, 0x43C5)});
}

TEST(RuleRecordLayout, StatementFieldsSitAtTheirOffsets)
{
    CheckFields<StAOSUMINFO>(
        {Field("rowNo", &StAOSUMINFO::rowNo, 0), Field("lineCode", &StAOSUMINFO::lineCode, 4),
         Field("name", &StAOSUMINFO::name, 8), Field("opening", &StAOSUMINFO::opening, 136),
         Field("closing", &StAOSUMINFO::closing, 144)});
    CheckFields<StAOSUMCONDITION>({Field("scope", &StAOSUMCONDITION::scope, 0)});
    CheckFields<StAOSUMINFO_TSUKIBETSU>(
        {Field("sales", &StAOSUMINFO_TSUKIBETSU::sales, 0),
         Field("householdConsumption", &StAOSUMINFO_TSUKIBETSU::householdConsumption, 96),
         Field("miscellaneousIncome", &StAOSUMINFO_TSUKIBETSU::miscellaneousIncome, 104),
         Field("unused112", &StAOSUMINFO_TSUKIBETSU::unused112, 112),
         Field("purchases", &StAOSUMINFO_TSUKIBETSU::purchases, 120),
         Field("unused216", &StAOSUMINFO_TSUKIBETSU::unused216, 216)});
}
