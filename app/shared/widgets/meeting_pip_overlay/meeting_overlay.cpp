/*
 * Shows a meeting page as a child of the window, either filling it or as a small floating card.
 * MeetingPipManager holds the form and the place; refresh reads them and must run after they
 * change, and also once after construction, which sets no geometry. A drag or click on the card is
 * passed to the manager and does not move the overlay directly. When no page could be created,
 * paintEvent draws a message instead.
 */
#include "shared/widgets/meeting_pip_overlay/meeting_overlay.h"

#include "shared/kit/paint.h"
#include "shared/theme/theme.h"
#include "shared/widgets/meeting_pip_overlay/meeting_pip_manager.h"
#include "shared/widgets/web_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ondrel {

namespace {

constexpr int cornerRadius = 16;
constexpr int closeSize = 20;
constexpr int closeInset = 6;
/// A press that moves less than this is a click.
constexpr double clickSlop = 4;

/// The card's close button, over the page; the card itself takes its clicks.
class CloseDot : public QWidget {
public:
    explicit CloseDot(QWidget* card) : QWidget(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName("关闭会议");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRounded(painter, rect(), closeSize / 2.0, colors::hint);
        paintIcon(painter, rect().adjusted(3, 3, -3, -3), "close", colors::white);
    }
};

} // namespace

MeetingOverlay::MeetingOverlay(QWidget* window, const QString& joinUrl) : QWidget(window), m_window(window)
{
    setAccessibleName("网页会议");
    m_page = WebView::create();
    if (m_page) {
        m_page->setParent(this);
        m_page->load(QUrl(joinUrl));
    }
    m_close = new CloseDot(this);
    window->installEventFilter(this);
    show();
    raise();
}

bool MeetingOverlay::isFloating() const
{
    return MeetingPipManager::instance().isMinimized();
}

QRect MeetingOverlay::closeButton() const
{
    // Both the dot's geometry and the click test use this: a card 120 wide has it at x 120 - 6 -
    // 20 = 94.
    return {width() - closeInset - closeSize, closeInset, closeSize, closeSize};
}

void MeetingOverlay::refresh()
{
    if (!m_window)
        return;
    const MeetingPipManager& manager = MeetingPipManager::instance();
    // The geometry is set first, since the page, the button and the mask are all measured from it.
    if (isFloating()) {
        const QSize card = MeetingPipManager::cardSize;
        setGeometry(int(manager.x()), int(manager.y()), card.width(), card.height());
    } else {
        setGeometry(m_window->rect());
    }
    if (m_page) {
        m_page->setGeometry(rect());
        // The card takes the clicks and drags; the page only shows.
        m_page->setAttribute(Qt::WA_TransparentForMouseEvents, isFloating());
    }
    m_close->setGeometry(closeButton());
    m_close->setVisible(isFloating());
    m_close->raise();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The mask also clips the page, a child that would otherwise cover the rounded corners.
    if (isFloating())
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    else
        clearMask();
    raise();
    update();
}

bool MeetingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void MeetingOverlay::resizeEvent(QResizeEvent*)
{
    if (m_page)
        m_page->setGeometry(rect());
}

void MeetingOverlay::mousePressEvent(QMouseEvent* event)
{
    if (!isFloating() || event->button() != Qt::LeftButton)
        return;
    // This point stays for the click test, while the other follows each move. Both are global,
    // because the card moves under the pointer and that shifts local positions.
    m_pressedAt = event->globalPosition();
    m_dragFrom = event->globalPosition();
}

void MeetingOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom || !m_window)
        return;
    const QPointF step = event->globalPosition() - *m_dragFrom;
    m_dragFrom = event->globalPosition();
    MeetingPipManager& manager = MeetingPipManager::instance();
    const QSize card = MeetingPipManager::cardSize;
    // std::clamp needs a lower bound that does not exceed the upper one; in a window narrower than
    // the card, right is 0 and x stays there.
    const double right = std::max(0, m_window->width() - card.width());
    const double bottom = std::max(MeetingPipManager::topPadding, m_window->height() - card.height());
    manager.updatePosition(std::clamp(manager.x() + step.x(), 0.0, right),
                           std::clamp(manager.y() + step.y(), double(MeetingPipManager::topPadding), bottom));
}

void MeetingOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // Reads and clears the drag in one step; a release with no accepted press before it ends here.
    if (!std::exchange(m_dragFrom, std::nullopt))
        return;
    // 3 across and 1 down make 4, which still counts as a click.
    if ((event->globalPosition() - m_pressedAt).manhattanLength() > clickSlop)
        return;
    if (closeButton().contains(event->position().toPoint()))
        MeetingPipManager::instance().close();
    else
        MeetingPipManager::instance().maximize();
}

void MeetingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool floating = isFloating();
    if (floating)
        fillRounded(painter, rect(), cornerRadius, colors::black);
    else
        painter.fillRect(rect(), colors::page);
    if (!m_page)
        paintText(painter, rect(), "无法建立连接", floating ? styles::caption : styles::body, Qt::AlignCenter);
}

} // namespace ondrel
