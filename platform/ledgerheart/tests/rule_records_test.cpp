// The byte records of the tax totals, the saved tax return and the
// blue/white statements keep their sizes, and each field its offset.
#include <gtest/gtest.h>
#include <ledgerheart/asset_records.h>
#include <ledgerheart/statement_records.h>
#include <ledgerheart/tax_records.h>

#include "field_check.h"

using fieldcheck::CheckFields;
using fieldcheck::Field;

// StSIROSUMINFO has the same 156 bytes as StAOSUMINFO and StKOTEITSUKIINFO is checked only by size
// here, since neither gets an offset test; 24576 is 0x6000, the end that the saved tax return's
// hexadecimal offsets are measured against.
TEST(RuleRecordLayout, SizesMatchTheThirtyTwoBitLayouts)
{
    EXPECT_EQ(sizeof(StTAXREPORTRATEINFO), 501u);
    EXPECT_EQ(sizeof(StTAXREPORTBUSINESSTYPEINFO), 64u);
    EXPECT_EQ(sizeof(StSaveTaxInfo), 24576u);
    EXPECT_EQ(sizeof(StAOSUMINFO), 156u);
    EXPECT_EQ(sizeof(StSIROSUMINFO), 156u);
    EXPECT_EQ(sizeof(StAOSUMCONDITION), 16u);
    EXPECT_EQ(sizeof(StAOSUMINFO_TSUKIBETSU), 224u);
    EXPECT_EQ(sizeof(StKOTEISHISANINFO), 554u);
    EXPECT_EQ(sizeof(StKOTEINENINFO), 960u);
    EXPECT_EQ(sizeof(StKOTEITSUKIINFO), 1536u);
    EXPECT_EQ(sizeof(StIKKATSUINFO), 256u);
    EXPECT_EQ(sizeof(StSHISANKUBUNINFO), 128u);
    EXPECT_EQ(sizeof(StSHISANOPTINFO), 32u);
}

TEST(RuleRecordLayout, TaxTotalFieldsSitAtTheirOffsets)
{
    // TaxRate takes 4 bytes, KeigenFlag 1 and notRead5 8, and from 13 on every amount is 8 bytes
    // in groups of three, for example KazeiUriageZeinuki 13, Zeigaku 21, Zeikomi 29. The notRead
    // slots (8 bytes at 253, 28 at 453, 4 at 497) are listed so that dropping or resizing one
    // fails here instead of silently shifting every later amount.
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
    // The amounts here run Zeikomi, Zeigaku, Zeinuki at 8, 16 and 24, the reverse of the order in
    // the rate record, so code copying between the two must not map them by position. notRead6
    // fills 2 bytes so the amounts start at 8, and notRead56 fills the last 8 of the 64.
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
    // Bytes 0 to 2, 5, 25 to 28 and 37 to 38 are not checked. The dates are 4 bytes each (9, 13,
    // 17, 21, 29, 33), refundTreatment spans the 3 bytes from 0x2689 to 0x268B, refundAmounts
    // begins right after it at 0x268C, and exemptPeriodTaxableSales lies 5 bytes past
    // twentyPercentRule.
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
    // name spans 128 bytes from 8 to 136, opening and closing are 8 bytes each, and bytes 152 to
    // 155 are left unchecked.
    CheckFields<StAOSUMINFO>(
        {Field("rowNo", &StAOSUMINFO::rowNo, 0), Field("lineCode", &StAOSUMINFO::lineCode, 4),
         Field("name", &StAOSUMINFO::name, 8), Field("opening", &StAOSUMINFO::opening, 136),
         Field("closing", &StAOSUMINFO::closing, 144)});
    // Only scope is pinned; the rest of the 16 bytes is covered by the size test alone.
    CheckFields<StAOSUMCONDITION>({Field("scope", &StAOSUMCONDITION::scope, 0)});
    // sales and purchases each span 96 bytes (0 to 96 and 120 to 216), with three 8-byte fields
    // between them; unused112 and unused216 are listed so the fields around them keep their
    // places.
    CheckFields<StAOSUMINFO_TSUKIBETSU>(
        {Field("sales", &StAOSUMINFO_TSUKIBETSU::sales, 0),
         Field("householdConsumption", &StAOSUMINFO_TSUKIBETSU::householdConsumption, 96),
         Field("miscellaneousIncome", &StAOSUMINFO_TSUKIBETSU::miscellaneousIncome, 104),
         Field("unused112", &StAOSUMINFO_TSUKIBETSU::unused112, 112),
         Field("purchases", &StAOSUMINFO_TSUKIBETSU::purchases, 120),
         Field("unused216", &StAOSUMINFO_TSUKIBETSU::unused216, 216)});
}

TEST(RuleRecordLayout, AssetFieldsSitAtTheirOffsets)
{
    // The first 16 bytes are not checked, and inheritedBookValue takes the last 8 bytes of the
    // 554. Small fields are packed tight: usefulLife has 2 bytes (394 to 396) and monthsEntered 1
    // (533 to 534).
    CheckFields<StKOTEISHISANINFO>(
        {Field("assetId", &StKOTEISHISANINFO::assetId, 16),
         Field("assetCode", &StKOTEISHISANINFO::assetCode, 32),
         Field("kindCode", &StKOTEISHISANINFO::kindCode, 48),
         Field("name", &StKOTEISHISANINFO::name, 52),
         Field("quantity", &StKOTEISHISANINFO::quantity, 245),
         Field("memo", &StKOTEISHISANINFO::memo, 254),
         Field("decreaseKind", &StKOTEISHISANINFO::decreaseKind, 336),
         Field("capitalExpenditure", &StKOTEISHISANINFO::capitalExpenditure, 338),
         Field("acquisitionDate", &StKOTEISHISANINFO::acquisitionDate, 356),
         Field("inServiceDate", &StKOTEISHISANINFO::inServiceDate, 360),
         Field("acquisitionCost", &StKOTEISHISANINFO::acquisitionCost, 368),
         Field("costReduction", &StKOTEISHISANINFO::costReduction, 376),
         Field("openingBookValue", &StKOTEISHISANINFO::openingBookValue, 384),
         Field("method", &StKOTEISHISANINFO::method, 392),
         Field("usefulLife", &StKOTEISHISANINFO::usefulLife, 394),
         Field("rate", &StKOTEISHISANINFO::rate, 396),
         Field("residualRate", &StKOTEISHISANINFO::residualRate, 400),
         Field("limitIsAmount", &StKOTEISHISANINFO::limitIsAmount, 404),
         Field("depreciationLimit", &StKOTEISHISANINFO::depreciationLimit, 408),
         Field("businessShare", &StKOTEISHISANINFO::businessShare, 426),
         Field("sgaShare", &StKOTEISHISANINFO::sgaShare, 428),
         Field("depreciationMonths", &StKOTEISHISANINFO::depreciationMonths, 430),
         Field("monthsDivisor", &StKOTEISHISANINFO::monthsDivisor, 432),
         Field("residualValue", &StKOTEISHISANINFO::residualValue, 440),
         Field("depreciationBase", &StKOTEISHISANINFO::depreciationBase, 448),
         Field("sgaAmount", &StKOTEISHISANINFO::sgaAmount, 456),
         Field("manufacturingAmount", &StKOTEISHISANINFO::manufacturingAmount, 464),
         Field("accumulatedDepreciation", &StKOTEISHISANINFO::accumulatedDepreciation, 472),
         Field("closingBookValue", &StKOTEISHISANINFO::closingBookValue, 480),
         Field("disposalDate", &StKOTEISHISANINFO::disposalDate, 488),
         Field("disposalPrice", &StKOTEISHISANINFO::disposalPrice, 496),
         Field("incomeCategory", &StKOTEISHISANINFO::incomeCategory, 528),
         Field("monthsEntered", &StKOTEISHISANINFO::monthsEntered, 533),
         Field("equalDepreciation", &StKOTEISHISANINFO::equalDepreciation, 534),
         Field("revisedCost", &StKOTEISHISANINFO::revisedCost, 537),
         Field("inheritance", &StKOTEISHISANINFO::inheritance, 545),
         Field("inheritedBookValue", &StKOTEISHISANINFO::inheritedBookValue, 546)});
    // The four amounts are 8 bytes apart from 40; the rest of the 960 bytes is covered only by
    // size.
    CheckFields<StKOTEINENINFO>({Field("calculated", &StKOTEINENINFO::calculated, 40),
                                 Field("special", &StKOTEINENINFO::special, 48),
                                 Field("increased", &StKOTEINENINFO::increased, 56),
                                 Field("expensed", &StKOTEINENINFO::expensed, 64)});
    // number spans 13 bytes (48 to 61) and name 83 (61 to 144).
    CheckFields<StIKKATSUINFO>(
        {Field("number", &StIKKATSUINFO::number, 48), Field("name", &StIKKATSUINFO::name, 61),
         Field("acquisitionDate", &StIKKATSUINFO::acquisitionDate, 144),
         Field("cost", &StIKKATSUINFO::cost, 152), Field("quantity", &StIKKATSUINFO::quantity, 160)});
    // name spans 82 bytes from 20 to method at 102, which has 2 bytes before residualRatio.
    CheckFields<StSHISANKUBUNINFO>({Field("kindCode", &StSHISANKUBUNINFO::kindCode, 16),
                                    Field("name", &StSHISANKUBUNINFO::name, 20),
                                    Field("method", &StSHISANKUBUNINFO::method, 102),
                                    Field("residualRatio", &StSHISANKUBUNINFO::residualRatio, 104)});
    // options starts at 16 and takes up to the remaining 16 bytes of the 32.
    CheckFields<StSHISANOPTINFO>({Field("options", &StSHISANOPTINFO::options, 16)});
}
