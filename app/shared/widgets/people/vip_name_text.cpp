#include "shared/widgets/people/vip_name_text.h"

#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"
#include "shared/widgets/people/badge_painter.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

VipNameText::VipNameText(NameSpec spec, TextStyle style) : m_spec(std::move(spec)), m_style(style)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    onLongPress(this, [this](QPoint) { copyName(m_spec.name); });
}

void VipNameText::setSpec(NameSpec spec)
{
    m_spec = std::move(spec);
    updateGeometry();
    update();
}

QSize VipNameText::sizeHint() const
{
    return NameLayout(m_spec, m_style).sizeHint();
}

QSize VipNameText::minimumSizeHint() const
{
    const NameLayout name(m_spec, m_style);
    const QSize whole = name.sizeHint();
    return whole.boundedTo({name.badgesWidth() + lineHeight(m_style), whole.height()});
}

QList<PaintedPart> VipNameText::paintedParts() const
{
    return {{m_spec.name, rect()}};
}

void VipNameText::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    NameLayout(m_spec, m_style).paint(painter, rect(), this);
}

void copyName(const QString& name)
{
    if (name.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(name);
    ToastUtil::show("已复制");
}

UserBadge::UserBadge(const QString& type, int size, bool animate) : m_type(type), m_animate(animate)
{
    setFixedSize(userBadgeSize(type, size));
}

void UserBadge::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintUserBadge(painter, rect(), m_type, this, m_animate);
}

UserLevelBadge::UserLevelBadge(int level)
{
    setLevel(level);
}

void UserLevelBadge::setLevel(int level)
{
    m_level = level;
    setFixedSize(userLevelSize(level));
    update();
}

void UserLevelBadge::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintUserLevel(painter, {0, 0}, m_level);
}

} // namespace ondrel
