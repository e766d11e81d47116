#include "core/database/db.h"

#include "core/common/error.h"
#include "core/common/log.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <stdexcept>

namespace ondrel {

std::string sql::moneyScope(const QString& owner)
{
    return owner.isEmpty() ? "?1 = ''" : ownerOrEmpty;
}

std::string sql::inList(int parameter)
{
    return " IN (SELECT value FROM json_each(?" + std::to_string(parameter) + "))";
}

std::string sql::like(int parameter)
{
    return " LIKE ?" + std::to_string(parameter) + " ESCAPE '\\'";
}

QString sql::escaped(QString text)
{
    return text.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
}

QString sql::containing(const QString& text)
{
    return '%' + escaped(text) + '%';
}

namespace {
constexpr int busyTimeoutMs = 10000;
}

Db::Db(const QString& path, bool readOnly)
    : m_connection(std::make_unique<SQLite::Database>(
          path.toStdString(),
          (readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) | SQLite::OPEN_NOMUTEX,
          busyTimeoutMs))
{
    const auto onChange = [](void* self, int, const char*, const char* table, sqlite3_int64) {
        static_cast<Db*>(self)->noteChange(table);
    };
    sqlite3_update_hook(m_connection->getHandle(), onChange, this);
}

Db::~Db() = default;

std::optional<int> Db::storedVersion()
{
    if (!value<int>("SELECT 1 FROM sqlite_schema"))
        return std::nullopt;
    return value<int>("PRAGMA user_version").value_or(0);
}

void Db::adoptSchema(std::span<const SchemaStep> steps)
{
    const std::optional<int> version = storedVersion();
    // With the write-ahead log, NORMAL survives a crash intact and spares each commit a wait for the disk.
    // The system caches the file's pages too; SQLite's own 2 MB of them were a tenth of what start-up added to a
    // bare window. One megabyte still holds what an incoming message walks in a store of a million; half did not.
    m_connection->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
                       "PRAGMA temp_store = MEMORY; PRAGMA journal_size_limit = 8388608; PRAGMA cache_size = -1024");
    if (!version) {
        m_connection->exec("BEGIN;" + schemaSql() + "PRAGMA user_version = " + std::to_string(schemaVersion) +
                           "; COMMIT");
        return;
    }
    const auto missing = std::ranges::find_if(steps, [&](const SchemaStep& step) { return step.version > *version; });
    if (missing != steps.end()) {
        m_connection->exec("BEGIN IMMEDIATE");
        try {
            for (const SchemaStep& step : std::span(missing, steps.end()))
                m_connection->exec(step.sql + "; PRAGMA user_version = " + std::to_string(step.version));
            m_connection->exec("COMMIT");
        } catch (...) {
            m_connection->tryExec("ROLLBACK");
            throw;
        }
    }
    m_connection->exec(addedIndexesSql());
}

void Db::runJob(bool mayWrite, const std::function<void()>& job)
{
    m_mayWrite = mayWrite;
    try {
        // A write takes its lock first, as the busy timeout does not cover a read that turns into one.
        prepare(mayWrite ? "BEGIN IMMEDIATE" : "BEGIN").step();
        job();
        if (m_effects.changed)
            requireWriteAccess();
        prepare("COMMIT").step();
    } catch (...) {
        m_connection->tryExec("ROLLBACK"); // Some failures have rolled back already.
        m_effects = {};
        throw;
    }
}

void Db::transaction(const std::function<void()>& body)
{
    Effects before = m_effects;
    prepare("SAVEPOINT nested").step();
    try {
        body();
        prepare("RELEASE nested").step();
    } catch (...) {
        m_connection->tryExec("ROLLBACK TO nested; RELEASE nested");
        m_effects = std::move(before);
        throw;
    }
}

void Db::attempt(const QString& failure, const std::function<void()>& body)
{
    try {
        transaction(body);
    } catch (const std::exception& error) {
        debugLog("%1: %2", failure, errorText(error));
    }
}

void Db::checkpoint()
{
    m_connection->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void Db::releaseCache()
{
    m_statements.clear();
    sqlite3_db_release_memory(m_connection->getHandle());
}

std::string Db::selectSql(const TableInfo& table, const std::string& where)
{
    return "SELECT * FROM " + table.name + " WHERE " + where;
}

Statement Db::prepare(const std::string& sql)
{
    Statement::Slot& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(*m_connection, sql);
    return Statement(slot);
}

int Db::execute(Statement& statement)
{
    requireWriteAccess();
    // A job that caught a full disk has lost its transaction, and what it wrote now would be committed alone.
    if (sqlite3_get_autocommit(m_connection->getHandle()))
        throw SQLite::Exception("the transaction was rolled back", SQLITE_ABORT);
    statement.step();
    return m_connection->getChanges();
}

void Db::writeRow(const TableInfo& table, std::string TableInfo::* sql, const void* row)
{
    Statement statement = prepare(table.*sql);
    table.bindRow(statement, row);
    execute(statement);
}

void Db::noteChange(const char* table)
{
    const auto found = std::ranges::find_if(allTables(), [&](const TableInfo* info) { return info->name == table; });
    if (found != allTables().end())
        m_effects.changed |= (*found)->id;
}

void Db::requireWriteAccess() const
{
    if (!m_mayWrite)
        throw std::logic_error("a read of the store tried to write");
}

} // namespace ondrel
