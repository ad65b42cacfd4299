// How a table family declares its columns once: the column list drives the
// CREATE, INSERT and SELECT text and the binding of a row struct, so a
// column is named in exactly one place.
#pragma once

#include <ledgerheart/store/connection.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace layer::store {

// Integer: int64_t member. Text: ASCII identifiers bound as TEXT. Bytes:
// Shift_JIS texts, ids and records bound as BLOB, kept byte for byte.
enum class ColumnType { Integer, Text, Bytes };

template <class Row>
struct Column {
    const char* name;
    ColumnType type;
    int64_t Row::*integer;
    std::string Row::*text;
    const char* constraint;
    // Chosen by the factory for the column's type, so a row type without
    // text members never instantiates text access.
    void (*bind)(Statement&, int, const Row&, const Column&);
    void (*read)(const Statement&, int, Row&, const Column&);
};

template <class Row>
Column<Row> IntegerColumn(const char* name, int64_t Row::*member, const char* constraint = "NOT NULL")
{
    return {name,
            ColumnType::Integer,
            member,
            nullptr,
            constraint,
            [](Statement& s, int i, const Row& r, const Column<Row>& c) { s.Bind(i, r.*c.integer); },
            [](const Statement& s, int i, Row& r, const Column<Row>& c) { r.*c.integer = s.Int(i); }};
}

template <class Row>
Column<Row> TextColumn(const char* name, std::string Row::*member, const char* constraint = "NOT NULL")
{
    return {name,
            ColumnType::Text,
            nullptr,
            member,
            constraint,
            [](Statement& s, int i, const Row& r, const Column<Row>& c) { s.BindText(i, r.*c.text); },
            [](const Statement& s, int i, Row& r, const Column<Row>& c) { r.*c.text = s.Text(i); }};
}

template <class Row>
Column<Row> BytesColumn(const char* name, std::string Row::*member, const char* constraint = "NOT NULL")
{
    return {name,
            ColumnType::Bytes,
            nullptr,
            member,
            constraint,
            [](Statement& s, int i, const Row& r, const Column<Row>& c) { s.BindBlob(i, r.*c.text); },
            [](const Statement& s, int i, Row& r, const Column<Row>& c) { r.*c.text = s.Blob(i); }};
}

struct Index {
    const char* name;
    const char* columns;  // "dr_code, month_idx"
    bool unique = false;
};

template <class Row>
struct Table {
    const char* name;
    std::vector<Column<Row>> columns;
    const char* tableConstraint;  // e.g. "PRIMARY KEY (code)"
    std::vector<Index> indexes;

    std::string ColumnList() const
    {
        std::string list;
        for (const auto& column : columns) list += (list.empty() ? "" : ", ") + std::string(column.name);
        return list;
    }
    std::string CreateSql() const
    {
        std::string sql = std::string("CREATE TABLE ") + name + " (";
        for (size_t i = 0; i < columns.size(); ++i) {
            static const char* const types[] = {"INTEGER", "TEXT", "BLOB"};
            sql += (i ? ", " : "") + std::string(columns[i].name) + " " +
                   types[static_cast<int>(columns[i].type)] + " " + columns[i].constraint;
        }
        if (*tableConstraint) sql += std::string(", ") + tableConstraint;
        return sql + ")";
    }
    std::string InsertSql() const
    {
        std::string marks;
        for (size_t i = 0; i < columns.size(); ++i) marks += i ? ", ?" : "?";
        return std::string("INSERT INTO ") + name + " (" + ColumnList() + ") VALUES (" + marks + ")";
    }
    std::string SelectSql(std::string_view tail) const
    {
        return "SELECT " + ColumnList() + " FROM " + name + " " + std::string(tail);
    }
    void BindRow(Statement& statement, const Row& row) const
    {
        int index = 1;
        for (const auto& column : columns) column.bind(statement, index++, row, column);
    }
    Row ReadRow(const Statement& statement) const
    {
        Row row{};
        int index = 0;
        for (const auto& column : columns) column.read(statement, index++, row, column);
        return row;
    }
    void Create(Connection& connection) const
    {
        connection.Execute(CreateSql());
        CreateIndexes(connection);
    }
    // Bulk loads drop the indexes first and build them once at the end; a
    // schema upgrade adds those a store of an earlier version lacks.
    void CreateIndexes(Connection& connection, bool onlyMissing = false) const
    {
        for (const Index& index : indexes)
            connection.Execute(std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                               (onlyMissing ? "IF NOT EXISTS " : "") + index.name + " ON " + name + " (" +
                               index.columns + ")");
    }
    void DropIndexes(Connection& connection) const
    {
        for (const Index& index : indexes) connection.Execute(std::string("DROP INDEX ") + index.name);
    }
    void Insert(Connection& connection, const Row& row) const
    {
        Statement& statement = connection.Cached(InsertSql());
        BindRow(statement, row);
        statement.Run();
    }
};

// A value bound as a BLOB in a Select tail.
struct AsBytes {
    std::string_view bytes;
};

inline void BindValue(Statement& statement, int index, int64_t value)
{
    statement.Bind(index, value);
}
inline void BindValue(Statement& statement, int index, std::string_view text)
{
    statement.BindText(index, text);
}
inline void BindValue(Statement& statement, int index, AsBytes value)
{
    statement.BindBlob(index, value.bytes);
}

// Rows of `table` chosen by a constant tail ("WHERE code = ? ORDER BY code")
// whose parameters are the values given.
template <class Row, class... Values>
std::vector<Row> Select(Connection& connection, const Table<Row>& table, std::string_view tail,
                        const Values&... values)
{
    Statement& statement = connection.Cached(table.SelectSql(tail));
    int index = 1;
    (BindValue(statement, index++, values), ...);
    std::vector<Row> rows;
    while (statement.Step()) rows.push_back(table.ReadRow(statement));
    statement.Reset();
    return rows;
}

}  // namespace layer::store
