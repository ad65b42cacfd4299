// The service-pack text of Support.inf: the part between the two markers,
// byte for byte, found only where characters start; the file read up to its
// first 65,535 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <folderwarden/file_mgr.h>
#include <testsupport/temp_env.h>
#include <win32/module.h>

#include "service_pack_text.h"

namespace {

// Narrow literals are Shift_JIS here.
const std::string kMark = "ｻｰﾋﾞｽﾊﾟｯｸ";
const std::string kSerial = "[=製品ｼﾘｱﾙNo=]";

}  // namespace

TEST(ServicePackText, KeepsWhatStandsBetweenTheMarkers)
{
    struct Case {
        std::string info;
        std::string text;
    };
    const Case cases[] = {
        {"[=製品ﾊﾞｰｼﾞｮﾝ=]25.00.00 " + kMark + "2\r\n(2025/10)" + kSerial + "LG25",
         "サービスパック 2\r\n(2025/10)"},
        {kMark + kSerial, "サービスパック "},
        {"25.00.00 " + kMark + "2", ""},    // no serial mark
        {"25.00.00 " + kSerial + "X", ""},  // no service-pack mark
        {kSerial + "X" + kMark + "2", ""},  // the serial mark first
        {"", ""},
        // 0x81 0xBB is one double-byte character: its trail byte is no "ｻ".
        {"\x81\xBB" + kMark.substr(1) + "2" + kSerial, ""},
        // ... and a real mark after it still counts.
        {"\x81\xBB" + kMark.substr(1) + "1" + kMark + "2" + kSerial, "サービスパック 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(ServicePackText(c.info), c.text);
    }
}

TEST(ServicePackText, ReadsTheFirst65535BytesOfSupportInf)
{
    testsupport::LedgoraEnv env;
    std::filesystem::path program = env.root() / "program";
    std::filesystem::create_directories(program / "support");
    layer::SetProgramFolderForTests(program);
    ClFileMgr::Release();
    EXPECT_EQ(ReadSupportInfo(), "");  // no file

    // The serial mark ends exactly at byte 65,535, then one byte later.
    for (size_t shift : {size_t{0}, size_t{1}}) {
        std::string info = kMark + "2";
        info += std::string(65535 - info.size() - kSerial.size() + shift, 'x') + kSerial;
        info += std::string(70000 - info.size(), 'y');
        testsupport::WriteFileBytes(program / "support" / "Support.inf", info);
        std::string read = ReadSupportInfo();
        EXPECT_EQ(read, info.substr(0, 65535));
        EXPECT_EQ(ServicePackText(read).empty(), shift == 1);
    }
    layer::SetProgramFolderForTests({});
    ClFileMgr::Release();
}
