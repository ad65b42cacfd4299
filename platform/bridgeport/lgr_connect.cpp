// The connection of a link component: the management database and current
// user it works with, the guest mapping it holds, and its messages.
#include <bridgeport/lgr_connect.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/dataset_tables.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store/user_tables.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/handles.h>
#include <win32/layer_folders.h>
#include <win32/module.h>
#include <win32/window.h>

#include "bridgeport_private.h"

namespace {

using ledgerheart::kFailure;
using ledgerheart::kNotReady;
using ledgerheart::kOk;
constexpr int32_t kCancelled = 1;
constexpr int32_t kNoData = 2;
// Nothing stands where the books should be: the core's "not found".
constexpr int32_t kNoBooks = ledgerheart::kEndOfData;

constexpr const char* kNoSelection = "連携するデータが選択されていません。";

// Not destroyed at exit: a connection the program never released would end
// after the core's stores are gone. The guest mapping ends with the process.
ClLgrConnect*& Instance()
{
    static ClLgrConnect* instance = nullptr;
    return instance;
}

// Nothing at all where the management database should be: no books were
// made there. Something that stands there but cannot be read is another
// fault, which opening it reports.
bool NoBooksAt(const std::filesystem::path& database)
{
    std::error_code error;
    return std::filesystem::symlink_status(database, error).type() == std::filesystem::file_type::not_found;
}

bool CancelHook()
{
    const char* value = std::getenv("LEDGORA_LINK_CANCEL");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

struct ClLgrConnect::Connected {
    std::shared_ptr<layer::store::Connection> database;
    std::string user;
    HANDLE guest;

    ~Connected()
    {
        if (guest) CloseHandle(guest);
    }
};

ClLgrConnect::ClLgrConnect() = default;

ClLgrConnect::~ClLgrConnect()
{
    Terminate();
}

ClLgrConnect* ClLgrConnect::Inst()
{
    if (!Instance()) Instance() = new ClLgrConnect;
    return Instance();
}

void ClLgrConnect::Release()
{
    delete Instance();
    Instance() = nullptr;
}

int32_t ClLgrConnect::SetAppType(int32_t appType)
{
    appType_ = appType;
    return kOk;
}

int32_t ClLgrConnect::SetUseDataType(int32_t dataType)
{
    dataType_ = dataType;
    return kOk;
}

int32_t ClLgrConnect::Initiate()
{
    Terminate();
    std::string edition = layer::EditionName();
    if (edition.empty()) {
        std::fprintf(stderr, "%s: no edition name for application type %d; cannot connect\n",
                     layer::ProgramName(), ClSysEnvMgr::GetAppType());
        return kFailure;
    }
    auto host = bridgeport::detail::ReadHostDatabase(edition + "_PLINKHOST");
    if (host.kind == bridgeport::detail::HostDatabase::Kind::Unusable) return kFailure;
    layer::UseManagementDatabase(host.path);
    // Books are made by the main program's installation or by the demo
    // tools, never by a component: without them nothing is opened or made.
    if (host.kind == bridgeport::detail::HostDatabase::Kind::None && NoBooksAt(layer::ManagementDatabase())) {
        std::fprintf(stderr, "%s: no books in %s (no %s there); set LEDGORA_DATA to a folder of books\n",
                     layer::ProgramName(), layer::DataFolder().c_str(),
                     layer::ManagementDatabase().filename().c_str());
        Terminate();
        return kNoBooks;
    }

    auto connected = std::make_unique<Connected>();
    try {
        // The core's own connection: the user and the data sets are read
        // through it as well, so the file is opened once for the run.
        connected->database = layer::ManagementConnection();
        std::optional<std::string> user = layer::CurrentLedgerUser();
        if (!user || layer::store::Select(*connected->database, layer::store::UserTable(),
                                          "WHERE user_id = ?", std::string_view(*user))
                         .empty()) {
            Terminate();
            return kNotReady;
        }
        connected->user = *user;
    } catch (const layer::store::StoreError& error) {
        std::fprintf(stderr, "%s: cannot connect: %s\n", layer::ProgramName(), error.what());
        Terminate();
        return kFailure;
    }
    connected->guest = bridgeport::detail::HoldGuestMapping(edition + "_PLINKGUEST");
    if (!connected->guest) {
        std::fprintf(stderr, "%s: the guest mapping %s_PLINKGUEST cannot be made\n", layer::ProgramName(),
                     edition.c_str());
        Terminate();
        return kFailure;
    }
    connected_ = std::move(connected);
    return kOk;
}

int32_t ClLgrConnect::ExpSysLink()
{
    if (!connected_) return kNotReady;
    if (CancelHook()) return kCancelled;
    bool selected = false;
    try {
        auto& database = *connected_->database;
        auto selections = layer::store::Select(database, layer::store::SelectionTable(), "WHERE user_id = ?",
                                               std::string_view(connected_->user));
        if (!selections.empty() && selections.front().dataNo >= 0)
            selected = !layer::store::Select(database, layer::store::DataSetTable(), "WHERE data_no = ?",
                                             selections.front().dataNo)
                            .empty();
    } catch (const layer::store::StoreError& error) {
        // A selection that cannot be read is not an empty one: the user
        // chose data that the books cannot give now.
        std::fprintf(stderr, "%s: the selection cannot be read: %s\n", layer::ProgramName(), error.what());
        DispMsg(callerWindow, kManagementUnreadableText, caption, MB_OK | MB_ICONWARNING);
        return kFailure;
    }
    if (selected) return kOk;
    DispMsg(callerWindow, kNoSelection, caption, MB_OK | MB_ICONWARNING);
    return kNoData;
}

int32_t ClLgrConnect::DispMsg(HWND owner, const char* text, const char* title, UINT flags)
{
    return MessageBoxA(owner, text, title, flags);
}

int32_t ClLgrConnect::LogOut()
{
    return kOk;
}

int32_t ClLgrConnect::Terminate()
{
    connected_.reset();
    layer::CloseLedgerStores();
    layer::UseManagementDatabase({});
    return kOk;
}

const std::string& ClLgrConnect::ConnectedUser() const
{
    static const std::string none;
    return connected_ ? connected_->user : none;
}
