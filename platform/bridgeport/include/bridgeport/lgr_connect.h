// ClLgrConnect: a link component's connection to the accounting data that
// the main program offers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <win32/types.h>

// Road: Inst -> caption -> SetAppType(3) -> SetUseDataType(n) -> Initiate ->
// callerWindow -> ExpSysLink -> DispMsg at any time -> LogOut -> Terminate ->
// Release. LogOut, Terminate and Release are safe in any state, also after a
// failed Initiate or without ExpSysLink.
//
// Initiate: the management database is the copy whose path the main
// program's host mapping "<edition>_PLINKHOST" holds when that mapping exists
// and holds a path, else the data folder's. The current user is the session
// user the main program's login recorded in it, else LEDGORA_USER, and must
// be a user of that database. While connected the connection holds the guest
// mapping "<edition>_PLINKGUEST", by which the main program knows that a
// component is connected. Results: 0; 5000 when no host mapping names a copy
// and nothing stands where the data folder's database should be (no books
// made: nothing is opened or created, and a line on stderr names the
// folder); -1000 when the database cannot be opened (or the host mapping not
// read, or the guest mapping not made); -1004 without a current user.
// Terminate closes the guest mapping and drops its share of the core's
// management-store connection.
//
// ExpSysLink: 0 when the current user has selected a data set that exists;
// when the selection reads as none, or names no data set, the warning
// "連携するデータが選択されていません。" (caption = `caption`, owner =
// `callerWindow`) and 2; when the selection cannot be read, the warning
// kManagementUnreadableText (the same owner and caption) and -1000; -1004
// when not connected.
// Test hook: with LEDGORA_LINK_CANCEL=1 it answers 1 (cancelled) and shows
// nothing.
// The warning of a management database that cannot be read (damaged, or held
// by another program); the components show it for their own reads of it too.
inline constexpr char kManagementUnreadableText[] =
    "会計データの管理情報を読み込めません。\n"
    "管理データベースが壊れているか、他のプログラムが使用中です。\n\n"
    "アプリケーションを終了します。";

class ClLgrConnect {
public:
    // The caption and the owner of the connection's messages, set by the component.
    const char* caption = nullptr;
    HWND callerWindow;

    // Process-wide, made on first use; Inst() after Release() makes it anew.
    static ClLgrConnect* Inst();
    // Terminates a connection still open and frees the object.
    static void Release();

    ClLgrConnect(const ClLgrConnect&) = delete;
    ClLgrConnect& operator=(const ClLgrConnect&) = delete;
    ~ClLgrConnect();

    // Recorded: 3 for the link components.
    int32_t SetAppType(int32_t appType);
    // Recorded: 1 statements and corporation tax, 2 income tax, 3 consumption
    // tax and fixed assets.
    int32_t SetUseDataType(int32_t dataType);
    int32_t GetAppType() const { return appType_; }
    int32_t GetUseDataType() const { return dataType_; }

    int32_t Initiate();
    int32_t ExpSysLink();
    // MessageBoxA through the dialog host; its answer.
    int32_t DispMsg(HWND owner, const char* text, const char* title, UINT flags);
    int32_t LogOut();
    int32_t Terminate();

    // The current user determined by Initiate; empty when not connected.
    const std::string& ConnectedUser() const;

private:
    ClLgrConnect();

    struct Connected;
    int32_t appType_ = 0;
    int32_t dataType_ = 0;
    std::unique_ptr<Connected> connected_;
};
