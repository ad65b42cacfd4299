// Every byte record keeps its size and each field its offset: a distinct
// value written through the field is read back at the offset.
#include <gtest/gtest.h>
#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/sum_records.h>

#include "field_check.h"

using fieldcheck::CheckFields;
using fieldcheck::Field;

// A size such as 221, 109 or 501 is odd, which the language allows only when the record's
// alignment is 1, so those records carry no compiler-added padding; a change to a field's type or
// to packing surfaces here before any offset test runs.
TEST(RecordLayout, SizesMatchTheThirtyTwoBitLayouts)
{
    EXPECT_EQ(sizeof(StDATAINFO), 1506u);
    EXPECT_EQ(sizeof(StSHOHIZEIINFO), 20u);
    EXPECT_EQ(sizeof(StFINDINFO), 34u);
    EXPECT_EQ(sizeof(StORDERINFO), 48u);
    EXPECT_EQ(sizeof(StKAMOKUINFO), 221u);
    EXPECT_EQ(sizeof(StKAMOKUSUMINFO), 636u);
    EXPECT_EQ(sizeof(StSWKTINFO), 604u);
    EXPECT_EQ(sizeof(StMOTOCHOINFO), 628u);
    EXPECT_EQ(sizeof(StMOTOCHOHYOJIINFO), 200u);
    EXPECT_EQ(sizeof(StBUMONINFO), 132u);
    EXPECT_EQ(sizeof(StGENGOINFO), 24u);
    EXPECT_EQ(sizeof(StGENGODATEINFO), 109u);
}

TEST(RecordLayout, DataInfoFieldsSitAtTheirOffsets)
{
    // Only the listed fields are pinned, so each unlisted byte is bounded only by its neighbours:
    // dataId may span 16 bytes (0 to 16), and name spans 257 bytes from 24 to dateStyle at 281
    // together with anything unlisted after it. The 271 bytes from aux at 1235 to the size of 1506
    // are covered only by the size test.
    CheckFields<StDATAINFO>(
        {Field("dataId", &StDATAINFO::dataId, 0), Field("dataNo", &StDATAINFO::dataNo, 16),
         Field("companyNo", &StDATAINFO::companyNo, 20), Field("name", &StDATAINFO::name, 24),
         Field("dateStyle", &StDATAINFO::dateStyle, 281),
         Field("fiscalFirstDay", &StDATAINFO::fiscalFirstDay, 284),
         Field("fiscalLastDay", &StDATAINFO::fiscalLastDay, 288),
         Field("manufacturingCost", &StDATAINFO::manufacturingCost, 300),
         Field("midYear", &StDATAINFO::midYear, 304), Field("introMonth", &StDATAINFO::introMonth, 326),
         Field("kind", &StDATAINFO::kind, 344), Field("companiesAct", &StDATAINFO::companiesAct, 876),
         Field("depreciationSetting", &StDATAINFO::depreciationSetting, 877),
         Field("businessForm", &StDATAINFO::businessForm, 947),
         Field("selectionFirstNo", &StDATAINFO::selectionFirstNo, 967),
         Field("depreciationRounding", &StDATAINFO::depreciationRounding, 1232),
         Field("aux", &StDATAINFO::aux, 1235)});
}

TEST(RecordLayout, SettingsAndSetRecordFieldsSitAtTheirOffsets)
{
    // KazeiKubun can be at most 2 bytes because HasuuKubun sits at 2, bytes 6 to 11 are not
    // checked, and SumTaxValue at 16 ends the 20-byte record with 4 bytes.
    CheckFields<StSHOHIZEIINFO>({Field("KazeiKubun", &StSHOHIZEIINFO::KazeiKubun, 0),
                                 Field("HasuuKubun", &StSHOHIZEIINFO::HasuuKubun, 2),
                                 Field("KojoHoshiki", &StSHOHIZEIINFO::KojoHoshiki, 3),
                                 Field("ShuJigyoBunrui", &StSHOHIZEIINFO::ShuJigyoBunrui, 4),
                                 Field("ZeikomiKeiri", &StSHOHIZEIINFO::ZeikomiKeiri, 5),
                                 Field("SumTaxFlag", &StSHOHIZEIINFO::SumTaxFlag, 12),
                                 Field("SumTaxValue", &StSHOHIZEIINFO::SumTaxValue, 16)});
    // key takes 16 bytes, code 4 and mainNo 2, so name starts at 22 and runs 88 bytes to
    // summaryFlag at 110; nature at 144 leaves 77 bytes up to the size of 221.
    CheckFields<StKAMOKUINFO>(
        {Field("key", &StKAMOKUINFO::key, 0), Field("code", &StKAMOKUINFO::code, 16),
         Field("mainNo", &StKAMOKUINFO::mainNo, 20), Field("name", &StKAMOKUINFO::name, 22),
         Field("summaryFlag", &StKAMOKUINFO::summaryFlag, 110), Field("kind", &StKAMOKUINFO::kind, 112),
         Field("nature", &StKAMOKUINFO::nature, 144)});
    // name runs 59 bytes from 20 to departmentClass at 79, an odd offset that again needs a
    // padding-free record.
    CheckFields<StBUMONINFO>({Field("key", &StBUMONINFO::key, 0), Field("code", &StBUMONINFO::code, 16),
                              Field("name", &StBUMONINFO::name, 20),
                              Field("departmentClass", &StBUMONINFO::departmentClass, 79),
                              Field("incomeKind", &StBUMONINFO::incomeKind, 128)});
    // name spans 7 bytes from 8 to abbrev at 15, and abbrev runs to the end of the 24-byte record.
    CheckFields<StGENGOINFO>(
        {Field("eraNo", &StGENGOINFO::eraNo, 0), Field("firstDay", &StGENGOINFO::firstDay, 4),
         Field("name", &StGENGOINFO::name, 8), Field("abbrev", &StGENGOINFO::abbrev, 15)});
    // text starts at the odd offset 67 and takes the last 42 bytes of the 109-byte record.
    CheckFields<StGENGODATEINFO>(
        {Field("date", &StGENGODATEINFO::date, 0), Field("text", &StGENGODATEINFO::text, 67)});
}

TEST(RecordLayout, FindAndOrderFieldsSitAtTheirOffsets)
{
    // The gaps give the widths: item 4, side 2, comparison 4, width 8, value 8, nested 4 and link
    // the last 4 bytes of the 34.
    CheckFields<StFINDINFO>({Field("item", &StFINDINFO::item, 0), Field("side", &StFINDINFO::side, 4),
                             Field("comparison", &StFINDINFO::comparison, 6),
                             Field("width", &StFINDINFO::width, 10), Field("value", &StFINDINFO::value, 18),
                             Field("nested", &StFINDINFO::nested, 26), Field("link", &StFINDINFO::link, 30)});
    // head and tail are 2 bytes each around keys, which spans the 44 bytes from 2 to 46.
    CheckFields<StORDERINFO>({Field("head", &StORDERINFO::head, 0), Field("keys", &StORDERINFO::keys, 2),
                              Field("tail", &StORDERINFO::tail, 46)});
}

TEST(RecordLayout, SumRowFieldsSitAtTheirOffsets)
{
    // key takes 32 bytes here, not 16 as in the other records; the three names span 31, 26 and 31
    // bytes, and the four amount blocks each span 120 bytes, so creditIncl ends at 632 and leaves
    // 4 bytes up to 636.
    CheckFields<StKAMOKUSUMINFO>(
        {Field("key", &StKAMOKUSUMINFO::key, 0), Field("code", &StKAMOKUSUMINFO::code, 32),
         Field("mainNo", &StKAMOKUSUMINFO::mainNo, 36), Field("formalName", &StKAMOKUSUMINFO::formalName, 38),
         Field("shortName", &StKAMOKUSUMINFO::shortName, 69),
         Field("secondName", &StKAMOKUSUMINFO::secondName, 95),
         Field("notInUse", &StKAMOKUSUMINFO::notInUse, 126),
         Field("summaryRow", &StKAMOKUSUMINFO::summaryRow, 127),
         Field("rowKind", &StKAMOKUSUMINFO::rowKind, 128), Field("hasSub", &StKAMOKUSUMINFO::hasSub, 129),
         Field("side", &StKAMOKUSUMINFO::side, 130), Field("nature", &StKAMOKUSUMINFO::nature, 136),
         Field("debitExcl", &StKAMOKUSUMINFO::debitExcl, 152),
         Field("debitIncl", &StKAMOKUSUMINFO::debitIncl, 272),
         Field("creditExcl", &StKAMOKUSUMINFO::creditExcl, 392),
         Field("creditIncl", &StKAMOKUSUMINFO::creditIncl, 512)});
}

TEST(RecordLayout, JournalAndLedgerFieldsSitAtTheirOffsets)
{
    // Each credit field sits exactly 45 bytes after its debit counterpart (88 to 133, 92 to 137,
    // 96 to 141, 104 to 149, 112 to 157), so a change to one side's width has to be mirrored on
    // the other or every later offset moves.
    CheckFields<StSWKTINFO>(
        {Field("serial", &StSWKTINFO::serial, 0), Field("entryNo", &StSWKTINFO::entryNo, 4),
         Field("voucherNo", &StSWKTINFO::voucherNo, 8), Field("lineNo", &StSWKTINFO::lineNo, 12),
         Field("date", &StSWKTINFO::date, 16), Field("fullVoucher", &StSWKTINFO::fullVoucher, 75),
         Field("shape", &StSWKTINFO::shape, 86), Field("debitCode", &StSWKTINFO::debitCode, 88),
         Field("debitDept", &StSWKTINFO::debitDept, 92), Field("debitAmount", &StSWKTINFO::debitAmount, 96),
         Field("debitTax", &StSWKTINFO::debitTax, 104),
         Field("debitCategory", &StSWKTINFO::debitCategory, 112),
         Field("creditCode", &StSWKTINFO::creditCode, 133), Field("creditDept", &StSWKTINFO::creditDept, 137),
         Field("creditAmount", &StSWKTINFO::creditAmount, 141),
         Field("creditTax", &StSWKTINFO::creditTax, 149),
         Field("creditCategory", &StSWKTINFO::creditCategory, 157),
         Field("description", &StSWKTINFO::description, 178),
         Field("entryKind", &StSWKTINFO::entryKind, 261)});
    // line fills the first 620 bytes and ledgerSide the last 8 of the 628.
    CheckFields<StMOTOCHOINFO>(
        {Field("line", &StMOTOCHOINFO::line, 0), Field("ledgerSide", &StMOTOCHOINFO::ledgerSide, 620)});
    // Bytes 176 to 183 between lastDate and linkBlock are not checked; linkBlock takes the last 16
    // bytes of the 200.
    CheckFields<StMOTOCHOHYOJIINFO>({Field("code", &StMOTOCHOHYOJIINFO::code, 0),
                                     Field("midYearEnd", &StMOTOCHOHYOJIINFO::midYearEnd, 164),
                                     Field("firstDate", &StMOTOCHOHYOJIINFO::firstDate, 168),
                                     Field("lastDate", &StMOTOCHOHYOJIINFO::lastDate, 172),
                                     Field("linkBlock", &StMOTOCHOHYOJIINFO::linkBlock, 184)});
}
