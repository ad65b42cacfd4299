// The cloud data-bank component "クラウドキープ": the in-process component the
// main program's cloud client creates by class id. Its operations keep the
// names they have here; the numbers beside them are their places in the
// component's interface table, which the callers count by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <win32/types.h>

#include <win32/bstr.h>
#include <win32/com.h>

// {9D6FD3C5-7263-39A8-9951-FF3274D18A14}
inline constexpr CLSID CLSID_KivoDataBank = {
    0x9D6FD3C5, 0x7263, 0x39A8, {0x99, 0x51, 0xFF, 0x32, 0x74, 0xD1, 0x8A, 0x14}};
// {F09153A5-6717-39DA-BB0B-C23EBCCACDB7}
inline constexpr IID IID_IKivoDataBank = {
    0xF09153A5, 0x6717, 0x39DA, {0xBB, 0x0B, 0xC2, 0x3E, 0xBC, 0xCA, 0xCD, 0xB7}};

// One per-task record of the service. The text of the code is held by the
// record itself; no code (nullopt) in an answer means the service holds no
// record for the code asked.
struct KivoTaskRecord {
    std::optional<std::string> code;
    int64_t value1 = 0;
    int64_t value2 = 0;
};

// Texts are BSTRs (the caller frees those it is handed); task codes are
// Shift_JIS. Every operation answers a COM status; a failed one leaves an
// error object with its description as the thread's error information.
// Answer texts are "code|message" (code 1 success).
class IKivoDataBank : public IUnknown {
public:
    virtual HRESULT put_OwnerWindow(int64_t window) = 0;                          // 8
    virtual HRESULT get_AccountId(BSTR* id) = 0;                                  // 9
    virtual HRESULT put_AccountId(BSTR id) = 0;                                   // 10
    virtual HRESULT put_VersionSymbol(BSTR symbol) = 0;                           // 12
    virtual HRESULT put_BaseSymbol(BSTR symbol) = 0;                              // 14
    virtual HRESULT get_AccountPassword(BSTR* password) = 0;                      // 15
    virtual HRESULT put_AccountPassword(BSTR password) = 0;                       // 16
    virtual HRESULT get_FirstOption(VARIANT_BOOL* value) = 0;                     // 47
    virtual HRESULT put_FirstOption(VARIANT_BOOL value) = 0;                      // 48
    virtual HRESULT put_SecondOption(VARIANT_BOOL value) = 0;                     // 50
    virtual HRESULT get_Confirmed(VARIANT_BOOL* value) = 0;                       // 51
    virtual HRESULT put_Confirmed(VARIANT_BOOL value) = 0;                        // 52
    virtual HRESULT get_LoginRequest(int32_t* value) = 0;                         // 59
    virtual HRESULT put_LoginRequest(int32_t value) = 0;                          // 60
    virtual HRESULT put_SettingsPath(BSTR path) = 0;                              // 62
    virtual HRESULT put_ProgramVersion(BSTR version) = 0;                         // 64
    virtual HRESULT put_Interaction(int32_t value) = 0;                           // 98
    virtual HRESULT Login(BSTR* answer) = 0;                                      // 99
    virtual HRESULT SaveSettings(BSTR path, BSTR* answer) = 0;                    // 115
    virtual HRESULT LoadSettings(BSTR path, BSTR* answer) = 0;                    // 116
    virtual HRESULT get_TotalCapacity(BSTR* bytes) = 0;                           // 119
    virtual HRESULT get_UsedCapacity(BSTR* bytes) = 0;                            // 120
    virtual HRESULT put_OnlineUpdateSettingsPath(BSTR path) = 0;                  // 155
    virtual HRESULT GetTaskRecord(const char* code, KivoTaskRecord* record) = 0;  // 161
    virtual HRESULT SetTaskRecord(const KivoTaskRecord& record) = 0;              // 162
};
