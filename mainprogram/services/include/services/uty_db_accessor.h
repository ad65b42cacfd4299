// ClUtyDBAccessorCls<T,S>: one SELECT on the accounting database, its rows
// fetched one at a time into the packed record S through the row accessor
// component, with T's binding table. GetOLEDBErrorText turns the error
// records a failed database call left into a text; GuidToHexText writes an
// id as "0x" and 32 lower-case hex digits.
//
// Results (each also recorded with ClMsgMgr::SetLastError, source
// "UtyDBAccessorCls"; 0 clears the record):
//   Open: 0; -1004 already open; -1002 the component cannot be created (COM
//   status recorded); -1001 no memory for the command; -5000 the statement
//   was refused (status, "statement\nerror text" recorded). A failed Open
//   leaves the accessor closed.
//   MoveNext: 0 a row; 5000 no more rows; 5010 the row was deleted; -5001 any
//   other failure (status and "\nerror text" when negative); -1004 not open,
//   the record untouched. Otherwise the record is zeroed first.
//   Close: always 0, also when nothing is open. The component made by the
//   first Open is kept for the next and released by the destructor.
#pragma once

#include <cstdint>
#include <span>

#include <mfc/cstring.h>
#include <tablewarden/database.h>
#include <tablewarden/row_accessor_component.h>
#include <win32/com.h>

// The accessor without its record type; ClUtyDBAccessorCls gives it S's
// size and T's bindings.
class UtyDBAccessorCore {
public:
    UtyDBAccessorCore(std::span<const ColumnBinding> bindings, size_t rowSize);
    virtual ~UtyDBAccessorCore();
    UtyDBAccessorCore(const UtyDBAccessorCore&) = delete;
    UtyDBAccessorCore& operator=(const UtyDBAccessorCore&) = delete;

    int32_t Open(ILgrDatabase* database, const char* statement, int32_t mode);
    int32_t MoveNext(void* record);
    int32_t Close();

private:
    struct Command;

    void EndCommand();

    std::span<const ColumnBinding> bindings_;
    size_t rowSize_;
    ILgrDatabase* database_ = nullptr;
    ILgrRowAccessor* component_ = nullptr;
    Command* command_ = nullptr;
    int32_t open_ = 0;
};

template <class T, class S>
class ClUtyDBAccessorCls : public UtyDBAccessorCore {
public:
    ClUtyDBAccessorCls() : UtyDBAccessorCore(T::Bindings(), sizeof(S)) {}
    int32_t MoveNext(S* record) { return UtyDBAccessorCore::MoveNext(record); }
};

int GetOLEDBErrorText(CString& text, IUnknown* object, REFIID iid);

// `out` holds 35 bytes: "0x", 32 digits and the NUL.
void GuidToHexText(const void* id, char* out);
