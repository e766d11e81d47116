#pragma once

#include "core/database/statement.h"
#include "core/database/tables.h"

#include <string>
#include <vector>

namespace ondrel {

/// Ties a column to the member of its row record.
struct ColumnInfo {
    std::string name;
    bool isText;
    bool isOptional;
    void (*bind)(Statement& statement, int index, const void* row);
    void (*read)(const Statement& statement, int column, void* row);
    qint64 (*number)(const void* row);
};

namespace detail {
template <class Row, class Value>
std::pair<Row, Value> partsOf(Value Row::*);
}

/// `Row` is the record, when the member is one of a base that it shares with other records.
template <auto member, class Row = decltype(detail::partsOf(member))::first_type>
ColumnInfo column(const char* name)
{
    using Value = decltype(detail::partsOf(member))::second_type;
    return {
        .name = name,
        .isText = std::is_convertible_v<Value, std::optional<QString>>,
        .isOptional = std::is_constructible_v<Value, std::nullopt_t>,
        .bind = [](Statement& to, int index,
                   const void* row) { to.bind(index, static_cast<const Row*>(row)->*member); },
        .read = [](const Statement& from, int index, void* row) { from.read(index, static_cast<Row*>(row)->*member); },
        .number = []([[maybe_unused]] const void* row) -> qint64 {
            if constexpr (std::is_integral_v<Value>)
                return static_cast<const Row*>(row)->*member;
            return 0;
        },
    };
}

/// A table, and the SQL that follows from its columns.
struct TableInfo {
    struct Keys {
        std::string primary;
        std::string unique;
    };

    /// The columns' defaults are the values of `blank`.
    template <class Row>
    TableInfo(const Row& blank, Table id, std::string name, const Keys& keys, std::vector<ColumnInfo> columns)
        : id(id), name(std::move(name)), columns(std::move(columns))
    {
        composeSql(&blank, keys);
    }

    void bindRow(Statement& statement, const void* row) const;
    void readRow(const Statement& statement, int firstColumn, void* row) const;

    Table id;
    std::string name;
    std::vector<ColumnInfo> columns;
    /// "table.a, table.b, …"
    std::string columnList;
    std::string createSql;
    std::string insertSql;
    std::string replaceSql;
    std::string upsertSql;

private:
    void composeSql(const void* blank, const Keys& keys);
};

} // namespace ondrel
