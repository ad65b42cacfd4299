// The bank-statement program peer (Pursefeed): started by the main program
// with "/M1 /O<owner> /P<passbook> /D<detail> /H<window>", it opens a window
// (which ends the starter's wait for input idle), then sends the main
// window the WM_COPYDATA requests its script names and prints, one line
// each, what it was given and what it did. Usage: platform/peers/README.md.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <win32/error.h>
#include <win32/message.h>
#include <win32/sjis.h>
#include <win32/window.h>
#include <win32/window_channel.h>
#include <win32/window_host.h>

namespace {

// Three 16-byte ids at +0, +16 and +32, then two little-endian 32-bit values at +48 and +52: 3×16
// + 4 + 4 = 56 bytes.
constexpr size_t kEventSize = 56;  // the bank-feed event record
// The voucher request's text record: the voucher number's digits from +10,
// the entry origin's from +74, NUL elsewhere.
constexpr size_t kVoucherRecordSize = 80;
// With these offsets, open-voucher accepts a number of at most 74 − 10 = 64 bytes and an origin of
// at most 80 − 74 = 6 bytes.
constexpr size_t kVoucherNoOffset = 10;
constexpr size_t kOriginOffset = 74;

// Each line is flushed at once, so a program reading this output through a pipe sees every line as
// soon as it is printed, not when the buffer fills.
void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The monotonic clock keeps WaitFor's deadlines unaffected by changes to the wall-clock time.
int64_t NowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The /H text: the window handle's four bytes, lowest first, as hex digits.
std::optional<uint32_t> ParseHandleText(const std::string& text)
{
    // Each two-digit pair becomes one byte, and later pairs go higher: "78563412" gives
    // 0x12345678. A pair with a character that is not hex makes the whole text unreadable.
    if (text.size() != 8) return std::nullopt;
    uint32_t handle = 0;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        std::string pair = text.substr(i * 2, 2);
        unsigned long byte = std::strtoul(pair.c_str(), &end, 16);
        if (*end != '\0') return std::nullopt;
        handle |= static_cast<uint32_t>(byte) << (8 * i);
    }
    return handle;
}

// Turns 32 hex digits into 16 raw bytes in the same order, so "00ff…" gives the bytes 0x00, 0xFF,
// …. The result may hold NUL bytes, which std::string keeps.
std::optional<std::string> ParseId(const std::string& hex)
{
    if (hex.size() != 32) return std::nullopt;
    std::string id;
    for (size_t i = 0; i < 32; i += 2) {
        char* end = nullptr;
        std::string pair = hex.substr(i, 2);
        unsigned long byte = std::strtoul(pair.c_str(), &end, 16);
        if (*end != '\0') return std::nullopt;
        id += static_cast<char>(byte);
    }
    return id;
}

// Writes the value lowest byte first; it goes through uint32_t, so −1 becomes FF FF FF FF and 258
// becomes 02 01 00 00. The caller must leave four bytes after offset.
void PutInt32(std::string& record, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

class Peer : public layer::WindowHost {
public:
    // own is the window this program created; owner is the main program's window taken from /H.
    Peer(HWND own, HWND owner) : own_(own), owner_(owner) {}

    // What the main program does to this window ("foreground", "shown", ...).
    void WindowChanged(const layer::WindowEvent& e) override
    {
        if (std::string words = layer::IncomingChangeWords(e); !words.empty()) Print(words);
    }
    int MessageBox(HWND, std::string_view, std::string_view, UINT type) override
    {
        // No box is shown; the caller gets the layer's result for an unanswered box of this type.
        return layer::UnansweredMessageBoxResult(type);
    }

    void Send(uint32_t kind, const std::string& data)
    {
        // The request kind travels as dwData, and the payload's length and bytes as cbData and
        // lpData.
        COPYDATASTRUCT request{kind, static_cast<DWORD>(data.size()), data.data()};
        // The receiver may itself answer 0, so an error is reported only when the send left a
        // nonzero last error; clearing it first keeps an older error out of the line.
        SetLastError(0);
        // wParam names this program's window as the sender.
        LRESULT answer = SendMessageA(owner_, WM_COPYDATA, static_cast<WPARAM>(own_.value),
                                      reinterpret_cast<LPARAM>(&request));
        DWORD error = GetLastError();
        std::string line =
            "sent " + std::to_string(kind) + " -> " + std::to_string(static_cast<int32_t>(answer));
        if (answer == 0 && error != 0) line += " (error " + std::to_string(error) + ")";
        Print(line);
    }

    // A message put straight into the main program's channel, as a program
    // that does not keep to the layer's own refusal would post it; the
    // receiver decides, and its answer is printed.
    void RawPost(uint32_t message, uint32_t wParam, int32_t lParam)
    {
        layer::ChannelRequest request;
        request.op = layer::ChannelOp::Post;
        request.window = owner_.value;
        request.argument = message;
        request.wParam = wParam;
        request.lParam = lParam;
        SetLastError(0);
        // The call can fail without a reply; the error then comes from the last error instead of
        // the reply.
        auto reply = layer::ChannelCall(request);
        std::string line = "posted " + std::to_string(message) + " -> ";
        if (reply && reply->error == 0)
            line += std::to_string(reply->result);
        else
            line += "refused (error " + std::to_string(reply ? reply->error : GetLastError()) + ")";
        Print(line);
    }

    // One script line; false when it cannot be read.
    bool Run(const std::string& line, int timeoutSeconds)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        // Every verb starts from an all-zero 56-byte record, so any field a verb does not set is
        // sent as zeros.
        std::string record(kEventSize, '\0');
        if (verb == "hello") {
            std::string value;
            // The value at +48 is the script's number if one is given, otherwise this window's
            // handle; a word that is not a number gives 0 through atoi.
            PutInt32(record, 48,
                     words >> value ? std::atoi(value.c_str()) : static_cast<int32_t>(own_.value));
            Send(11, record);
        } else if (verb == "result") {
            int code = 0;
            if (!(words >> code)) return false;
            PutInt32(record, 52, code);
            Send(12, record);
        } else if (verb == "reset") {
            Send(13, record);
        } else if (verb == "journal") {
            std::string owner, passbook, detail;
            words >> owner >> passbook >> detail;
            // If fewer than three words are given, the missing ones stay empty, ParseId rejects
            // them and the line counts as unreadable.
            auto a = ParseId(owner), b = ParseId(passbook), c = ParseId(detail);
            if (!a || !b || !c) return false;
            record.replace(0, 16, *a);
            record.replace(16, 16, *b);
            record.replace(32, 16, *c);
            Send(14, record);
        } else if (verb == "short") {
            int kind = 0, size = 0;
            // Sends only the first size bytes, under any kind: "short 11 40" drops the handle
            // written at +48, and "short 11 56" sends the whole record.
            if (!(words >> kind >> size) || size < 0 || size > static_cast<int>(kEventSize)) return false;
            PutInt32(record, 48, static_cast<int32_t>(own_.value));
            Send(static_cast<uint32_t>(kind), record.substr(0, size));
        } else if (verb == "voucher") {
            std::string rest;
            // The rest of the line, including inner spaces, is converted to CP932; if the
            // conversion fails, the UTF-8 bytes are sent as they are.
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            Send(1, layer::Utf8ToCp932(rest).value_or(rest));
        } else if (verb == "open-voucher") {
            // The origin defaults to "0". For "open-voucher 12345 7", bytes 10–14 hold "12345",
            // byte 74 holds '7' and all other bytes are NUL.
            std::string number, origin = "0";
            if (!(words >> number)) return false;
            words >> origin;
            if (number.size() > kOriginOffset - kVoucherNoOffset ||
                origin.size() > kVoucherRecordSize - kOriginOffset)
                return false;
            std::string voucher(kVoucherRecordSize, '\0');
            voucher.replace(kVoucherNoOffset, number.size(), number);
            voucher.replace(kOriginOffset, origin.size(), origin);
            Send(1, voucher);
        } else if (verb == "page") {
            long page = -1;
            // A page of 0 bytes is allowed; the upper bound is the layer's largest copy-data size.
            if (!(words >> page) || page < 0 || page > static_cast<long>(layer::ChannelMaxCopyData))
                return false;
            Send(15, std::string(static_cast<size_t>(page), '\0'));
        } else if (verb == "post") {
            long long message = -1, wParam = 0, lParam = 0;
            if (!(words >> message) || message < 0 || message > 0xFFFF) return false;
            // wParam and lParam are optional and stay 0 when absent; the casts keep only their low
            // 32 bits.
            words >> wParam >> lParam;
            RawPost(static_cast<uint32_t>(message), static_cast<uint32_t>(wParam),
                    static_cast<int32_t>(lParam));
        } else if (verb == "wait-file") {
            std::string path;
            // The path is the rest of the line, so it may contain spaces.
            std::getline(words, path);
            if (!path.empty() && path[0] == ' ') path.erase(0, 1);
            WaitFor(
                [&] {
                    struct stat st {};
                    return ::stat(path.c_str(), &st) == 0;
                },
                timeoutSeconds, "file " + path);
        } else if (verb == "wait-owner-gone") {
            // The wait ends once the main program's window no longer exists.
            WaitFor([&] { return !IsWindow(owner_); }, timeoutSeconds, "owner gone");
        } else {
            // An unknown verb makes main stop the script with exit code 2.
            return false;
        }
        return true;
    }

private:
    // Waits for the event while serving calls on its own window.
    template <class Test>
    void WaitFor(Test happened, int timeoutSeconds, const std::string& what)
    {
        // main never passes a timeout below 1 second, so each wait lasts at least one second
        // unless the event comes first.
        int64_t deadline = NowMilliseconds() + int64_t{timeoutSeconds} * 1000;
        // The event is tested before the deadline, so an event that has already happened prints
        // "seen" at once.
        while (!happened()) {
            if (NowMilliseconds() >= deadline) {
                Print("timeout " + what);
                return;
            }
            // Between tests, the calls made on this window are served, so the main program is
            // answered while the wait goes on.
            layer::ServeWindowCalls(20);
        }
        Print("seen " + what);
    }

    HWND own_;
    HWND owner_;
};

std::vector<std::string> ScriptLines()
{
    std::vector<std::string> lines;
    const char* path = std::getenv("LEDGORA_PURSEFEED_SCRIPT");
    // With no script set, the program announces itself with the default hello and then waits until
    // the main window is gone.
    if (!path || !*path) return {"hello", "wait-owner-gone"};
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // A trailing CR is cut so that scripts with CRLF line ends read the same; blank lines and
        // lines starting with '#' are skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string arguments;
    std::optional<uint32_t> owner;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        arguments += (i > 1 ? " " : "") + arg;
        // Only the last /H counts: a later unreadable /H discards an earlier good one.
        if (arg.rfind("/H", 0) == 0) owner = ParseHandleText(arg.substr(2));
    }
    // The arguments are printed before they are checked, so a failing start still shows what it
    // was given.
    Print("args " + arguments);
    if (!owner) {
        std::fprintf(stderr, "pursefeed: no window handle after /H (8 hex digits, lowest byte first)\n");
        return 2;
    }
    int timeoutSeconds = 60;
    // A value that is zero, negative or not a number becomes 1 second.
    if (const char* text = std::getenv("LEDGORA_PURSEFEED_TIMEOUT"))
        timeoutSeconds = std::max(1, std::atoi(text));

    layer::WindowRequest request;
    request.className = "Pursefeed";
    request.text = "Pursefeed";
    request.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND own = layer::CreateLayerWindow(request);
    // A window without a slot in the layer counts as a failure too.
    if (!own || layer::OwnSlot() == 0) {
        std::fprintf(stderr, "pursefeed: cannot open a window\n");
        return 2;
    }
    Print("window " + std::to_string(own.value));
    Print("owner " + std::to_string(*owner));
    Peer peer(own, HWND(*owner));
    // The peer receives this window's events and message boxes from here on, and is removed before
    // main returns and the peer goes away.
    layer::InstallWindowHost(&peer);
    for (const std::string& line : ScriptLines()) {
        // The first unreadable line ends the run with 2, and no later line is run.
        if (!peer.Run(line, timeoutSeconds)) {
            std::fprintf(stderr, "pursefeed: cannot read the script line \"%s\"\n", line.c_str());
            return 2;
        }
    }
    layer::InstallWindowHost(nullptr);
    Print("end");
    return 0;
}
