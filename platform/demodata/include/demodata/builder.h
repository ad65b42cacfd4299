// Turns a description into the store of a data folder: the management
// database and one database per data set. Everything is written under
// temporary names first and renamed into place only when all of it is
// written, so a failure leaves the folder as it was.
#pragma once

#include <demodata/description.h>

#include <filesystem>
#include <optional>
#include <string>

namespace demodata {

// Throws DescriptionError (a fault of the description found while writing,
// such as a duplicate code) or layer::store::StoreError.
void Build(const Description& description, const std::filesystem::path& dataFolder);

// Reads, parses and builds; on failure returns "FILE:LINE: message" (or
// "FILE: message") and leaves the folder untouched; empty on success.
// `sessionUser`, when given, replaces the description's session user, so one
// description serves demo runs as each of its users; it must be one of them.
std::string BuildFromFile(const std::filesystem::path& descriptionFile,
                          const std::filesystem::path& dataFolder,
                          const std::optional<std::string>& sessionUser = std::nullopt);
std::string BuildFromText(std::string_view utf8Text, const std::string& sourceName,
                          const std::filesystem::path& dataFolder,
                          const std::optional<std::string>& sessionUser = std::nullopt);

// The 16-byte id a data set gets when its description names none: fixed by
// its number, so builds of one description agree.
std::string DefaultDataId(int64_t dataNo);

}  // namespace demodata
