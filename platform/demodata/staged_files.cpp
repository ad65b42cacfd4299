// Staged files of a build: temporary names, cleanup and the final renames.
#include "staged_files.h"

#include <unistd.h>

#include <string>

namespace demodata::detail {

StagedFiles::~StagedFiles()
{
    for (const auto& [temporary, final] : files_) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
}

std::filesystem::path StagedFiles::Stage(const std::filesystem::path& final)
{
    auto temporary = final;
    // Builds in different processes get different temporary names.
    temporary += ".building-" + std::to_string(::getpid());
    // This throwing form fails the build when a leftover cannot be removed, such as a non-empty
    // folder of that name.
    std::filesystem::remove(temporary);
    files_.emplace_back(temporary, final);
    return temporary;
}

void StagedFiles::Commit()
{
    // A rename that throws skips clear(), so the destructor removes every temporary still listed.
    for (const auto& [temporary, final] : files_) std::filesystem::rename(temporary, final);
    files_.clear();
}

}  // namespace demodata::detail
