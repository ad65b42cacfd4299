// Private keys in the settings folder.
#include <win32/private_key.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <win32/layer_folders.h>
#include <win32/module.h>

#include "win32_private.h"

namespace {

// Allows only 1 to 100 ASCII letters, digits, '_' or '-', so the name cannot hold a separator or
// ".." and the key file stays inside the keys folder.
bool IsPlainName(std::string_view name)
{
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// Zero bytes are dropped and more are drawn, so the key never holds a NUL. A failed or empty
// getrandom read gives nullopt.
std::optional<std::string> RandomNonZero(size_t bytes)
{
    std::string key;
    while (key.size() < bytes) {
        unsigned char chunk[64];
        ssize_t got = ::getrandom(chunk, sizeof chunk, 0);
        if (got <= 0) return std::nullopt;
        for (ssize_t i = 0; i < got && key.size() < bytes; ++i)
            if (chunk[i] != 0) key.push_back(static_cast<char>(chunk[i]));
    }
    return key;
}

}  // namespace

namespace layer {

std::optional<std::string> PrivateKey(std::string_view name, size_t bytes)
{
    if (!IsPlainName(name) || bytes == 0) {
        std::fprintf(stderr, "%s: a private key needs a plain name\n", layer::ProgramName());
        return std::nullopt;
    }
    std::filesystem::path folder = MadeSettingsFolder() / "keys";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    std::filesystem::path file = folder / (std::string(name) + ".key");
    // A stored key is reused only when it has exactly `bytes` bytes and no NUL. Otherwise, for
    // example after `bytes` changes from 16 to 32, a new key replaces it.
    if (auto existing = detail::ReadWholeFile(file);
        existing && existing->size() == bytes && existing->find('\0') == std::string::npos)
        return existing;
    auto made = RandomNonZero(bytes);
    if (!made || detail::ReplaceFileContents(file, *made, 0600) != 0) {
        std::fprintf(stderr, "%s: the private key %s cannot be kept in %s\n", layer::ProgramName(),
                     std::string(name).c_str(), folder.c_str());
        return std::nullopt;
    }
    return made;
}

}  // namespace layer
