/*
 * Drives a window as a user would: it finds controls by their text and sends pointer, key and
 * input method events. findAll matches against what everythingShown gathers, and find polls until
 * a match can be hit by the pointer, scrolling if needed; clicking, filling and reading by text
 * build on these. Places are in the coordinates of mainWindow(), which is the window of the latest
 * DrivenWindow or else the router's. Most steps run the event loop, so widgets can move or vanish
 * between two calls.
 */
#include "support/ui.h"

#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/layout.h"
#include "shared/kit/painted_parts.h"
#include "shared/navigation/router.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <functional>

namespace ondrel::test {

namespace {

/// The window of a `DrivenWindow`, if any.
QWidget* driven = nullptr;

struct Shown {
    QString text;
    Spot spot;
};

QList<Shown> everythingShown()
{
    QList<Shown> shown;
    QWidget* window = mainWindow();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Dialogs and popups may be children too, but they are windows of their own and are left
        // out.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        const QPoint origin = widget->mapTo(window, QPoint());
        if (!widget->accessibleName().isEmpty())
            shown.append({widget->accessibleName(), {widget, QRect(origin, widget->size())}});
        // Parts are clipped to the widget, so that a click on the centre lands inside it. In a
        // widget 100 wide at x 20, a part from 80 with width 40 keeps a width of 20 and is placed
        // at x 100.
        if (const auto* painted = dynamic_cast<PaintedParts*>(widget))
            for (const PaintedPart& part : painted->paintedParts())
                shown.append({part.text, {widget, (part.area & widget->rect()).translated(origin)}});
    }
    // Top to bottom, which gives `nth` in click its meaning; equal tops keep the order of the
    // widget tree.
    std::ranges::stable_sort(shown, {}, [](const Shown& each) { return each.spot.area.top(); });
    return shown;
}

/// Scrolls the spot into view, and tells whether the pointer then lands on it.
bool reach(Spot& spot)
{
    QWidget* window = mainWindow();
    // Kept relative to the widget, because scrolling moves the widget within the window. A spot at
    // y 900 in a widget at 880 is 20 here; if scrolling brings the widget to 400, the area is
    // worked out again as 420.
    const QRect local = spot.area.translated(-spot.widget->mapTo(window, QPoint()));
    // The search starts at the parent, and the second test leaves out widgets beside the scrolled
    // content, such as scroll bars.
    if (auto* scroller = ancestorOf<QScrollArea>(spot.widget->parentWidget());
        scroller && scroller->widget()->isAncestorOf(spot.widget)) {
        const QPoint center = spot.widget->mapTo(scroller->widget(), local.center());
        scroller->ensureVisible(center.x(), center.y(), 10, 10);
    }
    spot.area = local.translated(spot.widget->mapTo(window, QPoint()));
    const QWidget* hit = window->childAt(spot.area.center());
    // A toast may lie over the very control that comes next; a user would wait for it or click it away.
    if (hit && hit != spot.widget && hit->objectName() == u"toast") {
        clickAt(spot.area.center());
        return false;
    }
    // childAt gives the deepest child, so a label inside the target counts as a hit. A centre
    // outside the window gives null, which is a miss.
    return spot.widget->isEnabled() && (hit == spot.widget || spot.widget->isAncestorOf(hit));
}

std::string describe(const QString& what, const QString& text)
{
    return (what + " \"" + text + "\". The window shows: " + shownTexts().join(" | ")).toStdString();
}

QWindow* nativeWindow()
{
    return mainWindow()->windowHandle();
}

} // namespace

QWidget* mainWindow()
{
    return driven ? driven : routerProvider().navigator()->window();
}

// Keeps the window driven before, so these can be nested; they must end in the reverse order of
// their making.
DrivenWindow::DrivenWindow(QWidget* window) : m_before(std::exchange(driven, window)) {}

DrivenWindow::~DrivenWindow()
{
    driven = m_before;
}

QList<Spot> findAll(const QString& text)
{
    // The whole text has to match, and `*` stands for any run of characters, line breaks included:
    // "Save *" finds "Save as" but not "Save".
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(text).replace("\\*", ".*")),
        QRegularExpression::DotMatchesEverythingOption);
    QList<Spot> spots;
    for (const Shown& each : everythingShown())
        if (pattern.match(each.text).hasMatch())
            spots.append(each.spot);
    return spots;
}

bool isShown(const QString& text)
{
    return !findAll(text).isEmpty();
}

QStringList shownTexts()
{
    QStringList texts;
    for (const Shown& each : everythingShown())
        texts.append(each.text.left(60));
    return texts;
}

testing::AssertionResult sees(const QString& text)
{
    if (eventually([&] { return isShown(text); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << describe("Never saw", text);
}

testing::AssertionResult seesNo(const QString& text)
{
    // Holds at once if the text has not appeared yet, so a test should first see it when its going
    // is the point.
    if (eventually([&] { return !isShown(text); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << describe("Still see", text);
}

Spot find(const QString& text)
{
    Spot found;
    const auto reachable = [&] {
        // New widgets get their places from the event loop.
        for (int round = 0; round < 3; ++round)
            processEvents();
        QList<Spot> spots = findAll(text);
        // A heading and a button may share a text: the button is tried first, even if the heading
        // stands higher.
        std::ranges::stable_partition(spots, [](const Spot& spot) { return ancestorOf<QAbstractButton>(spot.widget); });
        for (Spot& spot : spots) {
            if (reach(spot)) {
                // reach has updated the area, so this is the place after scrolling.
                found = spot;
                return true;
            }
        }
        return false;
    };
    if (!eventually(reachable))
        throw std::runtime_error(describe("Cannot reach", text));
    return found;
}

namespace {

/// Moving the pointer lets events run, and a page that is still being laid out may move its target meanwhile: the
/// click waits until the target holds still.
void clickSteady(const std::function<QPoint()>& locate)
{
    QPoint place = locate();
    // Ends once two lookups in a row agree. Found at y 80 and then at 120, it hovers at 120 and
    // looks again. After five tries it clicks the last place anyway.
    for (int attempt = 0; attempt < 5; ++attempt) {
        hover(place);
        if (const QPoint now = locate(); std::exchange(place, now) == now)
            break;
    }
    QTest::mouseClick(nativeWindow(), Qt::LeftButton, {}, place);
}

} // namespace

void click(const QString& text)
{
    clickSteady([&] { return find(text).area.center(); });
}

void click(const QString& text, qsizetype nth)
{
    // Negative counts from the end: -1 needs one match and -2 needs two. With three matches, -1
    // becomes index 2. Unlike find, this neither scrolls nor checks that the pointer can land
    // there.
    WAIT_FOR(findAll(text).size() > std::max<qsizetype>(nth, -nth - 1));
    clickSteady([&] {
        const QList<Spot> spots = findAll(text);
        return spots.value(nth < 0 ? spots.size() + nth : nth).area.center();
    });
}

void clickAt(QPoint place, Qt::MouseButton button)
{
    hover(place);
    QTest::mouseClick(nativeWindow(), button, {}, place);
}

void rightClick(const QString& text)
{
    clickAt(find(text).area.center(), Qt::RightButton);
}

void hover(QPoint place)
{
    QTest::mouseMove(nativeWindow(), place);
}

void mouseDown(QPoint place)
{
    hover(place);
    QTest::mousePress(nativeWindow(), Qt::LeftButton, {}, place);
}

void mouseUp(QPoint place)
{
    QTest::mouseRelease(nativeWindow(), Qt::LeftButton, {}, place);
}

void drag(QPoint from, QPoint by)
{
    constexpr int steps = 4;
    mouseDown(from);
    // Moves in quarters, 25, 50, 75 and 100 for a drag by 100, since a single jump would give the
    // widgets no movement to follow.
    for (int step = 1; step <= steps; ++step)
        hover(from + by * step / steps);
    mouseUp(from + by);
}

void wheel(QPoint place, int notches)
{
    QWheelEvent turn(place, mainWindow()->mapToGlobal(place), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep}, {},
                     {}, Qt::NoScrollPhase, false);
    // Marked as coming from the system, and passed to notify because sendEvent would clear the
    // mark. Negative notches scroll down.
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(nativeWindow(), &turn);
}

void fill(const QString& hint, const QString& text)
{
    click(hint);
    press(Qt::CTRL | Qt::Key_A);
    // Typing replaces the selection, but an empty text types nothing, so the selection has to be
    // deleted.
    if (text.isEmpty())
        press(Qt::Key_Delete);
    type(text);
}

QString textOf(const QString& hint)
{
    const QWidget* editor = find(hint).widget;
    return editor->property(qobject_cast<const QLineEdit*>(editor) ? "text" : "plainText").toString();
}

void type(const QString& text)
{
    // Printable ASCII goes key by key. One other character, even a line break, sends the whole
    // text as a single input method commit to the focused widget.
    if (std::ranges::all_of(text, [](QChar c) { return c >= u' ' && c <= u'~'; })) {
        for (const QChar c : text)
            QTest::keyClick(nativeWindow(), c.toLatin1());
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(mainWindow()->focusWidget(), &commit);
}

void press(QKeyCombination keys)
{
    QTest::keyClick(nativeWindow(), keys.key(), keys.keyboardModifiers());
}

void chooseFiles(const QStringList& paths)
{
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(eventually([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }));
    if (paths.isEmpty()) {
        dialog->reject();
    } else {
        // Several names are quoted one by one, as in "a.png" "b.png"; a single path goes in bare.
        dialog->findChild<QLineEdit*>("fileNameEdit")
            ->setText(paths.size() == 1 ? paths[0] : '"' + paths.join("\" \"") + '"');
        // QFileDialog makes accept protected; through QDialog it is public, and the virtual call
        // still runs the file dialog's own.
        static_cast<QDialog*>(dialog)->accept();
    }
    mainWindow()->activateWindow();
    WAIT_FOR(mainWindow()->isActiveWindow());
}

void resizeWindow(QSize size)
{
    // The minimum is lowered first, or it would hold the resize back: 360x800 against a minimum of
    // 480x640 makes it 360x640.
    mainWindow()->setMinimumSize(size.boundedTo(mainWindow()->minimumSize()));
    mainWindow()->resize(size);
    processEvents();
}

void settle()
{
    processEvents();
    WAIT_FOR(std::ranges::all_of(descendantsOf<Navigator>(mainWindow()), &Navigator::isSettled) &&
             std::ranges::all_of(descendantsOf<AppRefreshIndicator>(mainWindow()), &AppRefreshIndicator::isSettled));
}

} // namespace ondrel::test
