// The runnable line that makes the demo books, from the program's own folder.
#include <datahelpers/demo_books_line.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include <win32/module.h>
#include <win32/sjis.h>

namespace {

constexpr char kDemoTool[] = "ledgora-demodata";
constexpr char kDemoDescription[] = "npo_demo.txt";
constexpr char kDemoDataFolder[] = "~/ledgora-data";

// Bytes no shell reads specially; any other byte, each byte of a multibyte character included,
// forces quoting.
bool PlainInShell(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%=").find(c) != std::string_view::npos;
}

// The path as one word of a shell's command line, in Shift_JIS.
std::optional<std::string> ShellWord(const std::filesystem::path& path)
{
    std::string text = path.string();
    // An empty path counts as not plain and is quoted, so it still stands as one word.
    bool plain = !text.empty();
    for (char c : text) plain = plain && PlainInShell(c);
    if (!plain) {
        std::string quoted = "'";
        // A quote closes the quoting, is written escaped and reopens it: it's becomes 'it'\''s'.
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text = quoted + "'";
    }
    return layer::Utf8ToCp932(text);
}

}  // namespace

std::string DemoBooksCommandLine()
{
    std::filesystem::path folder = layer::ModuleFolder();
    std::optional<std::string> tool = ShellWord(folder / kDemoTool);
    std::optional<std::string> description = ShellWord(folder / kDemoDescription);
    // Both names fall back together, so an absolute tool is never paired with a bare description.
    if (folder.empty() || !tool || !description) {
        tool = kDemoTool;
        description = kDemoDescription;
    }
    // The data folder goes unquoted so the shell expands its ~.
    return *tool + " " + *description + " " + kDemoDataFolder;
}
