// KerumiDef.ini of any bytes: the input is the component's key, NUL, its
// fallback, NUL, then the file. The level agrees with the value the INI
// reader gives for [ProgramLevel] (cut to the 15 bytes the check reads):
// missing when empty, compatible only for the number 1.
#include <filesystem>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <linkframework/program_level.h>
#include <win32/crt.h>
#include <win32/directory.h>
#include <win32/path_map.h>
#include <win32/profile.h>

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder = [] {
        auto tmp = fuzzsupport::Scratch().tmp();
        SetCurrentDirectoryA(layer::ToWindowsPath(tmp).value().c_str());
        return tmp;
    }();
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 3);
    const std::string &key = pieces[0], &fallback = pieces[1];
    testsupport::WriteFileBytes(folder / "KerumiDef.ini", pieces[2]);
    static const std::string path = layer::ToWindowsPath(folder / "KerumiDef.ini").value();

    char value[16] = {};
    GetPrivateProfileStringA("ProgramLevel", key.c_str(), fallback.c_str(), value, sizeof value,
                             path.c_str());
    int32_t number = crt::atoi(value);
    ProgramLevel expected = value[0] == '\0' ? ProgramLevel::Missing
                            : number == 1    ? ProgramLevel::Compatible
                            : number < 1     ? ProgramLevel::FilingProgramTooOld
                                             : ProgramLevel::ComponentTooOld;
    ProgramLevel level = ReadProgramLevel(key.c_str(), fallback.c_str());
    Check(level == expected, "the level follows the value of the key");
    Check((ProgramLevelMessage(level) == nullptr) == (level == ProgramLevel::Compatible),
          "every level but the compatible one has its message");
    return 0;
}
