#pragma once

#include "core/common/task.h"
#include "core/database/store_events.h"
#include "core/database/tables.h"

#include <QThreadPool>

namespace ondrel {

class Db;

/// The thread behind `AppDatabase`, and the file that it alone touches.
class StoreThread {
public:
    /// Called on the store's thread, with null after a success.
    using Done = std::function<void(const std::exception_ptr&)>;

    explicit StoreThread(QString path);
    ~StoreThread();
    Q_DISABLE_COPY_MOVE(StoreThread)

    void enqueue(bool mayWrite, std::function<void(Db&)> job, Done done);
    /// Queues one of the steps below.
    Task<> control(void (StoreThread::*step)());
    void tellUi(std::function<void()> news);

    void open();
    void checkpoint();
    void releaseCache();
    void close();
    void deleteFiles();

    StoreEvents events;
    Stream<Tables> committed;

private:
    Db& connection();
    /// The version of the schema in the file, none for a file that holds nothing. A damaged file is set aside.
    std::optional<int> probe(const QString& path);
    void setAside(const QString& path);
    void carryOver(const QString& damaged);
    void publishEffects();
    std::exception_ptr attempt(const std::function<void()>& step);

    const QString m_path;
    /// `m_path`, or the store beside it while that holds another version's.
    QString m_active;
    /// A file set aside, from which the next connection takes what the server cannot give back.
    QString m_damaged;
    std::unique_ptr<Db> m_db;
    bool m_isClosed = false;
    QObject m_uiContext;
    QThreadPool m_queue;
};

} // namespace ondrel
