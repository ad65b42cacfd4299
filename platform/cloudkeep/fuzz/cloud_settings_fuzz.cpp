// The cloud component's settings file from any bytes, and a save of an
// account id from any bytes (the user types it) beside a task record. The
// input is the id, a NUL, then the file. What a file gives reads the same
// once saved; a save of a new id is refused, leaving the file as it was, or
// reads back exactly, the values beside it unchanged.
#include <strings.h>

#include <filesystem>
#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <testsupport/text.h>

#include "cloudkeep_private.h"

using cloudkeep::KivoSettings;
using fuzzsupport::Check;

namespace {

bool operator==(const KivoSettings& a, const KivoSettings& b)
{
    return a.accountId == b.accountId && a.firstOption == b.firstOption && a.secondOption == b.secondOption &&
           a.confirmed == b.confirmed && a.loginRequest == b.loginRequest && a.tasks == b.tasks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path file = fuzzsupport::Scratch().data() / "kivo" / "Cloudkeep.dat";
    static const std::string path = testsupport::ZForm(file);
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 2);
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFileBytes(file, pieces[1]);

    std::optional<KivoSettings> read = cloudkeep::ReadKivoSettings(path);
    Check(read.has_value(), "a readable file gives settings");
    Check(cloudkeep::WriteKivoSettings(path, *read), "what a file gave is saved");
    std::optional<KivoSettings> again = cloudkeep::ReadKivoSettings(path);
    Check(again && *again == *read, "what a file gave reads the same once saved");

    KivoSettings changed = *read;
    changed.accountId = pieces[0];
    // The file's names match without regard to case, the program's codes are
    // upper case: a read "h160" would shadow the record saved here.
    std::erase_if(changed.tasks,
                  [](const auto& task) { return strcasecmp(task.first.c_str(), "H160") == 0; });
    changed.tasks["H160"] = {static_cast<int64_t>(size) - 7, -static_cast<int64_t>(pieces[0].size())};
    bool saved = cloudkeep::WriteKivoSettings(path, changed);
    std::optional<KivoSettings> after = cloudkeep::ReadKivoSettings(path);
    Check(after.has_value(), "the file stays readable");
    Check(*after == (saved ? changed : *read), "a save reads back exactly or leaves the file as it was");
    return 0;
}
