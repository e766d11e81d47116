/*
 * Places a click-through widget over its anchor plus a margin and lets a callback paint there. The
 * geometry step picks an ancestor to live in and leaves event filters on the anchor and the
 * holders it climbs, so a move, resize, show, hide or new parent of one of them runs it again.
 */
#include "shared/widgets/overhang.h"

#include <QEvent>
#include <QPainter>

namespace ondrel {

Overhang::Overhang(QWidget* anchor, int margin, Paint paint)
    : QWidget(anchor), m_anchor(anchor), m_margin(margin), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The overhang may belong to a farther holder, which outlives the anchor. Until the deferred
    // deletion runs, the cleared pointer keeps paintEvent from calling m_paint.
    connect(anchor, &QObject::destroyed, this, [this] {
        m_anchor.clear();
        deleteLater();
    });
    follow();
}

bool Overhang::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::HideToParent:
    case QEvent::ParentChange: follow(); break;
    default: break;
    }
    return false;
}

void Overhang::follow()
{
    if (!m_anchor)
        return;
    // Climbs out of the holders that fit the anchor closely, since they would cut the overhang off.
    const QMargins margins(m_margin, m_margin, m_margin, m_margin);
    const auto fitsClosely = [&](const QWidget* holder) {
        return holder->height() < m_anchor->height() + 2 * m_margin ||
               holder->width() < m_anchor->width() + 2 * m_margin;
    };
    QWidget* holder = m_anchor;
    QWidget* below = nullptr;
    // A 40 x 40 anchor with margin 5 needs a holder of at least 50 x 50; the first step up from a
    // non-window anchor is taken regardless.
    while (!holder->isWindow() && (!below || fitsClosely(holder))) {
        holder->installEventFilter(this);
        below = std::exchange(holder, holder->parentWidget());
    }
    holder->installEventFilter(this);
    if (holder != parentWidget()) {
        setParent(holder);
        const QObjectList& siblings = holder->children();
        // setParent puts this last among the children, so the search finds at least this. Stacking
        // under the next widget lets whatever covers the anchor's branch cover the overhang too.
        const auto above = std::find_if(siblings.begin() + siblings.indexOf(below) + 1, siblings.end(),
                                        [](const QObject* sibling) { return sibling->isWidgetType(); });
        if (*above != this)
            stackUnder(static_cast<QWidget*>(*above));
    }
    setGeometry(QRect(m_anchor->mapTo(holder, QPoint()), m_anchor->size()) + margins);
    setVisible(m_anchor->isVisible());
}

void Overhang::paintEvent(QPaintEvent*)
{
    if (!m_anchor)
        return;
    QPainter painter(this);
    m_paint(painter, rect().adjusted(m_margin, m_margin, -m_margin, -m_margin), this);
}

} // namespace ondrel
