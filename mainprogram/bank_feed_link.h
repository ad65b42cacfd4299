// BankFeedLink: the state of the link to the bank-statement program, held by
// the application object for the whole run, and the handlers of the
// requests that program sends the main window (WM_COPYDATA, dwData 11 to
// 14, each carrying a StBANKFEEDEVENTDATA). The show-journal request (14)
// finds the journal row behind a bank detail (ITMT, then SWKT, through the
// row accessor) and opens the simple transfer-voucher entry, task (1, 178),
// on it when the user has the right.
//
// State: 0 idle, 1 launched (no hello yet), 2 hello received, 3 result
// received, 4 reset received. The peer window comes with the hello and goes
// with the reset or Clear; the owner window (the main window named to the
// program at launch) and the peer process stay until Clear, which also
// closes the process handle.
//
// Senders: any process may send the main window WM_COPYDATA; IsFromPeer
// tells whether the sender's window belongs to the launched program's
// process, so that the frame takes requests 11 to 14 from it alone.
//
// Results: every long result is also recorded with ClMsgMgr::SetLastError
// (source "UtyPFEvent"; 0 clears the record).
#pragma once

#include <cstdint>

#include <win32/handles.h>
#include <win32/message.h>
#include <win32/types.h>

#include <services/db_row_records.h>

#pragma pack(push, 1)
// The data of every request 11 to 14 (56 bytes, little-endian).
struct StBANKFEEDEVENTDATA {
    unsigned char ownerId[16];     // 0, the account owner (as in ITMT), request 14
    unsigned char passbookId[16];  // 16, request 14
    unsigned char detailId[16];    // 32, the bank detail, request 14
    int32_t window;                // 48, the bank-statement program's window, request 11
    int32_t result;                // 52, request 12
};
#pragma pack(pop)
static_assert(sizeof(StBANKFEEDEVENTDATA) == 56);

#pragma pack(push, 1)
// The parameter block of task (1, 178), the simple transfer-voucher entry,
// as the show-journal request fills it (282 bytes, little-endian): the kind
// 181 and the journal row's number, every other byte 0.
struct StJOURNALOPENPARAM {
    int32_t kind;        // 0, 181
    char unused4[4];     // 4
    int32_t entryDate;   // 8, the voucher request's field; 0 here
    char unused12[48];   // 12
    int32_t journalNo;   // 60, the journal row's number, 0 when the lookup failed
    char unused64[4];    // 64
    int32_t originFlag;  // 68, the voucher request's field; 0 here
    char unused72[210];  // 72
};
#pragma pack(pop)
static_assert(sizeof(StJOURNALOPENPARAM) == 282);

inline constexpr int32_t kJournalOpenKind = 181;

inline constexpr uint32_t kBankFeedHello = 11;
inline constexpr uint32_t kBankFeedResult = 12;
inline constexpr uint32_t kBankFeedReset = 13;
inline constexpr uint32_t kBankFeedShowJournal = 14;

class BankFeedLink {
public:
    BankFeedLink() { Clear(); }
    ~BankFeedLink() { Clear(); }
    BankFeedLink(const BankFeedLink&) = delete;
    BankFeedLink& operator=(const BankFeedLink&) = delete;

    void Clear();
    // Starts the program with "/M1 /O<owner> /P<passbook> /D<detail> /H<owner
    // window>" and waits until it is idle for input: 0; -1004 while a peer
    // window is known, -1003 without an owner, -21101 without an install
    // folder, -21103 when it could not be started.
    int32_t Launch(const unsigned char* ownerId, const unsigned char* passbookId,
                   const unsigned char* detailId, HWND owner);
    // The handlers: -1003 for a request without data or with less than the
    // 56 bytes of the record.
    int32_t OnHello(const COPYDATASTRUCT* request);
    int32_t OnResult(const COPYDATASTRUCT* request);
    int32_t OnReset(const COPYDATASTRUCT* request);
    // Request 14 with the selected data set's 16-byte id: looks the journal
    // row up (message 10588 when the detail or its row is missing, then
    // journal number 0), brings the owner window forward and, when the menu
    // record of (1, 178) exists and the user holds its right, opens the task
    // with the journal-open block. 0 (the record cleared), or -1003 without
    // a request, a data id or a full record.
    int32_t OnShowJournal(const COPYDATASTRUCT* request, const unsigned char* dataId);
    // The bank detail of the three ids (owner, passbook, detail at +0, +16,
    // +32 of `ids`) in data set `dataId`: 0 read; 5000 none; 5010, -5001
    // fetch failures; the accessor's Open failures; -1003 a null argument;
    // -1004 no database object.
    int32_t ReadBankDetail(const unsigned char* dataId, const unsigned char* ids, StITMT* out);
    // The first journal row of slip `slipSerial` (0 counts as missing:
    // -1003); results as ReadBankDetail.
    int32_t ReadJournalRow(const unsigned char* dataId, int32_t slipSerial, StSWKT* out);
    // The block the last show-journal request filled (static, stays valid
    // after the task was created).
    static const StJOURNALOPENPARAM& JournalOpenBlock();

    int GetState() const { return state_; }
    HWND GetPeerWindow() const { return peerWindow_; }
    HWND GetOwnerWindow() const { return ownerWindow_; }
    HANDLE GetPeerProcess() const { return peerProcess_; }
    // 1 while the program is known to run: its window still has a process,
    // or (without a window) its process has not ended or cannot be opened.
    int IsPeerAlive() const;
    // Whether `sender` is a window of the launched program's process.
    bool IsFromPeer(HWND sender) const;
    void BringOwnerToFront();

private:
    HWND peerWindow_;
    HWND ownerWindow_;
    int state_ = 0;
    HANDLE peerProcess_;
};
