/*
 * Paints the password conditions as a line of labels that wraps to the widget's width. `flow()`
 * alone decides where each label lies, and the size hint, the height for a width and the painting
 * all rest on it. `setPassword()` only moves the tweens, whose values the painting turns into
 * colour and weight.
 */
#include "shared/widgets/account/password_strength_indicator.h"

#include "core/common/password_validator.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr int separatorWidth = 16;
constexpr TextStyle metStyle{12, palette::passwordStrengthIndicator::met, QFont::DemiBold};

// The order matters: one index links a condition, its tween in `m_met` and its part from `flow()`.
constexpr struct {
    const char* label;
    bool (*holds)(const QString&);
} conditions[] = {
    {"8-20位", PasswordValidator::hasValidLength},   {"大写字母", PasswordValidator::hasUppercase},
    {"小写字母", PasswordValidator::hasLowercase},   {"数字", PasswordValidator::hasDigit},
    {"特殊符号", PasswordValidator::hasSpecialChar},
};

} // namespace

PasswordStrengthIndicator::PasswordStrengthIndicator()
{
    // A deque builds each tween in place and does not move the earlier ones as it grows.
    while (m_met.size() < std::size(conditions))
        m_met.emplace_back(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PasswordStrengthIndicator::setPassword(const QString& password)
{
    for (size_t index = 0; index < m_met.size(); ++index)
        m_met[index].animateTo(conditions[index].holds(password), 200ms);
}

QSize PasswordStrengthIndicator::sizeHint() const
{
    // At this width nothing wraps, so the last label marks the right end. The 1 is added because a
    // QRect's bottom right is its last pixel inside.
    const QPoint corner = flow(QWIDGETSIZE_MAX).last().area.bottomRight();
    return {corner.x() + 1, corner.y() + 1};
}

QList<PaintedPart> PasswordStrengthIndicator::flow(int width) const
{
    QList<PaintedPart> parts;
    QPoint at;
    for (const auto& condition : conditions) {
        // Measured in the met style whatever the state, so labels don't shift when their weight
        // changes.
        const QSize size(textWidth(condition.label, metStyle), lineHeight(metStyle));
        // The first label of a line never wraps, however narrow the widget. With labels 40 wide
        // and a width of 100, the second spans 56 to 96 and fits; the third would start at 112, so
        // it opens a new line.
        if (at.x() > 0 && at.x() + size.width() > width)
            at = {0, at.y() + size.height()};
        parts.append({condition.label, {at, size}});
        at.rx() += size.width() + separatorWidth;
    }
    return parts;
}

void PasswordStrengthIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QList<PaintedPart> parts = paintedParts();
    for (int index = 0; index < parts.size(); ++index) {
        const auto& [label, area] = parts[index];
        const double met = m_met[index].value();
        const ThemeColor color(mix(colors::hint, metStyle.color, met).rgba());
        paintText(painter, area, label, {metStyle.size, color, met > 0.5 ? metStyle.weight : QFont::Normal});
        if (area.left() > 0)
            paintText(painter, QRect(area.left() - separatorWidth, area.top(), separatorWidth, area.height()), "·",
                      {11, colors::outline, QFont::Bold}, Qt::AlignHCenter);
    }
}

} // namespace ondrel
