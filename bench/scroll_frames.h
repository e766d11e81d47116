#pragma once

#include "devserver/server.h"
#include "report.h"
#include "stall_meter.h"
#include "support/test.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>

namespace ondrel::test {

/// Swipes `list` by `step` until `done`, and reports the 99th percentile of the UI thread's time for one swipe as
/// `name`. A swipe that moves nothing, as while the next page is on the way, is no frame. `rows` tells how far it is.
/// What `server` spends answering on this thread is the service's time, not the client's, and is left out.
inline void reportScrollFrames(const char* name, const devserver::Server& server, QAbstractScrollArea& list, int step,
                               const std::function<bool()>& done, const std::function<qsizetype()>& rows)
{
    const auto position = [&] { return std::pair(rows(), list.verticalScrollBar()->value()); };
    QList<double> frames;
    QElapsedTimer sinceMove;
    for (sinceMove.start(); !done();) {
        ASSERT_LT(sinceMove.elapsed(), patience.count()) << "stuck with " << rows() << " rows";
        const auto before = position();
        const double start = workedMs() - server.answeringMs();
        QWheelEvent swipe({}, {}, {0, step}, {0, step}, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(list.viewport(), &swipe);
        processEvents();
        if (position() == before) {
            QThread::msleep(1);
            continue;
        }
        frames += workedMs() - server.answeringMs() - start;
        sinceMove.start();
    }
    const double slow = percentile(frames, 0.99);
    report({name, slow / frameMs, 0.5, "frames",
            QString::asprintf("%.2f ms; median %.2f ms of %lld frames", slow, median(frames), frames.size())});
}

} // namespace ondrel::test
