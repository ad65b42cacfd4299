// The status bar read through its window, as a caller holding only the
// handle reads it: the length first, then the text into a buffer of that
// length and its NUL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <mfc/afx.h>
#include <mfc/bars.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>

namespace bars_test {

namespace {

// The pane's text as read through the window, into exactly the bytes the
// length asks for (the address sanitizer sees a write past them).
std::string ReadPane(HWND bar, int pane)
{
    const LRESULT length = ::SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0) & 0xFFFF;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\x7E');
    const LRESULT copied =
        ::SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text.data()));
    EXPECT_EQ(copied & 0xFFFF, length);
    EXPECT_EQ(text.back(), '\0');
    return std::string(text.data(), static_cast<size_t>(length));
}

TEST(StatusBarWindow, ATextIsReadWithinTheLengthItAnswers)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host;
    layer::WindowRequest request;
    request.className = "Parent";
    CWnd* parent = CWnd::FromHandle(layer::CreateLayerWindow(request));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(parent));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(panes, 2));

    // A text past what the length's low word holds is answered cut, on a
    // character boundary: the double-byte character across the limit goes.
    const std::string longText = std::string(65534, 'a') + "\x8E\x9E" + std::string(10, 'b');
    const std::string texts[] = {"", "SRV01\\LEDGORA", std::string(65535, 'c'), longText};
    const std::string expected[] = {"", "SRV01\\LEDGORA", std::string(65535, 'c'), std::string(65534, 'a')};
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        bar.SetPaneText(1, texts[i].c_str());
        EXPECT_EQ(ReadPane(bar.m_hWnd, 1), expected[i]);
    }
    EXPECT_EQ(::SendMessageA(bar.m_hWnd, SB_GETTEXTLENGTHA, 7, 0), 0) << "no pane 7";
    bar.DestroyWindow();
    ::DestroyWindow(parent->m_hWnd);
}

}  // namespace

}  // namespace bars_test
