// What the collection tests share: a data set built from a description, the
// month condition as the run builds it, and one collection run that owns its
// lists.
#pragma once

#include <signal.h>

#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <mfc/stop_request.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>

#include <string>
#include <vector>

#include "list_of_items.h"

namespace fixture {

// Builds data set 1 of a description, selected by the session user.
inline void Build(const testsupport::LedgoraEnv& env, const char8_t* dataSet)
{
    testsupport::BuildBooks(env, u8"user ann\nsession ann\nselect ann dataset=1\n" + std::u8string(dataSet));
}

using testsupport::Yen;

// The run's month condition: the range, then the mid-year block (for a
// data set that keeps the mid-year column, when the range ends at the sixth
// month) and the year-end block when asked for.
struct MonthCondition {
    StFINDINFO blocks[4] = {};
    MonthCondition(int16_t start, int16_t end, bool midYear = false, bool yearEnd = false)
    {
        BuildMonthCondition(blocks, start, end, midYear ? 1 : 0, yearEnd);
    }
};

// One collection with its own lists.
struct Collection {
    corptax::AccountItemList items;
    corptax::LedgerLineList ledger;
    corptax::ClaListofItems collector;
    int32_t result = -1;

    explicit Collection(int32_t ledgerFlag = 0)
    {
        collector.accountItems = &items;
        collector.ledgerLines = &ledger;
        collector.ledgerFlag = ledgerFlag;
    }
    ~Collection()
    {
        for (auto* item : items) delete item;
    }
    void Collect(const MonthCondition& months, int32_t taxIncluded = 0)
    {
        const StDATAINFO* selected = core::DataSetList()->GetSelectedInfo();
        ASSERT_NE(selected, nullptr);
        dataSet = *selected;
        result = collector.CollectAccounts(taxIncluded, months.blocks, &dataSet);
    }
    StDATAINFO dataSet{};
    // The item of a code; null when none.
    const corptax::StACCOUNTITEM* Item(int32_t code) const
    {
        for (auto* item : items)
            if (item->code == code) return item;
        return nullptr;
    }
    std::vector<corptax::StLEDGERLINE> Lines() const
    {
        std::vector<corptax::StLEDGERLINE> lines;
        for (corptax::LedgerLineList::Cursor cursor(ledger); !cursor.AtEnd(); cursor.Advance())
            lines.push_back(cursor.Line());
        return lines;
    }
};

// A stop asked for by SIGTERM, as its handler records it, for the test's
// scope.
struct StopRequest {
    StopRequest()
    {
        layer::CatchStopSignals();
        raise(SIGTERM);
    }
    ~StopRequest() { layer::ClearStopRequest(); }
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;
};

}  // namespace fixture
