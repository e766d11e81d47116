#pragma once

#include "core/common/owned.h"
#include "core/common/task.h"

#include <QSize>

class QWidget;

namespace ondrel {

class Navigator;

/// The root of the application: it opens the main window on the splash page, starts everything, and hands over to the
/// router.
class MyApp : public QObject {
public:
    explicit MyApp(QSize windowSize = {1000, 700});
    ~MyApp() override;

    QWidget* window() const { return m_window.get(); }
    /// Finishes when the splash page has given way.
    const Task<>& started() const { return m_started; }

private:
    Task<> initApp();
    void restoreAppearance();
    void observeLifecycle();
    void reportSettings();

    Navigator* m_navigator;
    Owned<QWidget> m_window;
    Task<> m_started;
};

} // namespace ondrel
