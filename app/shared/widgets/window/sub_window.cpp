/*
 * Keeps a process-wide list of guarded pointers to the extra windows. The function given to
 * setMain has to be there before create, which runs it on each new window. Closing goes through
 * closeEvent, where prevention can hold it back, and closeAllWithin waits for the windows'
 * destruction.
 */
#include "shared/widgets/window/sub_window.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace ondrel {

namespace {

/// The open windows; those still open end with the process-wide objects, before Qt does.
class SubWindows : public QObject {
public:
    ~SubWindows() override
    {
        // The loop walks a list of its own, which nothing run by a deletion can change.
        for (const QPointer<SubWindow>& window : std::exchange(windows, {}))
            deleteNow(window);
    }

    SubWindow::Main main;
    QList<QPointer<SubWindow>> windows;
};

SubWindows& subWindows()
{
    static ProcessWide<SubWindows> one;
    return one.get();
}

} // namespace

SubWindow::SubWindow(QString arguments) : m_arguments(std::move(arguments))
{
    setAttribute(Qt::WA_QuitOnClose, false);
}

void SubWindow::setMain(Main main)
{
    subWindows().main = std::move(main);
}

QPointer<SubWindow> SubWindow::create(QString arguments)
{
    SubWindows& registry = subWindows();
    QPointer window = new SubWindow(std::move(arguments));
    // Drops entries whose windows have been destroyed, so the list does not keep growing.
    registry.windows.removeAll(nullptr);
    registry.windows.append(window);
    if (registry.main)
        registry.main(*window);
    // If the main closed the window, either the pointer is already null or m_isClosed is set on an
    // object that still exists.
    return window && !window->m_isClosed ? window : nullptr;
}

QList<SubWindow*> SubWindow::all()
{
    QList<SubWindow*> open;
    for (const QPointer<SubWindow>& window : subWindows().windows)
        if (window)
            open.append(window);
    return open;
}

Task<> SubWindow::closeAllWithin(std::chrono::milliseconds deadline)
{
    QList<Task<>> gone;
    for (SubWindow* window : all()) {
        const Completer<> ended;
        // Connected before the close, which might otherwise destroy the window before anyone
        // listens.
        connect(window, &QObject::destroyed, [ended] { ended.complete(); });
        gone.append(ended.task());
        window->close();
    }
    try {
        co_await withTimeout(whenAll(gone), deadline);
    } catch (const TimeoutError&) {
        // A timeout is logged and goes no further, so the caller carries on with windows still
        // open.
        debugLog("[SubWindow] %1 window(s) still open after %2 ms", QString::number(all().size()),
                 QString::number(deadline.count()));
    }
}

SubWindow* SubWindow::of(const QWidget* context)
{
    return context ? dynamic_cast<SubWindow*>(context->window()) : nullptr;
}

void SubWindow::center()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // A 400 by 300 window on a 1920 by 1080 area at the origin moves to (760, 390).
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void SubWindow::focus()
{
    raise();
    activateWindow();
}

void SubWindow::closeEvent(QCloseEvent* event)
{
    if (m_preventClose) {
        // A handler may let it close at once; Qt ignores a close within a close.
        closeRequested.publish();
        if (m_preventClose) {
            event->ignore();
            return;
        }
    }
    event->accept();
    hide();
    // The flag keeps a second close event from disposing of the window twice.
    if (!std::exchange(m_isClosed, true))
        dispose(this);
}

} // namespace ondrel
