#include "shared/widgets/calls/call_overlay_wrapper.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/floating_card.h"
#include "shared/widgets/overhang.h"

#include <QKeyEvent>
#include <QPainterPath>

#include <ranges>

namespace ondrel {

namespace {

constexpr double panelRadius = 16;
constexpr int panelShadow = 28;
constexpr int cardShadow = 14;

} // namespace

/// The dimmed window around the desktop's panel, and the panel's shadow, beneath the overlay: the overlay itself is the
/// panel alone, so that where a call view paints all of it the pages beneath are not painted with each of its frames.
/// A click on the dim minimises the call.
class CallOverlayWrapper::Dim : public QWidget {
public:
    Dim(QWidget* parent, QWidget* panel) : QWidget(parent), m_panel(panel) { setAttribute(Qt::WA_NoMousePropagation); }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (ResponsiveUtil::isDesktop())
            CallPipManager::instance().minimize();
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!ResponsiveUtil::isDesktop() || !m_panel)
            return;
        SmoothPainter painter(this);
        painter.fillRect(rect(), palette::callOverlayWrapper::dim);
        paintShadow(painter, QRectF(m_panel->geometry()).translated(0, 6), panelRadius, panelShadow,
                    palette::callOverlayWrapper::panelShadow);
    }

private:
    // The panel lies in the overlay, which has the same place as the dim.
    QPointer<QWidget> m_panel;
};

CallOverlayWrapper::CallOverlayWrapper(Navigator* covered, QWidget* callView)
    : QWidget(covered->parentWidget()), m_covered(covered), m_view(callView), m_panel(new QWidget(this))
{
    setObjectName("callOverlay");
    setAttribute(Qt::WA_NoMousePropagation);
    Column{callView}.attachTo(m_panel);
    // A view that paints all of itself hides the pages beneath the panel.
    setAttribute(Qt::WA_OpaquePaintEvent, callView->testAttribute(Qt::WA_OpaquePaintEvent));
    m_dim = new Dim(parentWidget(), m_panel);
    m_dim->setGeometry(covered->geometry());
    m_dim->show();
    setGeometry(covered->geometry());
    covered->installEventFilter(this);
    parentWidget()->installEventFilter(this);
    // A page or dialog that opens meanwhile takes the focus; the full call keeps it.
    covered->changed.listen(this, [this] {
        raiseAll();
        if (isVisible())
            takeFocus();
    });
    desktopLayoutProvider().listen(this, [this] { placePanel(); });

    m_card = new FloatingCard(parentWidget());
    m_card->hide();
    m_cardShadow = new Overhang(m_card, cardShadow, [](QPainter& painter, const QRect& card, QWidget*) {
        const bool video = card.height() > FloatingCard::voiceSize.height();
        painter.setRenderHint(QPainter::Antialiasing);
        paintShadow(painter, QRectF(card).translated(0, 4), video ? 16 : 30, cardShadow - 2,
                    palette::floatingCard::shadow);
    });
    m_cardShadow->stackUnder(m_card);
    show();
    raiseAll();
}

CallOverlayWrapper::~CallOverlayWrapper()
{
    // The card and the dim lie beside the overlay, among the window's children.
    discard(m_card);
    discard(m_dim);
    ending.publish();
}

QRect CallOverlayWrapper::area() const
{
    return geometry();
}

void CallOverlayWrapper::refresh()
{
    const bool minimized = CallPipManager::instance().isMinimized();
    m_card->refresh(area());
    m_card->setVisible(minimized);
    if (m_dim)
        m_dim->setVisible(!minimized);
    setVisible(!minimized);
    if (!minimized)
        takeFocus();
    raiseAll();
}

void CallOverlayWrapper::takeFocus()
{
    // The keyboard goes to the call, as it would to a dialog.
    if (isAncestorOf(window()->focusWidget()))
        return;
    if (QWidget* first = m_panel->nextInFocusChain(); first && m_panel->isAncestorOf(first))
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void CallOverlayWrapper::placePanel()
{
    if (!ResponsiveUtil::isDesktop()) {
        m_panel->setGeometry(rect());
        clearMask();
        if (m_dim)
            m_dim->update();
        return;
    }
    // A window too low for the whole panel cuts it short.
    const QRect panel = centeredIn(rect(), panelSize.boundedTo(size())).toRect();
    m_panel->setGeometry(panel);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(), panel.size()), panelRadius, panelRadius);
    // The overlay is the panel alone: a click beside it reaches the dim.
    setMask(QRegion(shape.toFillPolygon().toPolygon()).translated(panel.topLeft()));
    if (m_dim)
        m_dim->update();
}

void CallOverlayWrapper::raiseAll()
{
    QList<QWidget*> order{m_dim, this, m_cardShadow, m_card};
    order.removeAll(nullptr);
    order += parentWidget()->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly);
    // Raising what lies on top already repaints the whole window beneath the dim, as often as the clock ticks.
    QList<QWidget*> top;
    for (QObject* child : parentWidget()->children() | std::views::reverse)
        if (auto* widget = qobject_cast<QWidget*>(child); widget && top.size() < order.size())
            top.prepend(widget);
    if (top == order)
        return;
    for (QWidget* widget : order)
        widget->raise();
}

bool CallOverlayWrapper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_covered && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        setGeometry(m_covered->geometry());
        if (m_dim)
            m_dim->setGeometry(m_covered->geometry());
        m_card->refresh(area());
    } else if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
        // Once the newcomer is made, since only then does it tell whether it is a toast.
        QMetaObject::invokeMethod(this, [this] { raiseAll(); }, Qt::QueuedConnection);
    }
    return false;
}

bool CallOverlayWrapper::focusNextPrevChild(bool next)
{
    // Tab stays within the call, as within a dialog.
    QList<QWidget*> chain;
    for (QWidget* each : m_panel->findChildren<QWidget*>())
        if (each->isVisibleTo(this) && each->isEnabled() && (each->focusPolicy() & Qt::TabFocus))
            chain.append(each);
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(focusWidget());
    const qsizetype count = chain.size();
    chain[at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason
                                                                             : Qt::BacktabFocusReason);
    return true;
}

void CallOverlayWrapper::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        CallPipManager::instance().minimize();
    else
        event->ignore();
}

void CallOverlayWrapper::resizeEvent(QResizeEvent*)
{
    placePanel();
}

} // namespace ondrel
