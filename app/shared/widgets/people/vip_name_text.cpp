/*
 * Wraps a `NameLayout` in a widget and adds small widgets for a single badge and for the user
 * level. Size hints and painting share one layout, made on first use and kept until the spec or
 * the theme revision changes. Copying a name is a free function, so that it also serves names
 * drawn without this widget.
 */
#include "shared/widgets/people/vip_name_text.h"

#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"
#include "shared/widgets/people/badge_painter.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/window/app_scaffold.h"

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
    // `layout` compares only the theme's revision, so a new spec must drop the old layout here,
    // before the geometry is asked for again.
    m_layout.reset();
    updateGeometry();
    update();
}

const NameLayout& VipNameText::layout() const
{
    if (const int revision = Theme::revision().get(); !m_layout || revision != m_revision) {
        m_layout.emplace(m_spec, m_style);
        m_revision = revision;
    }
    return *m_layout;
}

QSize VipNameText::sizeHint() const
{
    return layout().sizeHint();
}

QSize VipNameText::minimumSizeHint() const
{
    const NameLayout& name = layout();
    const QSize whole = name.sizeHint();
    // Room for the badges and about one character of the name. With badges of 40 and a line height
    // of 20 that is 60, but a name that needs only 52 in all keeps 52.
    return whole.boundedTo({name.badgesWidth() + lineHeight(m_style), whole.height()});
}

QList<PaintedPart> VipNameText::paintedParts() const
{
    // Reports the full name even where the drawn one is cut short.
    return {{m_spec.name, rect()}};
}

void VipNameText::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(this);
    // Clipped, so that a badge's frame leaves the text alone.
    paintEachPart(painter, event->region(), [&](const QRegion&) {
        // The backdrop has to come first, or it would cover the name.
        if (m_pageUnder)
            AppScaffold::paintBackdropUnder(painter, this);
        layout().paint(painter, rect(), this);
    });
}

void copyName(const QString& name)
{
    // An empty name leaves the clipboard as it was and shows no message.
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
    // Two levels can have the same size, in which case the resize alone would not repaint.
    update();
}

void UserLevelBadge::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintUserLevel(painter, {0, 0}, m_level);
}

} // namespace ondrel
