// A data set's values of any kind and length filled into a packed row record
// through any valid binding table, as the row set fills its caller's record.
// The input is a series of columns: a type byte, a size byte, a gap byte (the
// binding starts that many bytes after the previous one ends), a value kind
// byte (NULL, integer, text, bytes), a length byte and the value's bytes. The
// record is exactly as long as the bindings reach, so a write past it is
// seen; the gaps stay zero, a text keeps its NUL, a NULL leaves its binding
// zero, and the fill is refused exactly when a value does not fit its binding.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>
#include <ledgerheart/store/connection.h>
#include <tablewarden/column_binding.h>

#include "tablewarden_private.h"

using fuzzsupport::Check;
using layer::store::Connection;
using layer::store::Statement;

namespace {

constexpr uint16_t kTypes[] = {kBindInt16, kBindInt32, kBindCurrency, kBindBoolean,
                               kBindUint8, kBindBytes, kBindText};

uint32_t SizeOf(uint16_t type, uint8_t sizeByte)
{
    switch (type) {
        case kBindInt16:
        case kBindBoolean:
            return 2;
        case kBindInt32:
            return 4;
        case kBindCurrency:
            return 8;
        case kBindUint8:
            return 1;
        default:
            return 1 + sizeByte % 40;
    }
}

Connection& Store()
{
    static std::unique_ptr<Connection> connection =
        Connection::Open(fuzzsupport::Scratch().root().path() / "rows.db", layer::store::OpenMode::Create);
    return *connection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    struct Column {
        ColumnBinding binding;
        int kind;
        std::string value;
    };
    std::vector<Column> columns;
    uint32_t end = 0;
    size_t at = 0;
    while (at + 5 <= size && columns.size() < 8) {
        Column column;
        uint16_t type = kTypes[data[at] % 7];
        uint32_t bindingSize = SizeOf(type, data[at + 1]);
        uint32_t offset = end + data[at + 2] % 4;
        column.binding = {static_cast<uint16_t>(offset), type, bindingSize};
        column.kind = data[at + 3] % 4;
        size_t length = std::min<size_t>(data[at + 4] % 48, size - at - 5);
        column.value.assign(reinterpret_cast<const char*>(data + at + 5), length);
        at += 5 + length;
        end = offset + bindingSize;
        columns.push_back(column);
    }
    if (columns.empty()) return 0;

    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    Statement statement(Store(), sql);
    std::vector<ColumnBinding> bindings;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        int index = static_cast<int>(i + 1);
        if (column.kind == 1) {
            int64_t value = 0;
            std::memcpy(&value, (column.value + std::string(8, '\0')).data(), 8);
            statement.Bind(index, value >> (column.value.size() % 64));
        } else if (column.kind == 2) {
            statement.BindText(index, column.value);
        } else if (column.kind == 3) {
            statement.BindBlob(index, column.value);
        }
        bindings.push_back(column.binding);
    }
    Check(layer::BindingsAreValid(bindings, end), "the made bindings are valid");
    Check(statement.Step(), "the values give a row");

    std::unique_ptr<unsigned char[]> row(new unsigned char[end]);
    std::memset(row.get(), 0, end);
    std::string refusal = tablewarden::FillRow(statement, bindings, row.get());

    bool fits = true;
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < columns.size() && fits; ++i) {
        const ColumnBinding& binding = columns[i].binding;
        for (uint32_t gap = previousEnd; gap < binding.offset; ++gap)
            Check(row[gap] == 0, "a byte no binding names stays zero");
        previousEnd = binding.offset + binding.size;
        const unsigned char* field = row.get() + binding.offset;
        if (statement.IsNull(static_cast<int>(i))) {
            for (uint32_t b = 0; b < binding.size; ++b)
                Check(field[b] == 0, "a NULL leaves its binding zero");
            continue;
        }
        if (binding.type == kBindBytes || binding.type == kBindText) {
            std::string value = statement.Blob(static_cast<int>(i));
            size_t room = binding.type == kBindText ? binding.size - 1 : binding.size;
            fits = value.size() <= room;
            if (!fits) break;
            Check(std::memcmp(field, value.data(), value.size()) == 0, "the value's bytes are copied");
            for (size_t b = value.size(); b < binding.size; ++b) Check(field[b] == 0, "the rest stays zero");
            continue;
        }
        int64_t value = statement.Int(static_cast<int>(i));
        if (binding.type == kBindBoolean) value = value != 0 ? -1 : 0;
        int64_t low = binding.type == kBindUint8 ? 0
                      : binding.size == 8        ? INT64_MIN
                                                 : -(int64_t{1} << (8 * binding.size - 1));
        int64_t high = binding.type == kBindUint8 ? 255
                       : binding.size == 8        ? INT64_MAX
                                                  : (int64_t{1} << (8 * binding.size - 1)) - 1;
        fits = value >= low && value <= high;
        if (!fits) break;
        uint64_t stored = 0;
        for (uint32_t b = 0; b < binding.size; ++b) stored |= uint64_t{field[b]} << (8 * b);
        Check(stored == (static_cast<uint64_t>(value) &
                         (binding.size == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * binding.size)) - 1)),
              "an integer is stored little-endian");
    }
    Check(refusal.empty() == fits, "the fill is refused exactly when a value does not fit");
    return 0;
}
