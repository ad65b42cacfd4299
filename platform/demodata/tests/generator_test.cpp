// Generated books are the same for the same seed, and the plain-text journal
// written beside them balances each account to the core's own sums.
#include <demodata/builder.h>
#include <demodata/generator.h>
#include <gtest/gtest.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store_access.h>

#include <cstring>
#include <map>
#include <sstream>

#include <testsupport/temp_env.h>

namespace {

// Balance (debit positive) per account number from the journal text.
std::map<int64_t, int64_t> JournalBalances(const std::string& text)
{
    std::map<int64_t, int64_t> balances;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(":A");
        if (line.rfind("    ", 0) != 0 || colon == std::string::npos) continue;
        std::istringstream fields(line.substr(colon + 2));
        int64_t account = 0, yen = 0;
        fields >> account >> yen;
        balances[account] += yen;
    }
    return balances;
}

}  // namespace

TEST(Generator, SameSeedSameBooksAndTheJournalAgreesWithTheSums)
{
    testsupport::LedgoraEnv env;
    auto first = env.root() / "first.ledger";
    auto second = env.root() / "second.ledger";
    demodata::Generate({500, 12, 42, env.data(), first});
    demodata::Generate({500, 12, 42, env.root() / "again", second});
    std::string journal = testsupport::ReadFileBytes(first);
    EXPECT_EQ(journal, testsupport::ReadFileBytes(second));
    EXPECT_EQ(journal.rfind("2024/04/", 0), 0u);

    auto expected = JournalBalances(journal);
    layer::CloseLedgerStores();
    ClRuleKamoku rule;
    std::string id = demodata::DefaultDataId(1);
    rule.SetCurDataID(id.data());
    ASSERT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), 0);
    StKAMOKUSUMINFO row;
    int checked = 0;
    bool netIncome = false;
    while (std::memset(&row, 0, sizeof row), rule.MoveNext(&row) == 0) {
        if (row.nature == 0x40200040u) netIncome = true;
        if (row.summaryRow || row.rowKind != 0) continue;
        int64_t debit[15], credit[15];
        std::memcpy(debit, reinterpret_cast<const char*>(&row) + offsetof(StKAMOKUSUMINFO, debitExcl),
                    sizeof debit);
        std::memcpy(credit, reinterpret_cast<const char*>(&row) + offsetof(StKAMOKUSUMINFO, creditExcl),
                    sizeof credit);
        int64_t balance = 0;
        for (int c = 0; c < 15; ++c) balance += debit[c] - credit[c];
        SCOPED_TRACE(row.code / 10000);
        EXPECT_EQ(balance, expected[row.code / 10000] * 10000);
        ++checked;
    }
    EXPECT_EQ(checked, 14);  // 12 accounts and the two tax suspense accounts
    EXPECT_TRUE(netIncome) << "the statements' net income";
}

TEST(Generator, RefusesCountsOutOfRange)
{
    testsupport::LedgoraEnv env;
    EXPECT_THROW(demodata::Generate({0, 10, 1, env.data(), std::nullopt}), std::invalid_argument);
    EXPECT_THROW(demodata::Generate({10, 2, 1, env.data(), std::nullopt}), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(env.data() / "mgmt.sqlite"));
}
