#include "shared/kit/animation.h"

#include "core/common/process_wide.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace ondrel {

namespace {

/// One timer for all endless animations, so that they share their repaints.
class FrameClock {
public:
    void request(QWidget* widget, const QRect& area)
    {
        m_due.emplace_back(widget, area);
        if (!m_timer.isActive())
            m_timer.once(16ms);
    }

private:
    void tick()
    {
        for (const auto& [widget, area] : std::exchange(m_due, {}))
            if (widget)
                widget->update(area);
    }

    std::vector<std::pair<QPointer<QWidget>, QRect>> m_due;
    Timer m_timer{[this] { tick(); }};
};

} // namespace

Tween::Tween(QWidget* widget, double initial, std::function<void()> onStep)
    : m_widget(widget), m_onStep(std::move(onStep)), m_value(initial), m_target(initial)
{}

Tween::~Tween() = default;

void Tween::animateTo(double target, std::chrono::milliseconds duration, QEasingCurve::Type curve)
{
    if (target == m_target)
        return;
    if (!m_widget->isVisible())
        return jumpTo(target);
    if (!m_animation) {
        m_animation = std::make_unique<QVariantAnimation>();
        QObject::connect(m_animation.get(), &QVariantAnimation::valueChanged, m_widget,
                         [this](const QVariant& value) { step(value.toDouble()); });
    }
    m_target = target;
    m_animation->stop();
    {
        const QSignalBlocker quiet(m_animation.get());
        m_animation->setKeyValues({{0, m_value}, {1, target}});
        m_animation->setDuration(int(duration.count()));
        m_animation->setEasingCurve(curve);
    }
    m_animation->start();
}

bool Tween::isMoving() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void Tween::jumpTo(double target)
{
    if (m_animation)
        m_animation->stop();
    m_target = target;
    step(target);
}

void Tween::step(double value)
{
    m_value = value;
    if (m_onStep)
        m_onStep();
    else
        m_widget->update();
}

void requestFrame(QWidget* widget, const QRect& area)
{
    static ProcessWide<FrameClock> clock;
    clock.get().request(widget, area.isNull() ? widget->rect() : area);
}

double loopPhase(QWidget* widget, std::chrono::milliseconds period, const QRect& area)
{
    requestFrame(widget, area);
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch() % period) / period;
}

} // namespace ondrel
