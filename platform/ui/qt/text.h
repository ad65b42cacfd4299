// Text at the edge between the program (CP932) and Qt (UTF-16).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace ui::qt {

// Bytes that are no CP932 character show as U+FFFD.
QString FromCp932(std::string_view text);
// Nothing when the text holds a character CP932 lacks.
std::optional<std::string> ToCp932(const QString& text);
// The text as it reads on screen: "&X" marks X, "&&" is one ampersand.
QString WithoutMnemonic(const QString& text);

}  // namespace ui::qt
