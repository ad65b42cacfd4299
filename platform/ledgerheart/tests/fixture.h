// A small data set whose sums are worked out by hand in the tests: a fiscal
// year from July to June, an account with two sub-accounts, openings,
// mid-year and year-end adjustments, tax on both sides, two departments.
#pragma once

#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/set_records.h>

#include <string>

#include <testsupport/books.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>

namespace fixture {

// u8: descriptions are UTF-8, while narrow literals here become Shift_JIS.
inline constexpr const char8_t* kDescription =
    u8R"(
user ann "Ann"
user bob "Bob"
session ann
select ann dataset=1
select bob
company 1 "テスト法人"
dataset 1 "テスト法人"
  fiscal-year 2024-07-01 2025-06-30
  kind 1
  companies-act 1
  mid-year 1
  first-no 7
  tax filing=2 main-business=0
  department 1 "本部" class=2
  department 2 "事業部" class=1 income-kind=1
  summary 100 "資産の部" nature=0x80800000 side=debit members=1000,1100,1200
  summary 200 "負債の部" nature=0x80400000 side=credit members=2000,2100
  summary 300 "純資産の部" nature=0x80200000 side=credit members=3000,3100
  summary 400 "売上高" nature=0x40888000 side=credit members=4000
  summary 500 "販管費" nature=0x40882000 side=debit members=5000,5100
  summary 600 "当期純利益" nature=0x40200040 side=credit members=400,500
  account 1000 "現金" nature=0x80881010 side=debit
  account 1100 "普通預金" nature=0x80881020 side=debit short="預金"
  account 1100.1 "Ａ銀行"
  account 1100.2 "Ｂ銀行"
  account 1200 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2000 "未払金" nature=0x80481010 side=credit
  account 2100 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 3000 "前期繰越正味財産" nature=0x80202010 side=credit
  account 3100 "当期正味財産増減額" nature=0x80281048 side=credit role=result
  account 4000 "事業収益" nature=0x40888010 side=credit second="事業収益計"
  account 5000 "消耗品費" nature=0x40882010 side=debit
  account 5100 "給料手当" nature=0x40882020 side=debit not-in-use
  account 9000 "前期繰越額" nature=0x40200020 side=credit role=brought-forward
  opening 1000 debit=100000
  opening 1100.1 debit=400000 dept=1
  opening 3000 credit=500000
  entry 2024-07-10
    1100.1 110000 / 4000 100000 tax=10000 cat=1 rate=10 dept=2 business=2 "7月分事業収益"
  entry 2024-08-05 voucher=20
    5000 20000 tax=2000 cat=21 rate=10 dept=1 / 1000 22000 "消耗品"
  entry 2024-12-31 period=15
    5100 30000 / 2000 30000 "賞与未払"
  entry 2025-06-30 period=18
    1100.2 50000 / 1100.1 50000 "振替"
  entry 2025-01-15
    1000 33000 / 4000 30000 tax=3000 cat=1 rate=10 "現金売上"
    5000 10000 tax=1000 cat=21 rate=10 / 1000 11000 "備品"
  entry 2025-03-01
    5000 8000 tax=640 cat=21 rate=8 reduced / 1000 8640 "軽減税率"
)";

// Builds the fixture (or another description) into the environment's data folder.
inline void Build(const testsupport::LedgoraEnv& env, const char8_t* description = kDescription)
{
    testsupport::BuildBooks(env, description);
}

// A test whose books are built afresh before each case: the fixture's, or
// the description a derived test names.
class BooksTest : public ::testing::Test {
protected:
    explicit BooksTest(const char8_t* description = kDescription) : description_(description) {}
    void SetUp() override { Build(env_, description_); }
    testsupport::LedgoraEnv env_;

private:
    const char8_t* description_;
};

inline std::string DataId(int64_t dataNo = 1)
{
    return demodata::DefaultDataId(dataNo);
}

using testsupport::Attach;
using testsupport::Find;
using testsupport::Yen;

}  // namespace fixture
