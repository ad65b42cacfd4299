// Many programs writing at once: the framework's test helper started as
// separate processes that all wait at a gate the test opens, and the import
// file each of them writes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace linktest {

// The file the helper's "write TARGET TAG LINES" commits: a declaration, an
// EXPORT element naming its writer and LINES elements "TAB<LINE>TAG n</LINE>",
// every line ended by CR LF.
inline std::string ExportText(const std::string& tag, int lines)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<EXPORT Writer=\"" + tag + "\">\r\n";
    for (int n = 0; n < lines; ++n) text += "\t<LINE>" + tag + " " + std::to_string(n) + "</LINE>\r\n";
    return text + "</EXPORT>\r\n";
}

// A file the test holds an exclusive lock on; helpers wait for a shared lock
// on it, so closing it lets all of them go at once.
class Gate {
public:
    explicit Gate(std::filesystem::path path) : path_(std::move(path))
    {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Open()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// One helper process; its standard output is read line by line.
class Helper {
public:
    explicit Helper(const std::vector<std::string>& arguments)
    {
        std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "linkframework_test_helper")
                .string();
        std::vector<char*> argv{program.data()};
        std::vector<std::string> copies(arguments);
        for (auto& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
    }
    ~Helper() { Finish(); }
    Helper(Helper&& other) noexcept : pid_(other.pid_), output_(other.output_)
    {
        other.pid_ = -1;
        other.output_ = nullptr;
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // The next line it printed, without its LF; empty at the end.
    std::string ReadLine()
    {
        std::string line;
        for (int c; output_ != nullptr && (c = std::fgetc(output_)) != EOF && c != '\n';)
            line += static_cast<char>(c);
        return line;
    }

    // Waits for its end; its exit status, -1 when it did not exit.
    int Finish()
    {
        if (output_ != nullptr) std::fclose(output_);
        output_ = nullptr;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

// Starts one helper per command ("write ..." or "save ..." without the
// gate), each waiting at a gate at `gateFile` once it is ready, lets them all
// go at once and expects `answer` and exit status 0 from each.
inline void RunAtOnce(const std::filesystem::path& gateFile,
                      const std::vector<std::vector<std::string>>& commands, const std::string& answer)
{
    Gate gate(gateFile);
    std::vector<Helper> helpers;
    for (auto command : commands) {
        command.insert(command.begin() + 1, gateFile.string());
        helpers.emplace_back(command);
        EXPECT_EQ(helpers.back().ReadLine(), "ready");
    }
    gate.Open();
    for (size_t i = 0; i < helpers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(helpers[i].ReadLine(), answer);
        EXPECT_EQ(helpers[i].Finish(), 0);
    }
}

}  // namespace linktest
