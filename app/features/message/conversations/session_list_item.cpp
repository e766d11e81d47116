#include "features/message/conversations/session_list_item.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_painter.h"

namespace ondrel {

namespace {

constexpr int avatarSize = 44;
using palette::sessionListItem::pressedFill;
constexpr ThemeColor selectedFill = colors::selectedRow;
using palette::sessionListItem::pinnedFill;
constexpr ThemeColor systemFill = colors::brand;
constexpr bool isOpaque(ThemeColor color)
{
    return qAlpha(color.dark) == 255 && qAlpha(color.light) == 255;
}
static_assert(isOpaque(pressedFill) && isOpaque(selectedFill) && isOpaque(pinnedFill), "a filled row hides the page");
constexpr TextStyle nameStyle{15, colors::text, QFont::DemiBold};
constexpr TextStyle previewStyle{13, palette::sessionListItem::previewInk};
constexpr TextStyle timeStyle{11, colors::hint};

struct Mention {
    /// A view, as a badge's frame repaints the preview many times a second.
    QStringView prefix;
    ThemeColor color;
};
constexpr Mention mentions[] = {{u"[有人@我] ", colors::badge}, {u"[@所有人] ", colors::warning}};

int textLineHeight()
{
    return qCeil(22 * fontSizeScaleProvider().get());
}

QString previewOf(const SessionEntity& session)
{
    const QString content = session.lastMessageContent.value_or(QString());
    return formatLastContent(content.isEmpty() ? session.lastMessage.value_or(QString()) : content);
}

} // namespace

int SessionListItem::height()
{
    return std::max(avatarSize, 2 * textLineHeight()) + 25;
}

SessionListItem::SessionListItem(const SessionWithDetail& item, const GroupSummaryEntity* summary, const QRect& area,
                                 bool animateBadges)
    : m_session(item.session),
      m_look(item, summary),
      m_time(formatSessionTime(item.session.lastMessageTime)),
      m_preview(previewOf(item.session)),
      m_area(area),
      m_name({.name = m_look.name,
              .vipLevel = m_look.level,
              .isLiang = m_look.isLiangInName,
              .isOfficial = m_look.isOfficial,
              .badgeAnimate = animateBadges},
             nameStyle)
{
    const int middle = area.top() + area.height() / 2, line = textLineHeight();
    m_avatar = QRect(area.left() + 16, middle - avatarSize / 2, avatarSize, avatarSize);
    m_firstLine = QRect(area.left() + dividerIndent, middle - line - 1, area.width() - dividerIndent - 16, line);
    m_secondLine = m_firstLine.translated(0, line + 1);
    const int timeWidth = textWidth(m_time, timeStyle);
    m_timeArea = m_firstLine.adjusted(std::max(0, m_firstLine.width() - timeWidth), 0, 0, 0);
    const int room = m_firstLine.width() - timeWidth - 8;
    m_nameArea = {m_firstLine.topLeft(), QSize(std::min(room, m_name.sizeHint().width()), m_firstLine.height())};
    m_marksWidth = marksWidth();
}

void SessionListItem::paintBackground(QPainter& painter, const RowState& state, bool selected) const
{
    if (state.pressed || isFilled(m_session, selected))
        painter.fillRect(m_area, state.pressed ? pressedFill.get() : selected ? selectedFill.get() : pinnedFill.get());
    if (selected)
        painter.fillRect(QRect(m_area.topLeft(), QSize(3, m_area.height())), colors::primary.get());
    else if (state.hovered && !state.pressed)
        painter.fillRect(m_area, colors::hover.get());
    if (state.focused)
        strokeRounded(painter, m_area.adjusted(4, 2, -4, -2), 8, colors::primary.faded(0.8), 1.5);
}

void SessionListItem::paint(QPainter& painter, QWidget* host) const
{
    paintAvatar(painter, host);
    m_name.paint(painter, m_nameArea, host);
    paintText(painter, m_timeArea, m_time, timeStyle, Qt::AlignRight);
    // A badge's frame reaches into the second line, but not as far as the marks at its end.
    if (isExposed(painter, m_secondLine.adjusted(m_secondLine.width() - m_marksWidth, -4, 0, 4)))
        paintMarks(painter);
    paintPreview(painter, m_secondLine.adjusted(0, 0, -m_marksWidth, 0));
}

void SessionListItem::paintAvatar(QPainter& painter, QWidget* host) const
{
    if (!isExposed(painter, avatarFrameRect(m_avatar)))
        return;
    if (m_look.isSystem) {
        fillRounded(painter, m_avatar, 12, systemFill);
        paintIcon(painter, centeredIn(m_avatar, {24, 24}), "notifications", colors::white);
        return;
    }
    paintOndrelAvatar(painter, m_avatar, {m_look.avatarUrl, m_look.avatarFrame, m_look.name, m_look.isGroup, 12}, host);
    if (!m_look.isGroup)
        paintOnlineStatus(painter, m_avatar, {m_look.isOnline, m_look.isBusy, 12, 2});
}

void SessionListItem::paintPreview(QPainter& painter, QRect area) const
{
    QString text = m_preview;
    for (const Mention& mention : mentions) {
        if (m_preview.startsWith(mention.prefix)) {
            const QString prefix = mention.prefix.toString();
            const TextStyle style = previewStyle.in(mention.color).bold();
            paintText(painter, area, prefix, style);
            area.setLeft(area.left() + textWidth(prefix, style));
            text.remove(0, prefix.size());
        }
    }
    paintText(painter, area, text, previewStyle);
}

int SessionListItem::marksWidth() const
{
    const bool unread = m_session.unreadCount > 0;
    if (!m_session.isDnd)
        return unread ? qCeil(badgeSize(badgeText(m_session.unreadCount)).width()) + 8 : 0;
    return (unread ? 26 : 14) + 8;
}

void SessionListItem::paintMarks(QPainter& painter) const
{
    const double end = m_secondLine.right() + 1, middle = QRectF(m_secondLine).center().y() + 1;
    const bool unread = m_session.unreadCount > 0;
    if (!m_session.isDnd) {
        if (unread)
            paintBadge(painter, {end, middle - 8}, badgeText(m_session.unreadCount));
        return;
    }
    if (unread)
        fillRounded(painter, QRectF(end - 8, middle - 4, 8, 8), 4, colors::badge);
    const int taken = unread ? 26 : 14;
    paintIcon(painter, QRectF(end - taken, middle - 7, 14, 14), "notifications_off", colors::hint.faded(0.8));
}

QList<PaintedPart> SessionListItem::parts() const
{
    const QRect marks = m_secondLine.adjusted(m_secondLine.width() - 24, 0, 0, 0);
    QList<PaintedPart> parts{{m_look.name, nameArea()},
                             {m_preview, m_secondLine},
                             {m_time, m_firstLine.adjusted(nameArea().width(), 0, 0, 0)}};
    if (m_session.isDnd)
        parts.append({m_session.unreadCount > 0 ? "已静音，有未读消息" : "已静音", marks});
    else if (m_session.unreadCount > 0)
        parts.append({badgeText(m_session.unreadCount), marks});
    return parts;
}

} // namespace ondrel
