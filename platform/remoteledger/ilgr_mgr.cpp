// The recorded managers of the online-accounting service and the viewers.
#include <remoteledger/ilgr_mgr.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>

namespace {

// The defaults, 0 and two empty texts, are what an unset or empty LEDGORA_ILGR_LOGIN leaves.
struct LoginParameter {
    int32_t parameter = 0;
    std::string text1;
    std::string text2;
};

// Set by a test, else read once from LEDGORA_ILGR_LOGIN ("n|text|text").
std::optional<LoginParameter>& ConfiguredParameter()
{
    // Empty until a test sets it or CurrentParameter first reads the environment.
    static std::optional<LoginParameter> configured;
    return configured;
}

LoginParameter& CurrentParameter()
{
    static LoginParameter current;
    if (!ConfiguredParameter()) {
        LoginParameter fromEnvironment;
        if (const char* text = std::getenv("LEDGORA_ILGR_LOGIN")) {
            std::string line = text;
            size_t first = line.find('|');
            // Example: "5|abc|def" gives 5, "abc" and "def"; "7" or "7|abc" (no second bar) gives
            // 7 with both texts empty, and a non-numeric first part gives 0 through atoi.
            size_t second = first == std::string::npos ? std::string::npos : line.find('|', first + 1);
            fromEnvironment.parameter = std::atoi(line.substr(0, first).c_str());
            if (second != std::string::npos) {
                fromEnvironment.text1 = line.substr(first + 1, second - first - 1);
                fromEnvironment.text2 = line.substr(second + 1);
            }
        }
        // Stored even when the variable is missing, so the environment is read only once.
        ConfiguredParameter() = fromEnvironment;
    }
    // Reassigning this one static copy on each call is what ends the life of text pointers handed
    // out by the previous GetLoginParameter.
    current = *ConfiguredParameter();
    return current;
}

}  // namespace

ClILgrMgr* ClILgrMgr::Inst(void*)
{
    // The argument is ignored; every caller gets the same static instance.
    static ClILgrMgr manager;
    return &manager;
}

int32_t ClILgrMgr::Init()
{
    layer::RecordCall("ClILgrMgr::Init");
    return 0;
}

int32_t ClILgrMgr::SetLgrSymbol(const char* symbol)
{
    layer::RecordCall(std::string("ClILgrMgr::SetLgrSymbol ") + (symbol ? symbol : ""));
    return 0;
}

int32_t ClILgrMgr::Login(CWnd*, int32_t flag)
{
    layer::RecordCall("ClILgrMgr::Login " + std::to_string(flag));
    return layer::NextAnswer("ClILgrMgr::Login", 0);
}

int32_t ClILgrMgr::GetUserClassification(int32_t* userClass)
{
    layer::RecordCall("ClILgrMgr::GetUserClassification");
    int32_t answer = layer::NextAnswer("ClILgrMgr::GetUserClassification", 0);
    // The class is drawn only after a 0 answer: scripted answers 0 then 2 give
    // ILGR_USERCLASS_ACCOUNTINGOFFICE, while a nonzero first answer leaves the class 0 and draws
    // no second answer.
    if (userClass) *userClass = answer == 0 ? layer::NextAnswer("ClILgrMgr::UserClass", 1) : 0;
    return answer;
}

int32_t ClILgrMgr::GetLoginParameter(int32_t* parameter, const char** text1, const char** text2)
{
    layer::RecordCall("ClILgrMgr::GetLoginParameter");
    int32_t answer = layer::NextAnswer("ClILgrMgr::GetLoginParameter", 0);
    const LoginParameter& current = CurrentParameter();
    if (parameter) *parameter = current.parameter;
    if (text1) *text1 = current.text1.c_str();
    if (text2) *text2 = current.text2.c_str();
    return answer;
}

void ClILgrMgr::Release()
{
    layer::RecordCall("ClILgrMgr::Release");
}

void ClImageViewerMgr::Release()
{
    layer::RecordCall("ClImageViewerMgr::Release");
}

int32_t ClShohyoViewerMgr::StartImageRemover()
{
    layer::RecordCall("ClShohyoViewerMgr::StartImageRemover");
    return 0;
}

void ClShohyoViewerMgr::Release()
{
    layer::RecordCall("ClShohyoViewerMgr::Release");
}

namespace layer {

void SetILgrLoginParameter(int32_t parameter, std::string text1, std::string text2)
{
    // Replaces the environment's values too, even after they were read.
    ConfiguredParameter() = LoginParameter{parameter, std::move(text1), std::move(text2)};
}

}  // namespace layer
