/*
 * Lends a cached SQLite statement to one user at a time. The constructor moves it out of its slot,
 * binding, stepping and reading work on it, and the destructor moves it back. The slot is held by
 * reference and stays empty during the loan, so it must outlive this object.
 */
#include "core/database/statement.h"

#include "core/common/json.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace ondrel {

Statement::Statement(Slot& slot) : m_home(slot), m_statement(std::move(slot)) {}

Statement::~Statement()
{
    // A destructor must not throw, and tryReset returns its error code instead. The old bindings
    // survive a reset, so the next user has to bind its parameters anew.
    m_statement->tryReset();
    m_home = std::move(m_statement);
}

void Statement::bind(int index, std::nullopt_t)
{
    m_statement->bind(index);
}

void Statement::bind(int index, qint64 value)
{
    m_statement->bind(index, static_cast<int64_t>(value));
}

void Statement::bind(int index, const QString& value)
{
    m_statement->bind(index, value.toStdString());
}

void Statement::bind(int index, const QStringList& values)
{
    m_statement->bind(index, Json(QJsonArray::fromStringList(values)).toUtf8().toStdString());
}

void Statement::bind(int index, const QList<qint64>& values)
{
    QJsonArray array;
    for (const qint64 value : values)
        array.append(value);
    m_statement->bind(index, Json(array).toUtf8().toStdString());
}

bool Statement::step()
{
    return m_statement->executeStep();
}

bool Statement::isNull(int column) const
{
    return m_statement->isColumnNull(column);
}

void Statement::read(int column, QString& value) const
{
    const SQLite::Column cell = m_statement->getColumn(column);
    const char* text = cell.getText(); // Must precede getBytes, which measures the converted value.
    value = QString::fromUtf8(text, cell.getBytes());
}

qint64 Statement::integer(int column) const
{
    return m_statement->getColumn(column).getInt64();
}

} // namespace ondrel
