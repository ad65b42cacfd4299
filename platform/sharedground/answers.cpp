// Scripted answers of the in-house stand-ins.
#include <sharedground/answers.h>
#include <win32/call_record.h>
#include <win32/module.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>

namespace {

// Holds the scripted answers for the process: a queue of integers per call name, plus whether the
// LEDGORA_ANSWERS environment variable has been read yet.
struct Answers {
    bool environmentRead = false;
    // The transparent std::less<> lets NextAnswer look up a std::string_view without building a
    // std::string.
    std::map<std::string, std::deque<int32_t>, std::less<>> byCall;
};

Answers& TheAnswers()
{
    // Built on first use; ClearScriptedAnswers resets this same object in place.
    static Answers answers;
    return answers;
}

// Parses LEDGORA_ANSWERS as entries split by ';', each "Name=v1,v2,...", so "A=1,2;B=3" queues 1
// then 2 for A and 3 for B. A bad entry is reported on stderr and skipped, and the rest still
// load.
void ReadEnvironment(Answers& answers)
{
    answers.environmentRead = true;
    const char* text = std::getenv("LEDGORA_ANSWERS");
    if (!text) return;
    std::string all = text;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(';', start);
        std::string part = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? all.size() : end + 1;
        size_t equals = part.find('=');
        // Empty pieces, such as those from ";;" or a trailing ';', are dropped without a message.
        if (part.empty()) continue;
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "%s: LEDGORA_ANSWERS: \"%s\" is not Call=1,2,...\n", layer::ProgramName(),
                         part.c_str());
            continue;
        }
        std::deque<int32_t> values;
        bool good = true;
        const char* at = part.c_str() + equals + 1;
        while (*at) {
            char* stop = nullptr;
            long value = std::strtol(at, &stop, 10);
            // strtol found no digits here, as in "A=x" or "A=1,,2".
            if (stop == at) {
                good = false;
                break;
            }
            values.push_back(static_cast<int32_t>(value));
            // A trailing comma is accepted, so "A=1," yields just 1. "A=" yields an empty queue,
            // which answers with the fallback.
            at = *stop == ',' ? stop + 1 : stop;
            if (*stop != ',' && *stop != '\0') {
                good = false;
                break;
            }
        }
        if (!good) {
            std::fprintf(stderr, "%s: LEDGORA_ANSWERS: \"%s\" is not Call=1,2,...\n", layer::ProgramName(),
                         part.c_str());
            continue;
        }
        // A later entry with the same name replaces the earlier one.
        answers.byCall[part.substr(0, equals)] = values;
    }
}

}  // namespace

namespace layer {

void ScriptAnswers(std::string_view call, std::vector<int32_t> answers)
{
    Answers& a = TheAnswers();
    // Once this flag is set, the environment is not consulted until ClearScriptedAnswers resets
    // it.
    a.environmentRead = true;
    a.byCall[std::string(call)] = std::deque<int32_t>(answers.begin(), answers.end());
}

void ClearScriptedAnswers()
{
    // This resets the read flag as well, so the next NextAnswer reads the environment again.
    TheAnswers() = Answers{};
}

int32_t NextAnswer(std::string_view call, int32_t fallback)
{
    Answers& a = TheAnswers();
    if (!a.environmentRead) ReadEnvironment(a);
    auto found = a.byCall.find(call);
    // An emptied queue stays in the map and keeps returning the fallback.
    if (found == a.byCall.end() || found->second.empty()) return fallback;
    int32_t answer = found->second.front();
    found->second.pop_front();
    return answer;
}

int32_t RecordedAnswer(const std::string& call, int32_t fallback)
{
    int32_t answer = NextAnswer(call, fallback);
    // Records the value actually returned, including the fallback, for example "X 0".
    RecordCall(call + " " + std::to_string(answer));
    return answer;
}

}  // namespace layer
