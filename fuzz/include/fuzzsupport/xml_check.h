// An import file read back as a reader of it would: its Shift_JIS bytes in
// UTF-8 (libxml2's own Shift_JIS decoder lacks the extension rows), parsed
// by libxml2. Both steps are checked.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include <fuzzsupport/fuzz_support.h>
#include <win32/sjis.h>

namespace fuzzsupport {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

// The document of the bytes of a file without its declaration.
inline XmlDoc ParseImportFile(std::string_view cp932)
{
    auto utf8 = layer::Cp932ToUtf8(cp932);
    Check(utf8.has_value(), "the file is code page 932 text");
    xmlDoc* doc = xmlReadMemory(utf8->data(), static_cast<int>(utf8->size()), "import.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Check(doc != nullptr, "the file is well-formed XML");
    return XmlDoc(doc);
}

// The text of a node, its entities undone.
inline std::string Content(xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    std::string content = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return content;
}

// The value of an attribute, its entities undone; nullopt-like "" with
// `present` false when it is missing.
inline std::string Attribute(xmlNode* node, const char* name, bool& present)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    present = value != nullptr;
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

}  // namespace fuzzsupport
