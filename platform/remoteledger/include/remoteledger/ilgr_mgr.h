// remoteledger: the online-accounting service and the image and voucher
// viewers. As far as the main program's start and exit use them here, the
// managers only record their calls (win32/call_record.h); the service login
// answers as scripted.
#pragma once

#include <cstdint>
#include <string>

class CWnd;

// The user class of an accounting office (an office that keeps the books of
// its clients), as GetUserClassification answers it.
inline constexpr int32_t ILGR_USERCLASS_ACCOUNTINGOFFICE = 2;

class ClILgrMgr {
public:
    static ClILgrMgr* Inst(void* unused = nullptr);
    static int32_t Init();
    static int32_t SetLgrSymbol(const char* symbol);

    // The service login, the user's class and the parameters of the login.
    // Each answer is scripted (layer::NextAnswer of "ClILgrMgr::Login",
    // "ClILgrMgr::GetUserClassification" and
    // "ClILgrMgr::GetLoginParameter"), else: Login 0 (logged in, 1 would be
    // cancelled), the class 1 (an ordinary user) with 0, and the parameters
    // of layer::SetILgrLoginParameter (LEDGORA_ILGR_LOGIN "n|text|text"; 0
    // and two empty texts by default) with 0. The texts stay valid until the
    // next call. Every call is recorded with its arguments.
    static int32_t Login(CWnd* owner, int32_t flag);
    static int32_t GetUserClassification(int32_t* userClass);
    static int32_t GetLoginParameter(int32_t* parameter, const char** text1, const char** text2);
    static void Release();

    // The portal command's calls (ilgr_portal.cpp), each recorded with its
    // arguments. IsAuthenticated answers the scripted
    // "ClILgrMgr::IsAuthenticated" (0 by default), SetIkkatuKengen the
    // scripted "ClILgrMgr::SetIkkatuKengen" (0: the rights were set).
    static int32_t IsAuthenticated();
    static void SetParentWnd(CWnd* parent);
    static void SetProgressWindowText(const char* text);
    static int32_t SetIkkatuKengen();
    static int32_t OpenPortalURL();

    // The service's information page `page` (ilgr_pages.cpp): recorded with
    // the page number; the scripted "ClILgrMgr::OpenPFInfoURL" answer (0 by
    // default) decides, and on 0 the page's address opens with the shell.
    // The address is the setting LEDGORA_ILGR_PAGE_URL (the service's page
    // address, to which the number is appended; by default
    // "https://ilgr.zamuro.example/pfinfo/?page=") followed by the number.
    // The setting comes from outside the program, so only an https://
    // address opens; any other answers -1 and opens nothing, as does a
    // failed start of the shell.
    static int32_t OpenPFInfoURL(uint32_t page);
};

class ClImageViewerMgr {
public:
    static void Release();
};

class ClShohyoViewerMgr {
public:
    static int32_t StartImageRemover();
    static void Release();
};

namespace layer {

// The parameters GetLoginParameter hands out (for tests and runs).
void SetILgrLoginParameter(int32_t parameter, std::string text1, std::string text2);

}  // namespace layer
