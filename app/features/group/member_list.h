#pragma once

#include "core/database/entities.h"
#include "features/group/member_rules.h"
#include "shared/widgets/people/contact_tile.h"

namespace ondrel {

/// What stands at the end of a member's row.
enum class MemberAction { none, edit, remove };

/// A painted list of a group's members: avatar, name with its marks, the role ("群主", "管理员") and an action.
class MemberList : public ItemList<GroupMemberEntity> {
public:
    explicit MemberList(const QString& name);

    QString ownerId;
    std::function<MemberAction(const GroupMemberEntity&)> actionOf;
    std::function<void(const GroupMemberEntity&)> onTap;
    std::function<void(const GroupMemberEntity&)> onAction;
    /// Held or right-clicked.
    std::function<void(const GroupMemberEntity&, QPoint)> onLongPress;

protected:
    QString keyOf(const GroupMemberEntity& row) const override { return row.memberUserId; }
    int heightOf(const GroupMemberEntity& row) const override;
    void paintItem(QPainter& painter, const GroupMemberEntity& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const GroupMemberEntity& row, const QRect& area) const override;
    void tapped(const GroupMemberEntity& row, QPoint place) override;
    void longPressed(const GroupMemberEntity& row, QPoint place) override;

private:
    struct Pieces {
        QRect tile;
        QRect role;
        QRect action;
    };

    ContactTile tileOf(const GroupMemberEntity& row) const;
    Pieces layOut(const GroupMemberEntity& row, const QRect& area) const;
    MemberAction action(const GroupMemberEntity& row) const;
};

/// A painted list of the picker's rows, each with its tick.
class CandidateList : public TileList<Candidate> {
public:
    explicit CandidateList(const QString& name);

    std::function<bool(const Candidate&)> isTicked;
    std::function<void(const Candidate&)> onToggle;

protected:
    QString keyOf(const Candidate& row) const override { return row.id; }
    ContactTile tileOf(const Candidate& row) const override;
    int heightOf(const Candidate&) const override { return ContactTile{}.height(); }
    void paintItem(QPainter& painter, const Candidate& row, const RowState& state) override;
    void tapped(const Candidate& row, QPoint) override;
};

} // namespace ondrel
