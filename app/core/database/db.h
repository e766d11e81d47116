#pragma once

#include "core/database/schema.h"
#include "core/database/store_events.h"

#include <unordered_map>

namespace SQLite {
class Database;
}

namespace ondrel {

/// Pieces of SQL. The owner scopes take the owner as the statement's first value, `?1`.
namespace sql {

/// Also the strict scope: an empty owner finds the rows of no account.
inline const std::string ownerOnly = "user_id = ?1";
inline const std::string ownerOrEmpty = "user_id IN (?1, '')";
/// `ownerOrEmpty`, or every account's rows when the owner is empty.
std::string moneyScope(const QString& owner);

/// " IN (…)" over the list, of any length, that is bound as value number `parameter`.
std::string inList(int parameter);

/// " LIKE …" against the pattern that is bound as value number `parameter`.
std::string like(int parameter);
/// `text` such that `like` takes it literally.
QString escaped(QString text);
/// The pattern of whatever contains `text`.
QString containing(const QString& text);

} // namespace sql

/// The connection as a job on the store's thread sees it; only the store's own operations include this header.
/// SQL texts are put together from literals alone, since each is prepared once and kept; values are bound, to `?` or
/// `?N`. A `where` is all that follows WHERE, so it may end in ORDER BY and LIMIT.
class Db {
public:
    /// What a job leaves to be done once it has succeeded.
    struct Effects {
        Tables changed;
        std::vector<std::function<void(const StoreEvents&)>> announcements;
        std::vector<std::function<void(Db&)>> followUps;
    };

    /// Read-only, it never changes the file, not even by a checkpoint.
    explicit Db(const QString& path, bool readOnly = false);
    ~Db();
    Q_DISABLE_COPY_MOVE(Db)

    template <class Entity, class... Values>
    QList<Entity> select(const std::string& where, const Values&... values)
    {
        return query<Entity>(selectSql(tableOf<Entity>(), where), values...);
    }

    /// A whole statement that gives the entity's columns.
    template <class Entity, class... Values>
    QList<Entity> query(const std::string& sql, const Values&... values)
    {
        QList<Entity> rows;
        forEach(sql, [&](const Statement& row) { rows.append(entity<Entity>(row)); }, values...);
        return rows;
    }

    template <class Entity, class... Values>
    std::optional<Entity> first(const std::string& where, const Values&... values)
    {
        Statement statement = prepare(selectSql(tableOf<Entity>(), where));
        statement.bindAll(values...);
        return statement.step() ? std::optional(entity<Entity>(statement)) : std::nullopt;
    }

    template <class Entity, class... Values>
    bool exists(const std::string& where, const Values&... values)
    {
        return value<int>("SELECT 1 FROM " + tableOf<Entity>().name + " WHERE " + where, values...).has_value();
    }

    /// The first column of the first row; nothing for no row or a null.
    template <class T, class... Values>
    std::optional<T> value(const std::string& sql, const Values&... values)
    {
        Statement statement = prepare(sql);
        statement.bindAll(values...);
        return statement.step() ? statement.get<std::optional<T>>(0) : std::nullopt;
    }

    /// The first column of every row.
    template <class T, class... Values>
    QList<T> column(const std::string& sql, const Values&... values)
    {
        QList<T> cells;
        forEach(sql, [&](const Statement& row) { cells.append(row.get<T>(0)); }, values...);
        return cells;
    }

    /// Calls `visit(const Statement&)` for each row. For a join, select the tables' `columnList`s and use `entity`.
    template <class Visit, class... Values>
    void forEach(const std::string& sql, Visit visit, const Values&... values)
    {
        Statement statement = prepare(sql);
        statement.bindAll(values...);
        while (statement.step())
            visit(std::as_const(statement));
    }

    template <class Entity>
    static Entity entity(const Statement& row, int firstColumn = 0)
    {
        Entity record;
        tableOf<Entity>().readRow(row, firstColumn, &record);
        return record;
    }

    /// Any writing statement; gives the number of rows changed.
    template <class... Values>
    int run(const std::string& sql, const Values&... values)
    {
        Statement statement = prepare(sql);
        statement.bindAll(values...);
        return execute(statement);
    }

    template <class Entity, class... Values>
    int remove(const std::string& where, const Values&... values)
    {
        return run("DELETE FROM " + tableOf<Entity>().name + " WHERE " + where, values...);
    }

    template <class Entity>
    void insert(const Entity& row)
    {
        writeRow(tableOf<Entity>(), &TableInfo::insertSql, &row);
    }

    /// Inserts, or updates the row of the same primary key, in which an absent optional keeps the stored value.
    /// A collision on another unique key fails.
    template <class Entity>
    void upsert(const Entity& row)
    {
        writeRow(tableOf<Entity>(), &TableInfo::upsertSql, &row);
    }

    /// Inserts in place of every row with which it collides.
    template <class Entity>
    void replace(const Entity& row)
    {
        writeRow(tableOf<Entity>(), &TableInfo::replaceSql, &row);
    }

    /// All of `body` or nothing. Inside another it joins that one, but a failure that is caught undoes `body` alone.
    void transaction(const std::function<void()>& body);
    /// The same, but a failure is only logged, behind the words of `failure`.
    void attempt(const QString& failure, const std::function<void()>& body);

    /// `announce(&StoreEvents::packetClaimed, id)` publishes there once the job has succeeded.
    template <class... Args>
    void announce(Stream<Args...> StoreEvents::* stream, const std::type_identity_t<Args>&... args)
    {
        m_effects.announcements.push_back([=](const StoreEvents& events) { (events.*stream).publish(args...); });
    }

    /// Queues a write of its own, for which nobody waits, once the job has succeeded. Also open to a read.
    void writeLater(std::function<void(Db&)> job) { m_effects.followUps.push_back(std::move(job)); }

    // For the store's thread.

    /// The version of the schema in the file; none when it holds nothing yet.
    std::optional<int> storedVersion();
    /// Whether `adoptSchema` can take a store of this version.
    static bool canAdopt(int version) { return version >= firstReleasedVersion && version <= schemaVersion; }
    /// Makes the schema in an empty file, or takes an adoptable one through the `steps` that it lacks, all or none.
    void adoptSchema(std::span<const SchemaStep> steps = schemaSteps());
    void runJob(bool mayWrite, const std::function<void()>& job);
    void checkpoint();
    /// Frees the cached pages of the file and the prepared statements, which are read and prepared again when needed.
    void releaseCache();
    Effects takeEffects() { return std::exchange(m_effects, {}); }

private:
    static std::string selectSql(const TableInfo& table, const std::string& where);
    Statement prepare(const std::string& sql);
    int execute(Statement& statement);
    void writeRow(const TableInfo& table, std::string TableInfo::* sql, const void* row);
    void noteChange(const char* table);
    void requireWriteAccess() const;

    std::unique_ptr<SQLite::Database> m_connection;
    std::unordered_map<std::string, Statement::Slot> m_statements;
    Effects m_effects;
    bool m_mayWrite = false;
};

} // namespace ondrel
