// The row accessor component: runs one statement through a database object
// and fetches its rows into a caller's packed record, one at a time.
// Created with CoCreateInstance once it is registered (the stand-in of the
// installed component).
#pragma once

#include <tablewarden/database.h>
#include <win32/bstr.h>
#include <win32/com.h>

extern const CLSID CLSID_LgrRowAccessor;  // {133BF8B4-E649-4717-A277-A6BC02A9C87A}
extern const IID IID_ILgrRowAccessor;     // {A22A5DC6-02D6-4DE8-AC15-0720F081ADD5}

// Each operation's position in the interface's table of functions, which
// callers built against the interface rely on, is written beside it (after
// the three of IUnknown; Release is position 2).
class ILgrRowAccessor : public IUnknown {
public:
    // Position 6: the next row into `row`: S_OK, DB_S_ENDOFROWSET after the
    // last row, DB_E_DELETEDROW for a deleted row, E_UNEXPECTED without an
    // open statement, any other status a failure.
    virtual HRESULT FetchNext(void* row, ULONG rowSize) = 0;
    // Position 20: opens `statement` on `database` (kept referenced while
    // open). `mode` and `reserved` are accepted; the mode does not change
    // the rows. E_UNEXPECTED when a statement is open; the database's
    // failure otherwise, with its error object left for the thread.
    virtual HRESULT OpenStatement(ILgrDatabase* database, BSTR statement, LONG mode, LONG reserved,
                                  const ColumnBinding* bindings, ULONG bindingCount, ULONG bindingBytes) = 0;
    // Position 21: ends the statement; S_OK also when none is open.
    virtual HRESULT CloseStatement() = 0;
};

namespace layer {

// Registers the component's class (idempotent).
void RegisterRowAccessorComponent();

}  // namespace layer
