#pragma once

#include "core/database/app_database.h"
#include "support/test.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

// The store's file as another program, an earlier release or a failing disk leaves it.

namespace ondrel::test {

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Makes the file at `path` a store as the first release wrote it, then runs `rows` on it.
inline void plantReleasedStore(const QString& path = AppDatabase::filePath(), const QString& rows = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray schema = bytesOf(QT_TESTCASE_SOURCEDIR "/store/release_19.sql");
    ASSERT_FALSE(schema.isEmpty());
    SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec((QString::fromUtf8(schema) + rows).toStdString());
}

/// Overwrites the first page of the table's tree, so that SQLite finds the file damaged when it reads the table.
inline void damageTable(const char* table)
{
    int page = 0, pageSize = 0;
    {
        SQLite::Database store(AppDatabase::filePath().toStdString());
        page =
            store.execAndGet(std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + table + "'").getInt();
        pageSize = store.execAndGet("PRAGMA page_size").getInt();
    }
    ASSERT_GT(page, 1);
    QFile file(AppDatabase::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(qint64(page - 1) * pageSize));
    file.write(QByteArray(pageSize, 'x'));
}

/// Each table's columns and each index, as SQLite describes them.
inline QStringList schemaOf(const QString& path)
{
    const SQLite::Database store(path.toStdString());
    QStringList parts;
    for (SQLite::Statement rows(store, "SELECT m.name, p.name, p.type, p.'notnull', p.dflt_value, p.pk "
                                       "FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type = 'table' "
                                       "ORDER BY m.name, p.cid");
         rows.executeStep();)
        parts.append(QStringList{rows.getColumn(0).getText(), rows.getColumn(1).getText(), rows.getColumn(2).getText(),
                                 rows.getColumn(3).getText(), rows.getColumn(4).getText(), rows.getColumn(5).getText()}
                         .join(' '));
    // An index by its table, its columns and their order, and the condition of a partial one.
    for (SQLite::Statement rows(store, "SELECT m.name, m.tbl_name, group_concat(i.name || ' ' || i.desc, ', '), "
                                       "coalesce(substr(m.sql, instr(m.sql, ' WHERE ')), '') "
                                       "FROM sqlite_schema m, pragma_index_xinfo(m.name) i WHERE m.type = 'index' "
                                       "AND i.key GROUP BY m.name ORDER BY m.name");
         rows.executeStep();)
        parts.append(QStringList{rows.getColumn(0).getText(), rows.getColumn(1).getText(), rows.getColumn(2).getText(),
                                 QString(rows.getColumn(3).getText()).simplified()}
                         .join(' '));
    return parts;
}

} // namespace ondrel::test
