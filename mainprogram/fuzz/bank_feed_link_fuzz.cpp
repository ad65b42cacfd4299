// The bank-statement program's WM_COPYDATA requests with any bytes and any
// length, one after another on one link, as the main frame hands them on
// (dwData 11 to 14, 14 with the selected data set's id). Each request
// in the input is one byte for dwData, one for the length, then that many
// bytes; a length byte of 255 sends no data at all. The handlers read no byte
// past the data (the bytes lie in a block of exactly that size); a request
// that needs the record and has less than its 56 bytes is refused with -1003
// and changes nothing; otherwise the state and peer window follow the record,
// a declined result (code 2) shows its one message, and a show-journal
// request, which finds no database in this process, shows its one message
// that the row was not found.
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fuzzsupport/fuzz_support.h>

#include <win32/window_host.h>

#include "bank_feed_link.h"

using fuzzsupport::Check;

namespace {

// Counts the message boxes instead of printing each.
struct QuietHost : layer::WindowHost {
    void WindowChanged(const layer::WindowEvent&) override {}
    int MessageBox(HWND, std::string_view, std::string_view, UINT) override
    {
        ++shown;
        return IDOK;
    }
    int shown = 0;
};

int32_t Int32At(const unsigned char* bytes, size_t at)
{
    return static_cast<int32_t>(uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 |
                                uint32_t{bytes[at + 2]} << 16 | uint32_t{bytes[at + 3]} << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietHost host;
    static const bool installed = (layer::InstallWindowHost(&host), true);
    (void)installed;
    BankFeedLink link;
    size_t at = 0;
    while (at + 2 <= size) {
        uint32_t kind = 11 + data[at] % 4;
        size_t length = data[at + 1];
        at += 2;
        bool withData = length != 255;
        if (!withData) length = 0;
        length = std::min(length, size - at);
        // Exactly `length` bytes on the heap, so that a read past them is seen.
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[length]);
        if (length != 0) std::memcpy(bytes.get(), data + at, length);
        at += length;
        COPYDATASTRUCT request{kind, static_cast<DWORD>(length), withData ? bytes.get() : nullptr};

        int stateBefore = link.GetState();
        HWND peerBefore = link.GetPeerWindow();
        bool whole = withData && length >= sizeof(StBANKFEEDEVENTDATA);
        if (kind == kBankFeedHello) {
            int32_t result = link.OnHello(&request);
            if (!whole) {
                Check(result == -1003 && link.GetState() == stateBefore &&
                          link.GetPeerWindow().value == peerBefore.value,
                      "a hello without its whole record is refused and changes nothing");
                continue;
            }
            int32_t window = Int32At(bytes.get(), 48);
            Check(link.GetPeerWindow().value == static_cast<uint32_t>(window),
                  "the hello names the peer window");
            Check(window == 0 ? result == -1000 && link.GetState() == stateBefore
                              : result == 0 && link.GetState() == 2,
                  "a hello with a window is taken, one without is refused");
        } else if (kind == kBankFeedResult) {
            int shownBefore = host.shown;
            int32_t result = link.OnResult(&request);
            if (!whole) {
                Check(result == -1003 && link.GetState() == stateBefore &&
                          link.GetPeerWindow().value == peerBefore.value && host.shown == shownBefore,
                      "a result without its whole record is refused and changes nothing");
                continue;
            }
            int32_t code = Int32At(bytes.get(), 52);
            Check(link.GetState() == 3 && link.GetPeerWindow().value == peerBefore.value,
                  "a result sets state 3");
            Check(result == (code == 1   ? -5100
                             : code == 2 ? -21102
                                         : -1000),
                  "the result's code is answered");
            Check(host.shown - shownBefore == (code == 2 ? 1 : 0),
                  "a declined result shows its message once");
        } else if (kind == kBankFeedShowJournal) {
            static const unsigned char dataId[16] = {0x15};
            int shownBefore = host.shown;
            int32_t result = link.OnShowJournal(&request, dataId);
            Check(link.GetState() == stateBefore && link.GetPeerWindow().value == peerBefore.value,
                  "a show-journal request leaves the state alone");
            Check(whole ? result == 0 && host.shown == shownBefore + 1
                        : result == -1003 && host.shown == shownBefore,
                  "a show-journal request without its whole record is refused, else it answers 0");
        } else if (kind == kBankFeedReset) {
            Check(link.OnReset(&request) == 0 && link.GetState() == 4 && link.GetPeerWindow().value == 0,
                  "a reset forgets the peer window, whatever its data");
        }
    }
    return 0;
}
