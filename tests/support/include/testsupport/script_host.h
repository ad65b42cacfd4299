// A scripted dialog host for one test: built from a UTF-8 script, installed
// for its scope, and the transcript lines it wrote. Link ledgora_test_host
// to use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <ui/scripted_host.h>

namespace testsupport {

// The steps of a UTF-8 script; a line that cannot be read fails the test.
inline std::vector<ui::Step> ScriptSteps(std::u8string_view script)
{
    auto parsed = ui::ParseScript(script);
    for (const auto& error : parsed.errors) ADD_FAILURE() << "script " << error;
    return parsed.steps;
}

// The lines that hold `text` (UTF-8), in order.
inline std::vector<std::string> LinesHolding(const std::vector<std::string>& lines, std::u8string_view text)
{
    std::string wanted(text.begin(), text.end());
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.find(wanted) != std::string::npos) found.push_back(line);
    return found;
}

inline std::vector<std::string> LinesHolding(const ui::ScriptedHost& host, std::u8string_view text)
{
    return LinesHolding(host.Lines(), text);
}

// The message boxes the host showed: the lines that begin with "message ".
inline std::vector<std::string> Messages(const ui::ScriptedHost& host)
{
    std::vector<std::string> found;
    for (const auto& line : host.Lines())
        if (line.starts_with("message ")) found.push_back(line);
    return found;
}

// A scripted host from a UTF-8 script, the host in use while it lives.
class ScriptHost : public ui::ScriptedHost {
public:
    // `transcriptPath` empty: the lines are only kept (Lines()).
    explicit ScriptHost(std::u8string_view script = u8"", const std::string& transcriptPath = "")
        : ui::ScriptedHost(ScriptSteps(script), transcriptPath), use_(*this)
    {
    }

    std::vector<std::string> LinesHolding(std::u8string_view text) const
    {
        return testsupport::LinesHolding(Lines(), text);
    }
    std::vector<std::string> Messages() const { return testsupport::Messages(*this); }

private:
    ui::ScopedHost use_;
};

}  // namespace testsupport
