#pragma once

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/task.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

// Every test starts with an empty home folder and no process-wide object, and fails on a Qt warning.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toPercentEncoding(" {}[]\":,/").toStdString() << '"';
}

inline void PrintTo(const QJsonObject& object, std::ostream* out)
{
    *out << ondrel::Json(object).toUtf8().toStdString();
}

namespace ondrel {

inline void PrintTo(const Json& json, std::ostream* out)
{
    *out << json.toUtf8().toStdString();
}

namespace test {

/// Generous, because only a failing test ever waits this long.
inline constexpr std::chrono::milliseconds patience = 30s;

/// Runs the event loop until `condition` holds; false when `limit` passes first.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = patience);

/// Runs the events that are due now, deferred deletions included.
void processEvents();

/// Runs the event loop until the task has finished; gives its value or throws its exception.
template <class T>
T await(const Task<T>& task)
{
    if (!eventually([&] { return !task.isRunning(); }))
        throw Error("the task did not finish");
    if (task.isCancelled())
        throw Error("the task was cancelled");
    return task.result();
}

/// What `member` gives of each row, in order: `valuesOf(rows, &FriendEntity::friendId)`.
template <class Row, class Member>
auto valuesOf(const QList<Row>& rows, Member member)
{
    QList<std::decay_t<std::invoke_result_t<Member, const Row&>>> values;
    for (const Row& row : rows)
        values.append(std::invoke(member, row));
    return values;
}

/// Lets Qt warnings that contain `text` pass for the rest of the test.
void allowWarning(const QString& text);

/// Every line logged since the test began.
QStringList loggedLines();

/// The names of this process's threads, as the system shows them (cut to 15 bytes).
QStringList threadNames();

/// A library whose file name holds `name` is mapped into this process.
bool isMapped(const QString& name);

/// Runs after the test, once the process-wide objects are gone.
void atTestEnd(std::function<void()> cleanUp);

/// The test's own empty folder, which is also $HOME.
QString homeDir();

} // namespace test

} // namespace ondrel

/// Waits until the condition holds, and ends the test when it never does.
#define WAIT_FOR(...) ASSERT_TRUE(::ondrel::test::eventually([&] { return bool(__VA_ARGS__); })) << #__VA_ARGS__ << ' '
