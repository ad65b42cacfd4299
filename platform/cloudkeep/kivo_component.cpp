// The cloud data-bank component: its state in memory and in its settings
// file, its answers from the script or its own rules, every call recorded.
#include <cloudkeep/kivo_component.h>

#include <win32/call_record.h>
#include <win32/error_info.h>

#include "cloudkeep_private.h"

namespace cloudkeep {
namespace {

// This is Login's own answer when the account id or the password is empty. Code 2 is in the
// "code|message" form, and the call's status stays S_OK.
constexpr const char* kNoLogin = "2|クラウドキープのアカウントIDとパスワードが設定されていません。";

// A text the settings file can keep on one line: no control bytes.
bool FitsOneLine(const std::string& text)
{
    // Each byte is compared as unsigned char, so Shift_JIS bytes from 0x80 up pass while control
    // bytes and DEL are refused, whether char is signed or not.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// A task code is a key of the settings file: printable ASCII, no "=", "[",
// "]" or ";".
bool IsTaskCode(const std::string& code)
{
    // A code must have 1 to 32 bytes.
    if (code.empty() || code.size() > 32) return false;
    // c <= 0x20 refuses space and control bytes, and c >= 0x7F refuses DEL and up. Together they
    // refuse every byte from 0x80 up for both signed and unsigned char, so a code is plain ASCII.
    for (char c : code)
        if (c <= 0x20 || c >= 0x7F || c == '=' || c == '[' || c == ']' || c == ';') return false;
    return true;
}

// Each operation goes through Call, Answer, Get or Flag, which all reach Run, so every call
// consults the script once. Everything is held in memory; the settings file is touched only by
// SaveSettings and LoadSettings.
class KivoComponent final : public layer::ComObject<IKivoDataBank, IID_IKivoDataBank> {
public:
    HRESULT put_OwnerWindow(int64_t window) override
    {
        return Call("put_OwnerWindow", [&] { owner_ = window; });
    }
    HRESULT get_AccountId(BSTR* id) override
    {
        return Get("get_AccountId", id, [&] { return settings_.accountId; });
    }
    HRESULT put_AccountId(BSTR id) override
    {
        // A scripted failure of put_AccountId returns before this runs, so the id and password
        // stay as they were.
        return Call("put_AccountId", [&] {
            std::string text = layer::Cp932FromBstr(id);
            // Control bytes are refused here, so the id can later sit on one line of the settings
            // file.
            if (!FitsOneLine(text)) throw ComError(E_INVALIDARG, "アカウントIDが正しくありません。");
            settings_.accountId = text;
            // The id change swaps the password for the one this process was given under the new
            // id, or empty. Setting the id first and then the password keeps them paired.
            auto known = PasswordsInMemory().find(settings_.accountId);
            password_ = known == PasswordsInMemory().end() ? std::string() : known->second;
        });
    }
    HRESULT put_VersionSymbol(BSTR symbol) override
    {
        return Call("put_VersionSymbol", [&] { versionSymbol_ = layer::Cp932FromBstr(symbol); });
    }
    HRESULT put_BaseSymbol(BSTR symbol) override
    {
        return Call("put_BaseSymbol", [&] { baseSymbol_ = layer::Cp932FromBstr(symbol); });
    }
    HRESULT get_AccountPassword(BSTR* password) override
    {
        return Get("get_AccountPassword", password, [&] { return password_; });
    }
    HRESULT put_AccountPassword(BSTR password) override
    {
        return Call("put_AccountPassword", [&] {
            password_ = layer::Cp932FromBstr(password);
            // The password is filed under the id current at this moment. Set before any id, it
            // goes under the empty id and is not found after put_AccountId.
            PasswordsInMemory()[settings_.accountId] = password_;
        });
    }
    HRESULT get_FirstOption(VARIANT_BOOL* value) override
    {
        return Flag("get_FirstOption", value, settings_.firstOption);
    }
    HRESULT put_FirstOption(VARIANT_BOOL value) override
    {
        return Call("put_FirstOption", [&] { settings_.firstOption = value != VARIANT_FALSE; });
    }
    HRESULT put_SecondOption(VARIANT_BOOL value) override
    {
        return Call("put_SecondOption", [&] { settings_.secondOption = value != VARIANT_FALSE; });
    }
    HRESULT get_Confirmed(VARIANT_BOOL* value) override
    {
        return Flag("get_Confirmed", value, settings_.confirmed);
    }
    HRESULT put_Confirmed(VARIANT_BOOL value) override
    {
        return Call("put_Confirmed", [&] { settings_.confirmed = value != VARIANT_FALSE; });
    }
    HRESULT get_LoginRequest(int32_t* value) override
    {
        // Null pointers are refused before Run, so they consume no scripted line; Fail records the
        // call only as "failed".
        if (!value) return Fail("get_LoginRequest", E_POINTER, "");
        return Call("get_LoginRequest", [&] { *value = settings_.loginRequest; });
    }
    HRESULT put_LoginRequest(int32_t value) override
    {
        return Call("put_LoginRequest", [&] { settings_.loginRequest = value; });
    }
    HRESULT put_SettingsPath(BSTR path) override
    {
        return Call("put_SettingsPath", [&] { settingsPath_ = layer::Cp932FromBstr(path); });
    }
    HRESULT put_ProgramVersion(BSTR version) override
    {
        return Call("put_ProgramVersion", [&] { programVersion_ = layer::Cp932FromBstr(version); });
    }
    HRESULT put_Interaction(int32_t value) override
    {
        return Call("put_Interaction", [&] { interaction_ = value; });
    }

    // Answer does not record, so this line is Login's only record; it says whether a password is
    // set.
    HRESULT Login(BSTR* answer) override
    {
        // Whether a password was set, never the password itself.
        layer::RecordCall(std::string("KivoDataBank::Login password ") +
                          (password_.empty() ? "empty" : "set"));
        return Answer("Login", answer, [&] {
            // This is only the own answer. With a scripted Login this check never runs, and the
            // scripted text is returned whatever the account state.
            return settings_.accountId.empty() || password_.empty() ? std::string(kNoLogin)
                                                                    : std::string("1|");
        });
    }
    HRESULT SaveSettings(BSTR path, BSTR* answer) override
    {
        layer::RecordCall("KivoDataBank::SaveSettings");
        return Answer("SaveSettings", answer, [&] {
            // The own answer writes settings_ (never the password). A failed write is reported as
            // answer code 4 with status S_OK. With a scripted answer the file is not written at
            // all.
            return WriteKivoSettings(layer::Cp932FromBstr(path), settings_)
                       ? "1|"
                       : "4|設定ファイルに書き込めませんでした。";
        });
    }
    HRESULT LoadSettings(BSTR path, BSTR* answer) override
    {
        layer::RecordCall("KivoDataBank::LoadSettings");
        return Answer("LoadSettings", answer, [&] {
            // A failed read leaves settings_ untouched. A successful one replaces all of it, tasks
            // included, and re-fetches the in-memory password for the loaded id.
            std::optional<KivoSettings> read = ReadKivoSettings(layer::Cp932FromBstr(path));
            if (!read) return std::string("4|設定ファイルを読み込めませんでした。");
            settings_ = *read;
            auto known = PasswordsInMemory().find(settings_.accountId);
            password_ = known == PasswordsInMemory().end() ? std::string() : known->second;
            return std::string("1|");
        });
    }
    HRESULT get_TotalCapacity(BSTR* bytes) override
    {
        layer::RecordCall("KivoDataBank::get_TotalCapacity");
        // The capacities are handed out as decimal text, not as numbers; 5368709120 does not fit
        // in 32 bits.
        return Answer("get_TotalCapacity", bytes, [] { return std::string("5368709120"); });
    }
    HRESULT get_UsedCapacity(BSTR* bytes) override
    {
        layer::RecordCall("KivoDataBank::get_UsedCapacity");
        return Answer("get_UsedCapacity", bytes, [] { return std::string("0"); });
    }
    HRESULT put_OnlineUpdateSettingsPath(BSTR path) override
    {
        return Call("put_OnlineUpdateSettingsPath", [&] { onlineUpdatePath_ = layer::Cp932FromBstr(path); });
    }
    HRESULT GetTaskRecord(const char* code, KivoTaskRecord* record) override
    {
        if (!code || !record) return Fail("GetTaskRecord", E_POINTER, "");
        return Call("GetTaskRecord", [&] {
            *record = {};
            // This is an exact, case-sensitive lookup in the std::map keys.
            auto found = settings_.tasks.find(code);
            if (found != settings_.tasks.end())
                *record = {found->first, found->second.first, found->second.second};
        });
    }
    HRESULT SetTaskRecord(const KivoTaskRecord& record) override
    {
        return Call("SetTaskRecord", [&] {
            // A code must be present and pass IsTaskCode. An existing code's values are
            // overwritten, in memory only until SaveSettings.
            if (!record.code || !IsTaskCode(*record.code))
                throw ComError(E_INVALIDARG, "業務コードが正しくありません。");
            settings_.tasks[*record.code] = {record.value1, record.value2};
        });
    }

private:
    // The status is returned unchanged, and one error record, possibly with an empty description,
    // becomes the thread's error information.
    HRESULT Fail(const std::string& operation, HRESULT status, const std::string& description)
    {
        layer::RecordCall("KivoDataBank::" + operation + " failed");
        layer::ErrorRecord record;
        record.interfaceId = IID_IKivoDataBank;
        record.source = "KivoDataBank";
        record.description = description;
        layer::SetThreadErrorRecords({record});
        return status;
    }

    // An operation: a scripted failure, or its effect (given the scripted
    // answer, if any); a text that does not convert or is refused fails the
    // call.
    template <class Effect>
    HRESULT Run(const std::string& operation, Effect effect)
    {
        // A scripted status below zero fails before the effect runs, so no state changes. A
        // non-failing scripted answer is handed to the effect, which may ignore it.
        std::optional<ScriptedAnswer> scripted = NextScriptedAnswer(operation);
        if (scripted && scripted->status < 0) return Fail(operation, scripted->status, scripted->text);
        try {
            effect(scripted);
        } catch (const ComError& error) {
            // Only ComError is turned into a failed status here.
            return Fail(operation, error.Error(), error.Description());
        }
        return S_OK;
    }

    template <class Effect>
    HRESULT Call(const std::string& operation, Effect effect)
    {
        layer::RecordCall("KivoDataBank::" + operation);
        // The scripted answer is dropped, so a scripted success still runs the real effect.
        return Run(operation, [&](const std::optional<ScriptedAnswer>&) { effect(); });
    }

    // An operation answering a text: the scripted answer, else its own.
    template <class Own>
    HRESULT Answer(const std::string& operation, BSTR* out, Own own)
    {
        // The pointer is checked before Run, so no script line is consumed. It is nulled so that a
        // failed call leaves *out null.
        if (!out) return Fail(operation, E_POINTER, "");
        *out = nullptr;
        return Run(operation, [&](const std::optional<ScriptedAnswer>& scripted) {
            *out = layer::BstrFromCp932(scripted ? scripted->text : own());
        });
    }

    template <class Value>
    HRESULT Get(const std::string& operation, BSTR* out, Value value)
    {
        if (!out) return Fail(operation, E_POINTER, "");
        *out = nullptr;
        // Because this goes through Call, a scripted text is ignored. For example, "get_AccountId
        // x" still returns the real id, while "!80004005 d" fails it.
        return Call(operation, [&] { *out = layer::BstrFromCp932(value()); });
    }

    HRESULT Flag(const std::string& operation, VARIANT_BOOL* out, bool value)
    {
        if (!out) return Fail(operation, E_POINTER, "");
        // The value was taken when Flag was called, before the script is consulted.
        return Call(operation, [&] { *out = value ? VARIANT_TRUE : VARIANT_FALSE; });
    }

    KivoSettings settings_;
    // The password is held in memory only, mirroring the PasswordsInMemory entry of the current
    // id.
    std::string password_;
    int64_t owner_ = 0;
    int32_t interaction_ = 1;
    std::string versionSymbol_, baseSymbol_, programVersion_, settingsPath_, onlineUpdatePath_;
};

}  // namespace
}  // namespace cloudkeep

namespace layer {

HRESULT CreateKivoDataBank(REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    // QueryInterface gives the caller its reference, and the Release gives up the one taken here.
    // If the interface is lacking, *object stays null.
    auto* component = new cloudkeep::KivoComponent;
    HRESULT result = component->QueryInterface(iid, object);
    component->Release();
    return result;
}

void InstallKivoDataBank()
{
    RegisterComClass(CLSID_KivoDataBank, CreateKivoDataBank);
}

}  // namespace layer
