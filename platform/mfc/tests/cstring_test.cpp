// CString: byte semantics, searches that never match at a trail byte, the
// formatter behind Format, the string table behind LoadString, and the
// buffer protocol.
#include <mfc/cstring.h>
#include <mfc/resources.h>

#include <gtest/gtest.h>

#include <cstring>

// Lengths and offsets count bytes, so GetAt(3) reads the trail byte of 表 as a backslash, and
// Mid(2, 2) takes both of its bytes. Out-of-range indexes clamp: GetAt answers '\0', Left(-1) is
// empty and Mid(-3, 2) starts at 0.
TEST(CStringBasics, CountsBytesAndSlicesByBytes)
{
    CString text("ab表c");  // 61 62 95 5C 63
    EXPECT_EQ(text.GetLength(), 5);
    EXPECT_EQ(text.GetAt(3), '\\');
    EXPECT_EQ(text.GetAt(5), '\0');
    EXPECT_EQ(text.GetAt(-1), '\0');
    EXPECT_EQ(text.Left(2), "ab");
    EXPECT_EQ(text.Left(99), "ab表c");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Mid(2), "表c");
    EXPECT_EQ(text.Mid(2, 2), "表");
    EXPECT_EQ(text.Mid(9), "");
    EXPECT_EQ(text.Mid(-3, 2), "ab");
    EXPECT_EQ(text.Right(3), "表c");
    EXPECT_EQ(text.Right(9), "ab表c");

    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString('-', 3), "---");
    CString emptied("x");
    emptied.Empty();
    EXPECT_TRUE(emptied.IsEmpty());
}

TEST(CStringBasics, ConcatenatesAndCompares)
{
    CString folder("C:\\out");
    CString path = folder + "\\" + CString("a.xml");
    EXPECT_EQ(path, "C:\\out\\a.xml");
    EXPECT_EQ("x" + CString("y") + 'z', "xyz");
    path += '!';
    path += CString("?");
    path += static_cast<const char*>(nullptr);
    EXPECT_STREQ(static_cast<const char*>(path), "C:\\out\\a.xml!?");
    EXPECT_TRUE(CString("a") != CString("b"));
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("a" == CString("a"));

    CString self("ab");
    // The source points inside the target's own buffer. The result "b" shows those bytes are read
    // before the old text is replaced.
    self = self.GetString() + 1;  // assigning from its own bytes
    EXPECT_EQ(self, "b");
}

TEST(CStringFind, NeverMatchesAtATrailByte)
{
    struct Case {
        const char* text;
        const char* sub;
        int start;
        int expected;
        const char* why;
    };
    // Starts are byte offsets, and a match counts only where a character begins. For example, a
    // start of 1 inside ソ moves on to フ at 2.
    for (Case c : {
             Case{"表\\x", "\\", 0, 2, "the trail 5C of 表 (95 5C) is not a backslash"},
             Case{"メ@", "　", 0, -1, "81 40 at the trail byte of メ (83 81) is not a full-width blank"},
             Case{"メ　", "　", 0, 2, "the real full-width blank"},
             Case{"a\\b\\c", "\\", 2, 3, "start after the first match"},
             Case{"a\\b\\c", "\\", -4, 1, "negative start counts as 0"},
             Case{"abc", "c", 4, -1, "start beyond the text"},
             Case{"abc", "", 1, 1, "empty text matches at the start"},
             Case{"abcabc", "bc", 2, 4, "text search from a start"},
             Case{"ソフ", "\\", 0, -1, "ソ is 83 5C"},
             Case{"ソフ", "フ", 1, 2, "a start inside ソ finds the next character"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected);
    }
}

TEST(CStringFind, CharacterSearchesSkipTrailBytes)
{
    // Find('\\', 3) starts at the lead byte 95 and skips its trail 5C, so the next match is at 5.
    // ReverseFind also answers 5, because the 5C at 7 is the trail byte of ソ.
    CString path("C:\\表\\ソ");  // 43 3A 5C 95 5C 5C 83 5C
    EXPECT_EQ(path.GetLength(), 8);
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(CString("表").ReverseFind('\\'), -1);
    EXPECT_EQ(CString("abc").ReverseFind('x'), -1);
    // A lead byte searched as a char is not the double-byte character.
    EXPECT_EQ(CString("メ").Find('\x83'), -1);
}

TEST(CStringFormat, UsesTheLayerFormatter)
{
    CString code("12");
    CString text;
    // This formatter pads %06s with zeros and takes a CString as its text. 0.25 at one decimal is
    // a half and rounds up to 0.3.
    text.Format("%06s|%ld|%.1f", code, int32_t{-7}, 0.25);
    EXPECT_EQ(text, "000012|-7|0.3");
    // The text passed is the same object being formatted, yet its old value is the one inserted.
    text.Format("<%s>", text);  // its own text as an argument
    EXPECT_EQ(text, "<000012|-7|0.3>");
    // The %n directive leaves the result empty.
    text.Format("%n", nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringLoadString, ReadsTheRegisteredTable)
{
    const layer::StringResource table[] = {{1, "25.00.00"}, {57, "集計中"}};
    // The table counts only while the registration object lives.
    layer::StringTableRegistration registration(table);
    CString text("unchanged");
    EXPECT_TRUE(text.LoadString(1));
    EXPECT_EQ(text, "25.00.00");
    EXPECT_TRUE(text.LoadString(57));
    EXPECT_EQ(text, "集計中");
    // An unknown id fails and leaves the text as it was.
    EXPECT_FALSE(text.LoadString(2));
    EXPECT_EQ(text, "集計中");
}

TEST(CStringBuffer, ReleaseTakesTheWrittenText)
{
    CString text("old");
    // GetBuffer keeps the old text and gives room for 260 bytes plus a NUL at index 260, which is
    // what the memset and terminator fill.
    char* buffer = text.GetBuffer(260);
    EXPECT_STREQ(buffer, "old");
    std::memset(buffer, 'x', 260);  // every byte the caller may write
    buffer[260] = '\0';
    std::strcpy(buffer, "C:\\work");
    // Without a length, the length runs up to the first NUL: 7 bytes.
    text.ReleaseBuffer();
    EXPECT_EQ(text, "C:\\work");
    EXPECT_EQ(text.GetLength(), 7);

    std::strcpy(text.GetBuffer(2), "abcdef");  // asking for less keeps the whole text writable
    // An explicit length of 3 cuts "abcdef" to "abc". A length of 99, past the written text,
    // leaves it at its 3 bytes.
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, "abc");
    text.GetBuffer(0);
    text.ReleaseBuffer(99);
    EXPECT_EQ(text, "abc");
}

TEST(CStringTrim, RemovesAsciiBlanksOnly)
{
    // Only ASCII blanks, tabs, CR and LF are removed. The full-width blanks around 表 stay, leaving
    // 6 bytes.
    CString text(" \t a b \r\n");
    EXPECT_EQ(text.TrimRight(), " \t a b");
    EXPECT_EQ(text.TrimLeft(), "a b");
    CString fullWidth("　表　");  // 81 40 is not an ASCII blank
    EXPECT_EQ(fullWidth.TrimRight().TrimLeft().GetLength(), 6);
    EXPECT_EQ(CString("   ").TrimRight(), "");
}
