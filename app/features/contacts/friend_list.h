#pragma once

#include "core/database/entities.h"
#include "shared/widgets/contact_tile.h"

namespace ondrel {

/// A friend as the friend-group pages and the friend selector show him: the avatar, else the drawn one of his id; the
/// shown name with its marks; "ID: " and his number.
ContactTile friendRowTile(const FriendEntity& row);

/// A painted list of friends. Avatar frames are learnt for the rows that are painted.
class FriendList : public TileList<FriendEntity> {
public:
    explicit FriendList(const QString& name);

    /// What a page adds to each row: a tick, an action.
    std::function<void(const FriendEntity&, ContactTile&)> decorate;
    /// `onAction` tells whether the tap was on the row's action.
    std::function<void(const FriendEntity&, bool onAction)> onTap;

protected:
    QString keyOf(const FriendEntity& row) const override { return row.friendId; }
    ContactTile tileOf(const FriendEntity& row) const override;
    void paintItem(QPainter& painter, const FriendEntity& row, const RowState& state) override;
    void tapped(const FriendEntity& row, QPoint place) override;
};

} // namespace ondrel
