#include "shared/navigation/navigator.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"

#include <QVariantAnimation>

namespace ondrel {

namespace {

/// Plays a transition over the live widgets, which already take the input.
class MotionView : public QWidget {
public:
    MotionView(QWidget* parent, std::chrono::milliseconds duration, std::function<void(QPainter&, double)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        m_progress.setKeyValues({{0, 0.0}, {1, 1.0}});
        m_progress.setDuration(int(duration.count()));
        connect(&m_progress, &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(&m_progress, &QVariantAnimation::finished, this, [this] { discard(this); });
        m_progress.start();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        m_paint(painter, m_progress.currentValue().toDouble());
    }

private:
    std::function<void(QPainter&, double)> m_paint;
    QVariantAnimation m_progress;
};

} // namespace

Navigator::Navigator()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Navigator::~Navigator()
{
    for (const Entry& entry : std::as_const(m_entries))
        entry.closed.complete();
}

Navigator* Navigator::of(QWidget* context)
{
    return ancestorOf<Navigator>(context);
}

bool Navigator::close(QWidget* context, const Payload& result)
{
    for (Navigator* navigator = of(context); navigator; navigator = of(navigator->parentWidget())) {
        const qsizetype index = navigator->indexHolding(context);
        if (index < 0)
            return false;
        if (navigator->isRemovable(index)) {
            navigator->remove(index, result);
            return true;
        }
        if (const auto back = navigator->desktopBackHandler) {
            back();
            return true;
        }
    }
    return false;
}

bool Navigator::canClose(QWidget* context)
{
    for (Navigator* navigator = of(context); navigator; navigator = of(navigator->parentWidget())) {
        if (navigator->isRemovable(navigator->indexHolding(context)))
            return true;
        if (navigator->desktopBackHandler)
            break;
    }
    return false;
}

qsizetype Navigator::indexHolding(const QWidget* widget) const
{
    for (qsizetype index = 0; index < m_entries.size(); ++index)
        if (m_entries[index].layer == widget || m_entries[index].layer->isAncestorOf(widget))
            return index;
    return -1;
}

bool Navigator::isRemovable(qsizetype index) const
{
    return index > 0 || (index == 0 && !m_entries[0].layer->isOpaque());
}

Task<Payload> Navigator::push(Layer* layer)
{
    return enter(layer, m_entries.size());
}

Task<Payload> Navigator::replace(Layer* layer)
{
    return enter(layer, std::max<qsizetype>(0, m_entries.size() - 1));
}

void Navigator::setRoot(Layer* layer)
{
    enter(layer, 0);
}

void Navigator::popToRoot()
{
    while (m_entries.size() > 2)
        end(m_entries.size() - 2, {});
    if (m_entries.size() > 1)
        pop();
}

bool Navigator::canPop() const
{
    return isRemovable(m_entries.size() - 1);
}

void Navigator::pop(const Payload& result)
{
    if (canPop())
        remove(m_entries.size() - 1, result);
}

QList<Layer*> Navigator::layers() const
{
    QList<Layer*> list;
    for (const Entry& entry : m_entries)
        list.append(entry.layer);
    return list;
}

Task<Payload> Navigator::enter(Layer* layer, qsizetype keep)
{
    deleteNow(m_motion);
    const bool animate = isVisible() && layer->duration() > 0ms && !(m_entries.isEmpty() && layer->isOpaque());
    const QPixmap before = animate ? window()->grab(QRect(mapTo(window(), QPoint()), size())) : QPixmap();
    while (m_entries.size() > keep)
        end(m_entries.size() - 1, {});

    const Completer<Payload> closed;
    const bool takesFocus = keep > 0 || layer->initialFocus || !layer->isOpaque() || !of(parentWidget());
    m_entries.append({layer, closed, window()->focusWidget()});
    layer->setParent(this);
    layer->setGeometry(rect());
    layer->setBackdrop(before);
    // The focus moves first, or hiding the page below would pass it to whatever comes next.
    layer->show();
    if (takesFocus && !layer->isAncestorOf(window()->focusWidget()))
        (layer->initialFocus ? layer->initialFocus.get() : layer)->setFocus();
    showTop();

    if (animate) {
        play(layer->duration(), [before, motion = layer->capture()](QPainter& painter, double share) {
            painter.drawPixmap(0, 0, before);
            motion(painter, share);
        });
    }
    changed.publish();
    return closed.task();
}

void Navigator::remove(qsizetype index, const Payload& result)
{
    const Entry entry = m_entries[index];
    const bool onTop = index == m_entries.size() - 1;
    deleteNow(m_motion);
    const auto motion =
        onTop && isVisible() && entry.layer->duration() > 0ms ? entry.layer->capture() : Layer::Motion();
    if (onTop)
        setFocus();
    end(index, result);
    showTop();
    if (onTop && entry.focusBefore && entry.focusBefore->isVisible())
        entry.focusBefore->setFocus();
    else if (onTop && !m_entries.isEmpty())
        m_entries.last().layer->setFocus();
    if (motion)
        play(entry.layer->duration(), [motion](QPainter& painter, double share) { motion(painter, 1 - share); });
    changed.publish();
}

void Navigator::end(qsizetype index, const Payload& result)
{
    const Entry entry = m_entries.takeAt(index);
    discard(entry.layer);
    entry.closed.complete(result);
}

void Navigator::showTop()
{
    bool covered = false;
    for (QList<Layer*> stack = layers(); !stack.isEmpty();) {
        Layer* layer = stack.takeLast();
        layer->setVisible(!covered);
        covered |= layer->isOpaque();
    }
    // A navigator that only ever holds a drawer lets the input through while it is empty.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_entries.isEmpty());
}

void Navigator::play(std::chrono::milliseconds duration, std::function<void(QPainter&, double)> paint)
{
    m_motion = new MotionView(this, duration, std::move(paint));
}

void Navigator::resizeEvent(QResizeEvent*)
{
    deleteNow(m_motion);
    for (Layer* layer : layers())
        layer->setGeometry(rect());
}

} // namespace ondrel
