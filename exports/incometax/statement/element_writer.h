// The writers' way of laying out elements: one call a line, in order, the
// first failed write ending the block (later calls write nothing), and a
// pulse of the progress window after each line.
#pragma once

#include <string>
#include <string_view>

#include <linkframework/progress_calls.h>
#include <linkframework/xml_writer.h>

namespace incometax::statement {

// Rows of the breakdown lists stand at depth 4 with their values at 5;
// single values of a section at depth 4.
inline constexpr int kSectionDepth = 3;
inline constexpr int kValueDepth = 4;
inline constexpr int kRowValueDepth = 5;

class ElementWriter {
public:
    ElementWriter(ClXmlWriter* writer, ClIndicator* progress) : writer_(writer), progress_(progress) {}

    ElementWriter& Element(const char* name, std::string_view value, int depth = kValueDepth)
    {
        if (ok_) Done(writer_->Element(name, std::string(value).c_str(), depth));
        return *this;
    }
    ElementWriter& Start(const char* name, int depth = kSectionDepth)
    {
        if (ok_) Done(writer_->StartElement(name, depth));
        return *this;
    }
    ElementWriter& End(const char* name, int depth = kSectionDepth)
    {
        if (ok_) Done(writer_->EndElement(name, depth));
        return *this;
    }
    // A row of a list: the row element at depth 4 with COUNT = its number.
    ElementWriter& StartRow(const char* name, int number)
    {
        if (ok_) Done(writer_->StartElement(name, kValueDepth, "COUNT", std::to_string(number).c_str()));
        return *this;
    }
    ElementWriter& EndRow(const char* name) { return End(name, kValueDepth); }

    // 1 while every line was written, else 0. Fail marks a part that
    // cannot be written (a missing line, a choice out of range).
    int Result() const { return ok_ ? 1 : 0; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    ClXmlWriter* Writer() const { return writer_; }

private:
    void Done(int written)
    {
        ok_ = written != 0;
        Pulse(progress_);
    }

    ClXmlWriter* writer_;
    ClIndicator* progress_;
    bool ok_ = true;
};

}  // namespace incometax::statement
