#include "core/common/process_wide.h"

#include "core/common/task.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace ondrel {

namespace {

std::vector<std::function<void()>>& destroyers()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void detail::atShutDown(std::function<void()> destroy)
{
    destroyers().push_back(std::move(destroy));
}

void shutDownProcessWide()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What an object leaves behind (a result on its way, a cancelled coroutine) may make another one.
    do {
        while (!destroyers().empty()) {
            const auto destroy = std::move(destroyers().back());
            destroyers().pop_back();
            destroy();
        }
        QThreadPool::globalInstance()->waitForDone();
        detail::discardResults([] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    } while (!destroyers().empty());
}

} // namespace ondrel
