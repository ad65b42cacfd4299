// ClKivoHpr: the main program's client of the cloud data-bank component. It
// creates the component, hands it the program's identity and settings file,
// logs in on demand, turns the component's "code|message" answers into
// messages, and opens the service's advertising page.
#pragma once

#include <cstdint>
#include <string>

#include <cloudkeep/kivo_data_bank.h>
#include <decimal/decimal.h>

class CWnd;

// Errors: Init, LoadSettings, SaveSettings, Login, GetTotalCapacity and
// GetUsedCapacity catch a failed call of the component, record -1000 with
// its status and description, show the status's message to the owner and
// answer 0. The other operations let the ComError reach their caller.
// Lifetime: each client creates its own component in Init and releases it
// at destruction; COM is initialised for the thread from construction to
// destruction. UI thread only.
// Settings: with package style 1 the component's settings are neither
// loaded nor saved, and both operations answer success.
class ClKivoHpr {
public:
    explicit ClKivoHpr(CWnd* owner);
    virtual ~ClKivoHpr();
    ClKivoHpr(const ClKivoHpr&) = delete;
    ClKivoHpr& operator=(const ClKivoHpr&) = delete;

    // 1 when the component is created and prepared.
    int Init();
    int IsInitialized() const { return initialised_; }
    void SetOwner(CWnd* owner);

    int LoadSettings();
    // Non-zero `clearConfirmed` clears the confirmed flag first; non-zero = saved.
    int SaveSettings(int clearConfirmed);
    // 1 = logged in. Without `force` a client that logged in already answers 1.
    int Login(int showMessages, int force);

    void SetAccountId(const char* id);
    void SetAccountPassword(const char* password);
    int GetFirstOption();
    void SetFirstOption(int value);
    void SetSecondOption(int value);
    // Sets the login request only while the first option flag is set.
    void SetLoginRequired(int value);
    void SetInteraction(int value);

    // Total and used storage in bytes; 1 = read.
    int GetTotalCapacity(_CDecimal* bytes);
    int GetUsedCapacity(_CDecimal* bytes);

    KivoTaskRecord GetTaskRecord(const char* code);
    // Always 1.
    int SetTaskRecord(const KivoTaskRecord& record);

    // Opens the page named in the support file's [URL] ADV with the
    // program's symbol, version and user key filled in. Only an "https://"
    // address or "about:blank" is opened; another shows message 10565.
    void OpenAdvertisingPage();

protected:
    // Splits "code|message": the code is the first piece's decimal value;
    // from code 100 on, the second piece goes to `message` (256 bytes, cut
    // to 255 on a character boundary) and -1000 is recorded with the code
    // and the whole answer. `message` is emptied first.
    static void ParseResult(const char* answer, int32_t* code, char* message);
    // What the user sees of an answer's code; 1 for codes 1 and 3.
    int ShowResult(int32_t code, const char* message, int showMessages);

private:
    int CallLogin(int showMessages);
    int SettingsAnswered(const std::string& answer);
    int ReadCapacity(bool total, _CDecimal* bytes);
    HWND OwnerWindow() const;
    IKivoDataBank& Component();

    IKivoDataBank* component_ = nullptr;
    CWnd* owner_ = nullptr;
    int initialised_ = 0;
    int loggedIn_ = 0;
};

// The URL of the advertising page from the address as the support file
// holds it: "%SYMBOL%" becomes the lower-case base symbol, "%VERSION%" the
// version without its dots, "%USER_SERIAL_KEY%" the user key without its
// dashes; with package style 1 or no user key "&id=%USER_SERIAL_KEY%" is
// dropped. Cut to 511 bytes on a character boundary.
std::string KivoAdvertisingUrl(const char* address, const char* baseSymbol, const char* version,
                               const char* userKey, int32_t packageStyle);
