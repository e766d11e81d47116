/*
 * Composes a table's SQL from its column descriptions and moves records into and out of
 * statements. The constructor calls composeSql once; bindRow and readRow later walk the same list.
 * INSERT names no columns, so that one order has to hold for the definition, the placeholders and
 * the binding.
 */
#include "core/database/table_info.h"

namespace ondrel {

namespace {

template <class Describe>
std::string joined(const std::vector<ColumnInfo>& columns, Describe describe)
{
    std::string text;
    for (const ColumnInfo& column : columns)
        text += (text.empty() ? "" : ", ") + describe(column);
    return text;
}

std::string definition(const ColumnInfo& column, const void* blank)
{
    std::string typed = column.name + (column.isText ? " TEXT" : " INTEGER");
    // `id` has to accept the null that placeholder makes of 0.
    if (column.isOptional || column.name == "id")
        return typed;
    if (column.name == "updated_at")
        return typed + " NOT NULL DEFAULT (unixepoch())";
    // A number's default comes from the blank record: a member that starts at 1 gives "INTEGER NOT
    // NULL DEFAULT 1".
    return typed + " NOT NULL DEFAULT " + (column.isText ? "''" : std::to_string(column.number(blank)));
}

std::string placeholder(const ColumnInfo& column)
{
    // An `id` of 0 stands for a row without one yet; for an integer primary key, SQLite then picks
    // the number.
    if (column.name == "id")
        return "nullif(?, 0)";
    return column.name == "updated_at" ? "coalesce(nullif(?, 0), unixepoch())" : "?";
}

std::string assignment(const ColumnInfo& column)
{
    const std::string& name = column.name;
    // The bare name is the stored value, so a null in the new row leaves an optional column as it
    // was and cannot clear it.
    return name + (column.isOptional ? " = coalesce(excluded." + name + ", " + name + ")" : " = excluded." + name);
}

} // namespace

void TableInfo::composeSql(const void* blank, const Keys& keys)
{
    columnList = joined(columns, [&](const ColumnInfo& column) { return name + "." + column.name; });
    createSql = "CREATE TABLE " + name + " (" +
                joined(columns, [&](const ColumnInfo& column) { return definition(column, blank); }) +
                ", PRIMARY KEY (" + keys.primary + ")" + (keys.unique.empty() ? "" : ", UNIQUE (" + keys.unique + ")") +
                ");";
    const std::string into = "INTO " + name + " VALUES (" + joined(columns, placeholder) + ")";
    insertSql = "INSERT " + into;
    replaceSql = "INSERT OR REPLACE " + into;
    // Only a clash on the primary key becomes an update; one on the unique key still fails.
    upsertSql = insertSql + " ON CONFLICT (" + keys.primary + ") DO UPDATE SET " + joined(columns, assignment);
}

void TableInfo::bindRow(Statement& statement, const void* row) const
{
    int index = 0;
    for (const ColumnInfo& column : columns)
        column.bind(statement, ++index, row);
}

void TableInfo::readRow(const Statement& statement, int firstColumn, void* row) const
{
    for (const ColumnInfo& column : columns)
        column.read(statement, firstColumn++, row);
}

} // namespace ondrel
