// ClH160Proc: the bank-statement command, task (1, 159). The route is the
// selected data set's auxiliary item 22: 1 the online-accounting route,
// which hands the user's service login (for an accounting office) to
// bankfeedlib's KCAuthSyncJump; anything else the local route, which
// starts the bank-statement program or brings its running window forward.
//
// Results: 0 done; -1004 without the data manager's set objects, -1 when
// the route flag cannot be read, -1000 when KCAuthSyncJump fails. The local
// route answers 0 whatever happened there (what failed is recorded and, for
// 28558 and 10589, shown).
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <sharedground/base_wnd.h>

class CWnd;

class ClH160Proc : public ClBaseProc {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    int32_t Execute() override;

    // Exposed for tests; the command calls them in this order.
    int IsILgrLinked();
    int32_t LoginILgr(CWnd* owner);
    int32_t StartBankFeed();
    static int32_t ReadRouteFlag(const StDATAINFO* info, int item, unsigned char* flag);
};
