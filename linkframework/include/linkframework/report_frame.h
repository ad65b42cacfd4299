// Pieces of the REPORT > SYSTEM > BASIC > DATA frame that every link
// component writes the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include <linkframework/xml_writer.h>

class ClIndicator;

// The first line of every import file, with its CR LF.
inline constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";

// The whole import file at `path`: the declaration, REPORT at depth 0 and,
// inside it, what `sections` writes; `afterStart` (when given) runs once
// REPORT is open. The REPORT end tag is written whatever `sections` answered,
// and the file replaces the previous one only when every line was written
// and `sections` answered 1 (the writer's staging). 1 when the file now
// stands at `path`, else 0 with the previous file untouched.
int WriteReportDocument(const char* path, const std::function<int(ClXmlWriter&)>& sections,
                        const std::function<void()>& afterStart = {});

// The import file as the components with a progress window write it:
// WriteReportDocument with `sections` written in turn, stopping at the first
// that answers 0; the window is pulsed once REPORT is open and after each
// section.
int WriteReportSections(const char* path, ClIndicator* progress,
                        std::initializer_list<std::function<int(ClXmlWriter&)>> sections);

// The values of a SYSTEM section: the business code, the function id and
// the program that wrote the file.
struct StSystemValues {
    const char* prefix;
    int functionId;
};

// The SYSTEM section at depth 1 with its children at depth 2: GYOUMUPREFIX,
// VERSION "1", FUNCTIONID, CONNECTEDPROGRAMVER (string resource 1),
// PROGRAMNAME and PROGRAMVER (from SUPPORT.INF in the current folder, each at
// most 255 bytes; "ルネカ２５ MAX" and "25.00.0X" when empty). `afterChild`,
// when given, runs after each child. 1, or 0 at the first failed write.
int WriteSystemSection(ClXmlWriter& writer, const StSystemValues& values,
                       const std::function<void()>& afterChild = {});
// The same with the progress window pulsed after each child and, once the
// section is whole, its main bar stepped from `from` to `to`.
int WriteSystemSection(ClXmlWriter& writer, const StSystemValues& values, ClIndicator* progress, int32_t from,
                       int32_t to);

// The children every BASIC section opens with, at depth 2: KOMONSAKINAME
// (the company name in full width, at most `nameLimit` bytes),
// JIGYOUNENDOFROM and JIGYOUNENDOTO (the fiscal year's first and last day,
// yyyymmdd in decimal). `afterChild`, when given, runs after each. 1, or 0 at
// the first failed write.
int WriteBasicCompanyAndYear(ClXmlWriter& writer, const char* companyName, int32_t firstDay, int32_t lastDay,
                             size_t nameLimit, const std::function<void()>& afterChild = {});

// A name in full-width characters (LCMapStringA, LCMAP_FULLWIDTH), cut to at
// most `maxBytes` bytes without splitting a double-byte character.
std::string FullWidthName(const char* name, size_t maxBytes);

// `text` cut to at most `maxBytes` bytes without splitting a double-byte
// character.
std::string CutOnCharacter(const char* text, size_t maxBytes);
