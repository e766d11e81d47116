#include "features/group/member_list.h"

#include "services/images/user_avatar_frame_helper.h"
#include "services/people/member_order.h"
#include "services/people/people_rows.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int gap = 8;
constexpr int actionSize = 30;
constexpr TextStyle roleStyle{11, colors::white, QFont::Medium};
constexpr TextStyle removeStyle{13, colors::white, QFont::Medium};
constexpr int roleHeight = 18;

QSize roleSize(const QString& role)
{
    return role.isEmpty() ? QSize() : QSize(textWidth(role, roleStyle) + 12, roleHeight);
}

QSize actionSizeOf(MemberAction action)
{
    switch (action) {
    case MemberAction::none: return {};
    case MemberAction::edit: return {actionSize, actionSize};
    case MemberAction::remove: return {textWidth("移除", removeStyle) + 28, actionSize};
    }
    return {};
}

/// Learns the frames of the painted rows only, so that a large group asks the store for a screenful at a time.
QString frameOf(const QString& userId, const std::optional<QString>& stored)
{
    if (stored && !stored->isEmpty())
        return *stored;
    const QString cached = UserAvatarFrameHelper::getAccessory(userId);
    if (cached.isEmpty() && !userId.isEmpty())
        UserAvatarFrameHelper::fetchAndCacheAccessory(userId);
    return cached;
}

} // namespace

MemberList::MemberList(const QString& name) : ItemList(name)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
}

ContactTile MemberList::tileOf(const GroupMemberEntity& row) const
{
    ContactTile tile = ContactTile::of(profileOf(row));
    tile.name = memberName(row);
    return tile;
}

MemberAction MemberList::action(const GroupMemberEntity& row) const
{
    return actionOf ? actionOf(row) : MemberAction::none;
}

MemberList::Pieces MemberList::layOut(const GroupMemberEntity& row, const QRect& area) const
{
    Pieces at;
    const int middle = area.top() + area.height() / 2;
    int right = area.right() + 1 - padding;
    if (const QSize size = actionSizeOf(action(row)); !size.isEmpty()) {
        at.action = QRect(QPoint(right - size.width(), middle - size.height() / 2), size);
        right = at.action.left() - gap;
    }
    if (const QSize size = roleSize(roleOf(row, ownerId)); !size.isEmpty()) {
        at.role = QRect(QPoint(right - size.width(), middle - size.height() / 2), size);
        right = at.role.left() - gap;
    }
    at.tile = at.role.isNull() && at.action.isNull() ? area : area.adjusted(0, 0, right + padding - area.right(), 0);
    return at;
}

int MemberList::heightOf(const GroupMemberEntity&) const
{
    // Every row has one line, and a list of 10,000 is measured at each change.
    return ContactTile{}.height();
}

void MemberList::paintItem(QPainter& painter, const GroupMemberEntity& row, const RowState& state)
{
    const Pieces at = layOut(row, state.area);
    paintContactRowBackground(painter, state, false);
    ContactTile tile = tileOf(row);
    tile.frame = frameOf(row.memberUserId, row.avatarAccessory);
    tile.paint(painter, {at.tile}, viewport());
    // The line starts after the avatar column.
    painter.fillRect(QRect(state.area.left() + 70, state.area.bottom(), state.area.width() - 86, 1),
                     colors::divider.get());

    const QString role = roleOf(row, ownerId);
    if (!role.isEmpty()) {
        const bool owns = role == u"群主";
        if (owns)
            fillRounded(painter, at.role, 4, accentGradient(at.role));
        else
            fillRounded(painter, at.role, 4, palette::groupMemberList::managerBadge.get());
        paintText(painter, at.role, role, roleStyle, Qt::AlignHCenter);
    }
    switch (action(row)) {
    case MemberAction::none: break;
    case MemberAction::edit:
        fillRounded(painter, at.action, actionSize, colors::field.get());
        paintIcon(painter, centeredIn(QRectF(at.action), {16, 16}), "edit", colors::secondaryText.get());
        break;
    case MemberAction::remove:
        fillRounded(painter, at.action, actionSize, colors::danger.get());
        paintText(painter, at.action, "移除", removeStyle, Qt::AlignHCenter);
        break;
    }
}

QList<PaintedPart> MemberList::partsOf(const GroupMemberEntity& row, const QRect& area) const
{
    const Pieces at = layOut(row, area);
    QList<PaintedPart> parts = tileOf(row).parts(at.tile);
    if (const QString role = roleOf(row, ownerId); !role.isEmpty())
        parts.append({role, at.role});
    if (action(row) == MemberAction::edit)
        parts.append({"修改群内昵称", at.action});
    else if (action(row) == MemberAction::remove)
        parts.append({"移除", at.action});
    return parts;
}

void MemberList::tapped(const GroupMemberEntity& row, QPoint place)
{
    const Pieces at = layOut(row, rowArea(rowAt(place)));
    if (!at.action.isNull() && at.action.adjusted(-6, -6, 6, 6).contains(place)) {
        if (onAction)
            onAction(row);
    } else if (onTap) {
        onTap(row);
    }
}

void MemberList::longPressed(const GroupMemberEntity& row, QPoint place)
{
    if (onLongPress)
        onLongPress(row, place);
}

CandidateList::CandidateList(const QString& name) : TileList(name)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
}

ContactTile CandidateList::tileOf(const Candidate& row) const
{
    ContactTile tile = ContactTile::of(row.person);
    tile.name = row.person.shownName("成员");
    tile.selectable = true;
    tile.ticked = row.disabled || (isTicked && isTicked(row));
    return tile;
}

void CandidateList::paintItem(QPainter& painter, const Candidate& row, const RowState& state)
{
    ContactTile tile = tileOf(row);
    if (tile.frame.isEmpty())
        tile.frame = frameOf(row.id, std::nullopt);
    paintContactRowBackground(painter, row.disabled ? RowState{state.area} : state, false);
    // A member already in the group is shown ticked and greyed.
    painter.setOpacity(row.disabled ? 0.45 : 1);
    tile.paint(painter, {state.area}, viewport());
    painter.setOpacity(1);
}

void CandidateList::tapped(const Candidate& row, QPoint)
{
    if (!row.disabled && onToggle)
        onToggle(row);
}

} // namespace ondrel
