// Files written under a temporary name beside their final place and renamed
// into place only when all of them are written, so a failed build leaves the
// folder's files as they were.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace demodata::detail {

class StagedFiles {
public:
    StagedFiles() = default;
    // Removes every staged file that Commit did not rename.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The temporary name of `final` ("FINAL.building-PID"), with any leftover
    // of an earlier run removed.
    std::filesystem::path Stage(const std::filesystem::path& final);
    // Renames the files into place in the order they were staged: stage a
    // file that names others (the management database) last, so it never
    // arrives before the files it names.
    void Commit();

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files_;
};

}  // namespace demodata::detail
