// The emulated current folder moved to a test's folder for one scope.
#pragma once

#include <string>

#include <win32/path_map.h>

namespace linktest {

class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& windowsFolder) : previous_(layer::CurrentDirectory())
    {
        layer::SetCurrentDirectory(windowsFolder);
    }
    ~ScopedCurrentFolder() { layer::SetCurrentDirectory(previous_); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string previous_;
};

}  // namespace linktest
