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
    /// Queues one of the four steps below.
    Task<> control(void (StoreThread::*step)());
    void tellUi(std::function<void()> news);

    void open();
    void checkpoint();
    void close();
    void deleteFiles();

    StoreEvents events;
    Stream<Tables> committed;

private:
    Db& connection();
    bool tryToConnect();
    void setAside();
    void publishEffects();
    std::exception_ptr attempt(const std::function<void()>& step);

    const QString m_path;
    std::unique_ptr<Db> m_db;
    bool m_isClosed = false;
    QObject m_uiContext;
    QThreadPool m_queue;
};

} // namespace ondrel
