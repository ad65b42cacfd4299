// The row accessor's states: open, fetch and close over the component, with
// every result recorded as the last error.
#include <services/uty_db_accessor.h>

#include <cstring>
#include <new>
#include <vector>

#include <noticedesk/msg_mgr.h>
#include <win32/bstr.h>

namespace {

constexpr const char* kSource = "UtyDBAccessorCls";

}  // namespace

// The open query: the row buffer the component fills.
struct UtyDBAccessorCore::Command {
    // Sized to rowSize_ in Open. FetchNext writes into it, and MoveNext copies it to the caller's
    // record only on S_OK.
    std::vector<unsigned char> row;
};

// The span does not own the bindings, so the caller's binding array must outlive the accessor.
// Every record passed to MoveNext must hold rowSize_ bytes.
UtyDBAccessorCore::UtyDBAccessorCore(std::span<const ColumnBinding> bindings, size_t rowSize)
    : bindings_(bindings), rowSize_(rowSize)
{
}

UtyDBAccessorCore::~UtyDBAccessorCore()
{
    // The command is ended before the component is released, because EndCommand calls
    // CloseStatement on that component.
    EndCommand();
    if (component_) {
        component_->Release();
        component_ = nullptr;
    }
    open_ = 0;
    database_ = nullptr;
    // The destructor also records 0 as the last error.
    ClMsgMgr::SetLastError(0, kSource, __LINE__);
}

void UtyDBAccessorCore::EndCommand()
{
    // Returns at once when no command is held, so a second call, such as the destructor's call
    // after Close, does nothing here.
    if (!command_) return;
    if (component_) component_->CloseStatement();
    delete command_;
    command_ = nullptr;
}

int32_t UtyDBAccessorCore::Open(ILgrDatabase* database, const char* statement, int32_t mode)
{
    // A second Open while a statement is open fails with -1004 and keeps the running statement;
    // Close must come first.
    if (command_ || open_) return ClMsgMgr::SetLastError(-1004, kSource, __LINE__);
    // The component is created once and kept across Close, so later Opens reuse it; only the
    // destructor releases it.
    if (!component_) {
        HRESULT created =
            CoCreateInstance(CLSID_LgrRowAccessor, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                             IID_ILgrRowAccessor, reinterpret_cast<void**>(&component_));
        if (FAILED(created)) {
            // Kept null so that the next Open tries to create the component again.
            component_ = nullptr;
            return ClMsgMgr::SetLastError(-1002, created, kSource, __LINE__);
        }
    }
    // A failure to allocate either the Command or its row buffer ends as -1001, after Close has
    // reset the state.
    command_ = new (std::nothrow) Command;
    if (command_) {
        try {
            command_->row.resize(rowSize_);
        } catch (const std::bad_alloc&) {
            delete command_;
            command_ = nullptr;
        }
    }
    if (!command_) {
        Close();
        return ClMsgMgr::SetLastError(-1001, kSource, __LINE__);
    }
    // A null statement becomes empty text, and that text also goes into the error detail.
    const char* text = statement ? statement : "";
    HRESULT opened;
    try {
        layer::ComString query(text);
        // The binding count and the span's total byte size are passed together; a ComError thrown
        // while building the query or during the call is caught below.
        opened = component_->OpenStatement(database, query.get(), mode, 0, bindings_.data(),
                                           static_cast<ULONG>(bindings_.size()),
                                           static_cast<ULONG>(bindings_.size_bytes()));
    } catch (const ComError& error) {
        Close();
        return ClMsgMgr::SetLastError(-5000, error.Error(), text, kSource, __LINE__);
    }
    if (FAILED(opened)) {
        CString errorText;
        // The provider's error text is read from the database before Close, and is joined to the
        // statement on a second line.
        GetOLEDBErrorText(errorText, database, IID_ILgrDatabase);
        CString detail;
        detail.Format("%s\n%s", text, static_cast<const char*>(errorText));
        Close();
        return ClMsgMgr::SetLastError(-5000, opened, detail, kSource, __LINE__);
    }
    // open_ and database_ are set only after a successful open; MoveNext needs both, and it uses
    // database_ for its error text.
    open_ = 1;
    database_ = database;
    return ClMsgMgr::SetLastError(0, kSource, __LINE__);
}

int32_t UtyDBAccessorCore::MoveNext(void* record)
{
    if (!component_ || !command_ || !open_) return ClMsgMgr::SetLastError(-1004, kSource, __LINE__);
    // The record is zeroed first, so at end of rows or on an error the caller holds an all-zero
    // record and not stale data.
    std::memset(record, 0, rowSize_);
    HRESULT fetched = component_->FetchNext(command_->row.data(), static_cast<ULONG>(rowSize_));
    if (fetched == S_OK) {
        std::memcpy(record, command_->row.data(), rowSize_);
        return ClMsgMgr::SetLastError(0, kSource, __LINE__);
    }
    // End of rows returns positive 5000 and a deleted row returns 5010. Any other result returns
    // -5001, and only a failure code adds provider text to the detail.
    if (fetched == DB_S_ENDOFROWSET) return ClMsgMgr::SetLastError(5000, fetched, kSource, __LINE__);
    if (fetched == DB_E_DELETEDROW) return ClMsgMgr::SetLastError(5010, fetched, kSource, __LINE__);
    CString detail;
    if (FAILED(fetched)) {
        CString errorText;
        GetOLEDBErrorText(errorText, database_, IID_ILgrDatabase);
        detail.Format("\n%s", static_cast<const char*>(errorText));
    }
    return ClMsgMgr::SetLastError(-5001, fetched, detail, kSource, __LINE__);
}

int32_t UtyDBAccessorCore::Close()
{
    EndCommand();
    // CloseStatement is called even when no command was held, so Close after a failed Open still
    // resets the component.
    if (component_) component_->CloseStatement();
    open_ = 0;
    database_ = nullptr;
    return ClMsgMgr::SetLastError(0, kSource, __LINE__);
}
