// The link command line: any arguments, joined as a component's entry point
// joins them, through the parse every link component uses. The fields come
// from the commas that are there, the path is the whole rest of the line,
// and a line without three commas leaves the caller unnamed.
#include <fuzzsupport/fuzz_support.h>
#include <linkframework/link_command_line.h>
#include <win32/command_line.h>
#include <win32/crt.h>

#include <cstring>
#include <string>
#include <vector>

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // NUL bytes part the input into arguments, as they reach argv.
    std::vector<std::string> words{"corptaxbridge"};
    std::string_view input = fuzzsupport::Bytes(data, size);
    while (true) {
        size_t end = input.find('\0');
        words.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    std::string line = layer::JoinArguments(static_cast<int>(argv.size()), argv.data());

    StLinkCommandLine fields;
    fields.callerWindow = HWND(uint32_t{77});
    fields.completionMessage = 88;
    fields.functionId = 99;
    fields.presetPath = "Z:\\default.xml";
    ParseLinkCommandLine(line.c_str(), fields);

    size_t first = line.find(',');
    size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    size_t third = second == std::string::npos ? second : line.find(',', second + 1);
    auto number = [&](size_t from, size_t to) { return crt::atol(line.substr(from, to - from).c_str()); };

    Check(fields.callerWindow.value ==
              (first == std::string::npos ? 77u : static_cast<uint32_t>(number(0, first))),
          "the window is the number before the first comma");
    Check(fields.completionMessage ==
              (second == std::string::npos ? 88u : static_cast<UINT>(number(first + 1, second))),
          "the message is the number before the second comma");
    Check(fields.functionId ==
              (third == std::string::npos ? 99 : static_cast<int16_t>(number(second + 1, third))),
          "the function id is the number before the third comma, in 16 bits");
    Check((fields.startedByCaller != FALSE) == (third != std::string::npos),
          "a caller started the run exactly when the line holds three commas");
    std::string path(fields.presetPath.GetString(), static_cast<size_t>(fields.presetPath.GetLength()));
    bool pathGiven = third != std::string::npos && third + 1 < line.size();
    Check(path == (pathGiven ? line.substr(third + 1) : std::string("Z:\\default.xml")),
          "the path is the whole rest of the line, or the default when empty");
    return 0;
}
