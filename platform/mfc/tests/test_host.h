// A scripted dialog host for one test, from a UTF-8 script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <ui/scripted_host.h>

namespace mfctest {

// Turns a UTF-8 script into steps for a ScriptedHost and installs that host through ScopedHost for
// as long as the TestHost lives. Each parse error becomes a non-fatal test failure, and the steps
// that did parse are still used. U8 copies the bytes of a char8_t view into std::string so they
// can be compared with the host's lines.
inline std::string U8(std::u8string_view text)
{
    return std::string(text.begin(), text.end());
}

class TestHost {
public:
    explicit TestHost(std::u8string_view script = u8"") : host_(Parse(script), ""), use_(host_) {}
    const std::vector<std::string>& Lines() const { return host_.Lines(); }
    size_t StepsLeft() const { return host_.StepsLeft(); }
    // The lines that contain `part`, in order.
    std::vector<std::string> LinesWith(std::u8string_view part) const
    {
        std::vector<std::string> found;
        for (const auto& line : host_.Lines())
            if (line.find(U8(part)) != std::string::npos) found.push_back(line);
        return found;
    }

private:
    static std::vector<ui::Step> Parse(std::u8string_view script)
    {
        auto parsed = ui::ParseScript(U8(script));
        for (const auto& error : parsed.errors) ADD_FAILURE() << error;
        return parsed.steps;
    }
    // host_ is declared before use_, so the host exists before ScopedHost is given it and is still
    // alive when ScopedHost is destroyed.
    ui::ScriptedHost host_;
    ui::ScopedHost use_;
};

}  // namespace mfctest
