// Any statement text through the translation the database object makes
// before SQLite sees it. Refused only for an odd binary literal or a
// parameter; else every "?" of the result is one the input had or a binary
// literal's, the literals' bytes come back in order where their "?" stand,
// nothing else changes (names with double-byte characters or a "]" aside,
// which become double-quoted), and a second translation changes nothing.
// SQLite itself, preparing the result, finds one plain "?" parameter per
// value the object binds and no other, so a value never lands on a
// parameter the text brought along.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <fuzzsupport/fuzz_support.h>

#include "tablewarden_private.h"

using fuzzsupport::Check;

namespace {

constexpr std::string_view kVersion = "@@VERSION";
constexpr std::string_view kVersionQuery = "('SQLite ' || sqlite_version())";

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The result with each "?" back as the literal of its value ("0x" and
// upper-case digits) and the version query back as "@@VERSION".
std::string Untranslated(const tablewarden::TranslatedStatement& translated)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    size_t blob = 0;
    for (size_t at = 0; at < translated.sql.size(); ++at) {
        if (translated.sql.compare(at, kVersionQuery.size(), kVersionQuery) == 0) {
            text += kVersion;
            at += kVersionQuery.size() - 1;
        } else if (translated.sql[at] == '?' && blob < translated.blobs.size()) {
            text += "0x";
            for (unsigned char byte : translated.blobs[blob]) {
                text += kDigits[byte >> 4];
                text += kDigits[byte & 15];
            }
            ++blob;
        } else {
            text += translated.sql[at];
        }
    }
    return text;
}

sqlite3* Database()
{
    static sqlite3* database = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        sqlite3_exec(opened, "CREATE TABLE ITMT (a, b); CREATE TABLE SWKT (a, b)", nullptr, nullptr, nullptr);
        return opened;
    }();
    return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string sql(fuzzsupport::Bytes(data, size));
    auto translated = tablewarden::TranslateStatement(sql);
    if (!translated) {
        Check(Upper(sql).find("0X") != std::string::npos || sql.find_first_of("?:#@$") != std::string::npos,
              "only a binary literal or a parameter is refused");
        return 0;
    }
    auto questions = [](const std::string& text) { return std::count(text.begin(), text.end(), '?'); };
    Check(questions(translated->sql) == questions(sql) + static_cast<long>(translated->blobs.size()),
          "every new \"?\" stands for one value");
    bool rewritesNames =
        sql.find('[') != std::string::npos ||
        std::any_of(sql.begin(), sql.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (questions(sql) == 0 && !rewritesNames && Upper(sql).find(kVersion) == std::string::npos &&
        sql.find(kVersionQuery) == std::string::npos)
        Check(Upper(Untranslated(*translated)) == Upper(sql),
              "the values are the literals' bytes in order and nothing else changes");

    // (The "?" of a value would be refused as a parameter of the statement's own.)
    if (translated->blobs.empty()) {
        auto again = tablewarden::TranslateStatement(translated->sql);
        Check(again && again->blobs.empty() && again->sql == translated->sql,
              "a second translation changes nothing");
    }

    // Prepared as the store prepares it: SQLite compiles the first statement
    // only, and a value whose "?" lies behind it fails to bind.
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const std::string& text = translated->sql;
    if (sqlite3_prepare_v2(Database(), text.data(), static_cast<int>(text.size()), &statement, &tail) ==
            SQLITE_OK &&
        statement != nullptr) {
        int parameters = sqlite3_bind_parameter_count(statement);
        bool plain = true;
        for (int index = 1; index <= parameters; ++index)
            plain = plain && sqlite3_bind_parameter_name(statement, index) == nullptr;
        sqlite3_finalize(statement);
        bool questionBehind = std::find(tail, text.data() + text.size(), '?') != text.data() + text.size();
        Check(plain && parameters <= static_cast<int>(translated->blobs.size()) &&
                  (questionBehind || parameters == static_cast<int>(translated->blobs.size())),
              "SQLite finds one plain parameter per bound value and no other");
    }
    return 0;
}
