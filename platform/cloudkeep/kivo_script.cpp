// The scripted answers of the cloud data-bank component.
#include <cloudkeep/kivo_script.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

#include <win32/sjis.h>

#include "cloudkeep_private.h"

namespace cloudkeep {
namespace {

// loaded tells "not read yet" apart from an empty script, so a missing or empty script file is
// read only once.
struct Script {
    bool loaded = false;
    std::map<std::string, std::deque<ScriptedAnswer>> answers;
};

Script& TheScript()
{
    // There is one script per process, shared by every component instance.
    static Script script;
    return script;
}

ScriptedAnswer ParseAnswer(const std::string& utf8)
{
    ScriptedAnswer answer;
    std::string text = utf8;
    if (!text.empty() && text.front() == '!') {
        size_t space = text.find(' ');
        // The hex status runs up to the first space. For example, "!80070005 no access" gives
        // status 0x80070005 with description "no access".
        std::string status = text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        answer.status = static_cast<HRESULT>(std::strtoul(status.c_str(), nullptr, 16));
        // A failure must fail: a status that does not read as one is E_FAIL.
        if (answer.status >= 0) answer.status = static_cast<HRESULT>(0x80004005u);
        text = space == std::string::npos ? std::string() : text.substr(space + 1);
    }
    // If the UTF-8 text does not convert to CP932, its bytes are kept as they are.
    answer.text = layer::Utf8ToCp932(text).value_or(text);
    return answer;
}

void Load(Script& script, std::string_view utf8Lines)
{
    // Loading drops every earlier answer, including lines not used yet.
    script.answers.clear();
    script.loaded = true;
    std::istringstream lines{std::string(utf8Lines)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        size_t space = line.find(' ');
        std::string operation = line.substr(0, space);
        // A line with no space names an operation whose answer is empty text.
        std::string answer = space == std::string::npos ? std::string() : line.substr(space + 1);
        script.answers[operation].push_back(ParseAnswer(answer));
    }
}

}  // namespace

std::optional<ScriptedAnswer> NextScriptedAnswer(const std::string& operation)
{
    Script& script = TheScript();
    if (!script.loaded) {
        std::string text;
        // An unset or empty variable, or a file that cannot be read, yields an empty script that
        // still counts as loaded until ResetKivoComponent.
        if (const char* path = std::getenv("LEDGORA_CLOUDKEEP_SCRIPT"); path && *path) {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        Load(script, text);
    }
    auto found = script.answers.find(operation);
    if (found == script.answers.end() || found->second.empty()) return std::nullopt;
    ScriptedAnswer answer = found->second.front();
    // The last line is never removed. For example, with lines A and B the calls answer A, then B,
    // then B for every later call.
    if (found->second.size() > 1) found->second.pop_front();
    return answer;
}

std::map<std::string, std::string>& PasswordsInMemory()
{
    static std::map<std::string, std::string> passwords;
    return passwords;
}

}  // namespace cloudkeep

namespace layer {

void SetKivoScript(std::u8string_view utf8Lines)
{
    cloudkeep::Load(cloudkeep::TheScript(),
                    std::string_view(reinterpret_cast<const char*>(utf8Lines.data()), utf8Lines.size()));
}

void ResetKivoComponent()
{
    // This clears loaded, so the next call reads LEDGORA_CLOUDKEEP_SCRIPT again.
    cloudkeep::TheScript() = {};
    cloudkeep::PasswordsInMemory().clear();
}

}  // namespace layer
