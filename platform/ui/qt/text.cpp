// Text at the edge between the program (CP932) and Qt (UTF-16), through the
// layer's own conversions.
#include "text.h"

#include <win32/sjis.h>

namespace ui::qt {

QString FromCp932(std::string_view text)
{
    std::string utf8 = layer::Cp932ToUtf8Lossy(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> ToCp932(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return layer::Utf8ToCp932(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString WithoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown.append(text[i]);
    }
    return shown;
}

}  // namespace ui::qt
