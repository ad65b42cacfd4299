// Making and removing a folder path level by level.
#include <datahelpers/path_helpers.h>

#include <cstring>
#include <string>
#include <vector>

#include <win32/file.h>
#include <win32/security.h>
#include <win32/sjis.h>

namespace {

// The longest level made or accepted: MAX_PATH less one byte for the terminator.
constexpr size_t kLongestLevel = MAX_PATH - 1;
// Read, write, run and delete; no right to change rights or owners.
constexpr DWORD kModifyRights = 0x001301BF;

// Only A to Z fold; bytes above 0x7F compare as they are.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares `length` bytes of `a` with `b`, folding ASCII letters only where a
// character is a single byte; `b` ending early is a difference.
bool EqualNoCase(const std::string& a, const std::string& b, size_t length)
{
    size_t at = 0;
    while (at < length) {
        // Both texts ending at the same point before `length` is equal; only one ending is a
        // difference.
        if (at >= a.size() || at >= b.size()) return at >= a.size() && at >= b.size();
        // A double-byte character in `a` must match `b` byte for byte, so its trail byte is not
        // folded.
        if (layer::SjisCharLength(a, at) == 2) {
            if (a[at] != b[at] || at + 1 >= b.size() || a[at + 1] != b[at + 1]) return false;
            at += 2;
        } else {
            if (FoldAscii(a[at]) != FoldAscii(b[at])) return false;
            ++at;
        }
    }
    return true;
}

// Byte positions of the backslashes of a text, never inside a double-byte
// character.
std::vector<size_t> BackslashesOf(const std::string& text)
{
    std::vector<size_t> found;
    for (size_t at = 0; at < text.size();) {
        size_t length = layer::SjisCharLength(text, at);
        if (length == 1 && text[at] == '\\') found.push_back(at);
        // Stepping by character length skips trail bytes, so a character whose second byte is 0x5C
        // adds no position.
        at += length;
    }
    return found;
}

// A folder path split into its root ("X:\" or "\\srv\share\") and the rest,
// normalised with one trailing backslash.
struct SplitFolder {
    std::string root;
    std::string rest;
};

bool SplitFolderPath(const char* path, SplitFolder& split)
{
    // The work buffer keeps two bytes beyond MAX_PATH for the added backslash and the terminator.
    if (path == nullptr || *path == '\0' || std::strlen(path) > MAX_PATH) return false;
    char work[MAX_PATH + 2] = {};
    std::strcpy(work, path);
    if (!NormalizeFolderPath(work)) return false;
    size_t length = std::strlen(work);
    bool endsInBackslash = work[length - 1] == '\\' && !IsMbcsByteAt(work, static_cast<int>(length - 1));
    // A long path that normalising could not end in a backslash is refused rather than cut.
    if (!endsInBackslash && length > kLongestLevel) return false;
    AppendBackslash(work, sizeof work);
    const char* rest = PathSkipRootA(work);
    // A path without a root, such as a relative one, fails the split.
    if (rest == nullptr) return false;
    char root[MAX_PATH + 2] = {};
    std::strcpy(root, work);
    if (!PathStripToRootA(root)) return false;
    AppendBackslash(root, sizeof root);
    split.root = root;
    split.rest = rest;
    return true;
}

}  // namespace

int CreateFolderPath(const char* path, int grant, int, int)
{
    SplitFolder split;
    if (!SplitFolderPath(path, split)) return 0;
    // Only levels already there move this mark, so a roll-back stops above them and removes just
    // the levels this call made.
    std::string deepestExisting = split.root;
    std::string level;
    for (size_t slash : BackslashesOf(split.rest)) {
        level = split.root + split.rest.substr(0, slash + 1);
        if (level.size() > kLongestLevel) {
            RemoveFolderPath(level.c_str(), deepestExisting.c_str());
            return 0;
        }
        if (PathIsDirectoryA(level.c_str())) {
            deepestExisting = level;
        } else if (!CreateDirectoryA(level.c_str(), nullptr)) {
            RemoveFolderPath(level.c_str(), deepestExisting.c_str());
            return 0;
        } else if (grant == 1) {
            GrantAccess(level.c_str());
        }
    }
    // A path that is only a root makes no level and gets no grant, yet answers 1.
    if (grant == 1 && !level.empty()) GrantAccess(level.c_str());
    return 1;
}

int GrantAccess(const char* path)
{
    if (path == nullptr || *path == '\0') return 0;
    std::string target = path;
    // The size check keeps a lone backslash whole.
    bool finalSeparator = target.size() > 1 && target.back() == '\\' &&
                          !IsMbcsByteAt(target.c_str(), static_cast<int>(target.size() - 1));
    if (finalSeparator) target.pop_back();
    // Authenticated users (S-1-5-11): modify rights, inherited below. The
    // layer accepts the access list and changes nothing.
    SID_IDENTIFIER_AUTHORITY ntAuthority{{0, 0, 0, 0, 0, 5}};
    PSID users = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0, 0,
                                  &users))
        return 0;
    ACL list[8];
    // The SID may be freed after this, as AddAccessAllowedAce copies it into the list.
    bool granted = InitializeAcl(list, sizeof list, ACL_REVISION) &&
                   AddAccessAllowedAce(list, ACL_REVISION, kModifyRights, users);
    FreeSid(users);
    return granted ? 1 : 0;
}

int RemoveFolderPath(const char* path, const char* keep)
{
    SplitFolder split;
    if (!SplitFolderPath(path, split)) return 0;
    SplitFolder kept;
    bool hasKeep = keep != nullptr;
    if (hasKeep) {
        if (!SplitFolderPath(keep, kept)) return 0;
        if (kept.root.size() != split.root.size() || !EqualNoCase(kept.root, split.root, kept.root.size()) ||
            !EqualNoCase(split.rest, kept.rest, kept.rest.size())) {
            return 0;
        }
    }
    // A rest shorter than two bytes holds no level to remove.
    if (split.rest.size() < 2) return 1;
    std::vector<size_t> slashes = BackslashesOf(split.rest);
    for (auto it = slashes.rbegin(); it != slashes.rend(); ++it) {
        std::string part = split.rest.substr(0, *it);
        if (hasKeep && EqualNoCase(part, kept.rest, part.size())) return 1;
        std::string level = split.root + part + "\\";
        if (PathIsDirectoryA(level.c_str())) {
            // A level that cannot be removed, such as one not empty, fails the call and leaves the
            // levels above it.
            if (!RemoveDirectoryA(level.c_str())) return 0;
            if (!hasKeep) return 1;
        }
    }
    return 1;
}
