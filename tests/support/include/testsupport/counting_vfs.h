// What a piece of code costs the stores in read transactions: SQLite looks
// for a store's journal each time it takes the read lock, so counting those
// looks counts the transactions. While a CountingVfs lives, SQLite's default
// file system is a copy of the real one with its existence checks counted,
// so every store opened then uses it. Its own data stays the real one's
// (which its open calls rely on), so the count is kept outside it, for one
// counter at a time.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class CountingVfs {
public:
    CountingVfs()
    {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "testsupport_counting_vfs";
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            names_.emplace_back(name);
            return base_->xAccess(base_, name, flags, out);
        };
        names_.clear();
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountingVfs()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    // Every look so far.
    long looks() const { return static_cast<long>(names_.size()); }
    // The looks so far for the journal of the store in `file`.
    long journalLooks(std::string_view file) const
    {
        const std::string journal = std::string(file) + "-journal";
        long count = 0;
        for (const std::string& name : names_) count += name == journal;
        return count;
    }

private:
    static inline sqlite3_vfs* base_ = nullptr;
    static inline std::vector<std::string> names_;
    sqlite3_vfs vfs_{};
};

}  // namespace testsupport
