/*
 * Replaces the system's frame: a title strip holds the window buttons and starts moves, and a
 * filter on the native window turns presses near the edges into resizes. Each resize updates
 * desktopLayoutProvider, which other widgets watch to choose their layout. A close is refused
 * while a call or another window is there; a task then ends those and closes again.
 */
#include "shell/app_window.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/window/sub_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

namespace ondrel {

namespace {

constexpr QSize smallestWindow(800, 600);
constexpr int stripHeight = 30;
constexpr int gripWidth = 4;

void toggleMaximized(QWidget* window)
{
    // The exclusive or flips the maximized bit alone and keeps the other state flags.
    window->setWindowState(window->windowState() ^ Qt::WindowMaximized);
}

class WindowButton : public Pressable {
public:
    enum class Sign { Minimize, Maximize, Close };

    WindowButton(Sign sign, const QString& name, Action onTap) : Pressable(name, std::move(onTap), 0), m_sign(sign)
    {
        setFixedSize(42, stripHeight);
        // A click on a window button leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        unsetCursor();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // Stays 0 for the other two signs, so only the close button takes on the badge colour and
        // a white sign under the pointer.
        const double warning = m_sign == Sign::Close ? hoverShare() : 0;
        painter.fillRect(rect(), colors::badge.faded(warning));
        paintShade(painter, rect());
        painter.setPen(QPen(mix(colors::secondaryText, colors::white, warning), 1, Qt::SolidLine, Qt::RoundCap));
        const QRectF sign = centeredIn(rect(), {9, 9});
        switch (m_sign) {
        case Sign::Minimize: painter.drawLine(QLineF(sign.topLeft(), sign.topRight()).translated(0, 5)); break;
        case Sign::Maximize: painter.drawRoundedRect(sign, 1.5, 1.5); break;
        case Sign::Close:
            painter.drawLine(sign.topLeft(), sign.bottomRight());
            painter.drawLine(sign.topRight(), sign.bottomLeft());
            break;
        }
    }

private:
    Sign m_sign;
};

class TitleStrip : public Surface {
public:
    TitleStrip() : Surface({colors::rail})
    {
        using enum WindowButton::Sign;
        Row{Gap{13},
            new Text("Ondrel", {12, colors::hint, QFont::Bold}),
            Stretch{},
            new WindowButton(Minimize, "最小化", [this] { window()->showMinimized(); }),
            new WindowButton(Maximize, "最大化", [this] { toggleMaximized(window()); }),
            new WindowButton(Close, "关闭窗口", [this] { window()->close(); })}
            .attachTo(this);
    }

protected:
    // The empty handler leaves the press accepted, so the strip receives the moves that follow.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override { toggleMaximized(window()); }

    // Only once the pointer moves: the window manager would swallow the second click of a double click.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() == Qt::LeftButton)
            window()->windowHandle()->startSystemMove();
    }
};

} // namespace

AppWindow::AppWindow(QWidget* content, QSize size) : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setWindowTitle("Ondrel");
    // A size of 700 by 900 gives a minimum of 700 by 600.
    setMinimumSize(smallestWindow.boundedTo(size));
    resize(size);
    // A hidden widget gets its resize event when it is shown, so the first layout is chosen here
    // from the requested width.
    desktopLayoutProvider().set(size.width() >= ResponsiveUtil::desktopWidth);
    Column{new TitleStrip, Expanded{content}}.attachTo(this);
}

void AppWindow::resizeEvent(QResizeEvent*)
{
    desktopLayoutProvider().set(width() >= ResponsiveUtil::desktopWidth);
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    // Returning leaves the event accepted, and the window closes.
    if (m_othersEnded || (!CallPipManager::instance().isActive() && SubWindow::all().isEmpty()))
        return;
    event->ignore();
    // Further clicks on the close button while the task runs are refused without starting a second
    // one.
    if (!m_ending.isRunning())
        m_ending = endOthersAndClose();
}

// Both are awaited together, so the wait is that of the slower one, not the sum.
Task<> AppWindow::endCallsAndMeetings()
{
    // Leaving a meeting tells the server and the media server, so it may take longer than a hang-up.
    co_await whenAll({CallPipManager::instance().hangupWithin(), SubWindow::closeAllWithin(scaled(3s))});
}

Task<> AppWindow::endOthersAndClose()
{
    co_await endCallsAndMeetings();
    // Set before close(), which enters closeEvent again: a window that outlived the deadline would
    // otherwise have this close refused too.
    m_othersEnded = true;
    close();
}

// The native window is certain to exist by now. Showing again does no harm, as Qt moves a filter
// that is already installed instead of adding it twice.
void AppWindow::showEvent(QShowEvent*)
{
    // The native window sees the pointer before any of the widgets that cover the edges.
    windowHandle()->installEventFilter(this);
}

// The narrow reach decides whether there is a grip, the wide one which edges it takes. At (2, 10)
// the left edge is within 4 and the top within 16, so the corner is gripped; at (10, 10) nothing
// is.
Qt::Edges AppWindow::edgesAt(const QPoint& place) const
{
    const auto within = [&](int reach) {
        return Qt::Edges()
            .setFlag(Qt::LeftEdge, place.x() < reach)
            .setFlag(Qt::RightEdge, place.x() >= width() - reach)
            .setFlag(Qt::TopEdge, place.y() < reach)
            .setFlag(Qt::BottomEdge, place.y() >= height() - reach);
    };
    // Corners are easier to hit than edges.
    return !isMaximized() && rect().contains(place) && within(gripWidth) ? within(4 * gripWidth) : Qt::Edges();
}

void AppWindow::showResizeCursor(Qt::Edges edges)
{
    if (edges == m_cursorEdges)
        return;
    // Qt stacks override cursors, so each one set here is restored exactly once, and only if the
    // previous edges had set one.
    if (std::exchange(m_cursorEdges, edges))
        QApplication::restoreOverrideCursor();
    const bool across = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool along = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    // Equal flags at a corner mean top left or bottom right, the diagonal that falls to the right.
    const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
    if (across && along)
        QApplication::setOverrideCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    else if (edges)
        QApplication::setOverrideCursor(across ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

bool AppWindow::eventFilter(QObject*, QEvent* event)
{
    // An override cursor holds for the whole application, so it must go when the pointer leaves.
    if (event->type() == QEvent::Leave) {
        showResizeCursor({});
    } else if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // With a button down no grip is offered, so a drag that crosses an edge keeps its cursor.
        showResizeCursor(move->buttons() ? Qt::Edges() : edgesAt(move->pos()));
    } else if (event->type() == QEvent::MouseButtonPress && m_cursorEdges) {
        // True keeps the press from the widgets once the system has taken over the resize; if it
        // declines, they get the press as usual.
        return windowHandle()->startSystemResize(m_cursorEdges);
    }
    return false;
}

} // namespace ondrel
