#pragma once

#include "support/test.h"

#include <QKeySequence>
#include <QWidget>

// Drives the window as a user does: things are found by the text that is shown (a label, a button's or icon's
// accessible name, a field's hint, a painted part), and get real mouse and key events. A "*" in a text stands for
// anything. Each action waits for its target, scrolls it into view, and fails the test when it never appears.

namespace ondrel::test {

/// A place on the screen.
struct Spot {
    QWidget* widget = nullptr;
    /// In the window.
    QRect area;
};

/// The window being driven: the application's, unless a `DrivenWindow` names another.
QWidget* mainWindow();

/// While it lives, the actions below find and act on another top-level window (a meeting window of a second client).
class [[nodiscard]] DrivenWindow {
public:
    explicit DrivenWindow(QWidget* window);
    ~DrivenWindow();
    Q_DISABLE_COPY_MOVE(DrivenWindow)

private:
    QWidget* m_before;
};

/// Where a text is shown now, top to bottom; covered by a dialog or not.
QList<Spot> findAll(const QString& text);
bool isShown(const QString& text);
QStringList shownTexts();

/// Wait for a text to appear or to go: `ASSERT_TRUE(sees("登录成功！"))`.
[[nodiscard]] testing::AssertionResult sees(const QString& text);
[[nodiscard]] testing::AssertionResult seesNo(const QString& text);

/// The first place with this text that the pointer can reach. Controls come before plain labels.
Spot find(const QString& text);

void click(const QString& text);
/// The n-th place with this text from the top; a negative n counts from the bottom.
void click(const QString& text, qsizetype nth);
void clickAt(QPoint place, Qt::MouseButton button = Qt::LeftButton);
void rightClick(const QString& text);
void hover(QPoint place);
void mouseDown(QPoint place);
void mouseUp(QPoint place);
void drag(QPoint from, QPoint by);
/// Positive notches scroll up.
void wheel(QPoint place, int notches);

/// Clicks the field with this hint and replaces its text.
void fill(const QString& hint, const QString& text);
QString textOf(const QString& hint);
/// To whatever has the focus; other than ASCII arrives as from an input method.
void type(const QString& text);
void press(QKeyCombination keys);

/// Answers the file dialog that is about to open; no path cancels it.
void chooseFiles(const QStringList& paths);

void resizeWindow(QSize size);
/// Waits until no page or dialog slides or fades, and no list glides back from a pull.
void settle();

} // namespace ondrel::test
