#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ondrel {

/// A top-level window of this process beside the main one, made with an argument text that stays in memory (it may
/// hold secrets). It starts hidden and sets itself up in the window main; closing it never ends the application. While
/// close prevention is on, a close asks through `closeRequested` instead of closing.
class SubWindow : public QWidget {
public:
    /// What a new window runs first: it reads `arguments`, sets the window up and shows it, or closes it.
    using Main = std::function<void(SubWindow& window)>;
    static void setMain(Main main);

    /// Makes a window for `arguments` and runs the window main with it; null when the main has closed it.
    static QPointer<SubWindow> create(QString arguments);
    /// The windows that are open, oldest first.
    static QList<SubWindow*> all();
    /// Closes every open window as its close button does, so each ends what it runs its own way, and finishes once all
    /// have gone or `deadline` has passed.
    static Task<> closeAllWithin(std::chrono::milliseconds deadline);
    /// The window that holds `context`; null in the main window.
    static SubWindow* of(const QWidget* context);

    const QString& arguments() const { return m_arguments; }
    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    bool isPreventClose() const { return m_preventClose; }
    /// In the middle of the screen that it is on.
    void center();
    void focus();

    /// A close while prevention is on: the window's close button, or `close()`. A listener that turns prevention off
    /// lets this close go on.
    Stream<> closeRequested;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit SubWindow(QString arguments);

    QString m_arguments;
    bool m_preventClose = false;
    bool m_isClosed = false;
};

} // namespace ondrel
