#pragma once

#include "core/database/entities.h"
#include "shared/widgets/control_tile_list.h"

namespace ondrel {

/// A painted list of friends, each as `friendTile` shows him without presence. Avatar frames are learnt for the rows
/// that are painted.
class FriendList : public ControlTileList<FriendEntity> {
public:
    explicit FriendList(const QString& name);

    /// What a page adds to each row: a tick.
    std::function<void(const FriendEntity&, ContactTile&)> decorate;
    /// What stands at the end of each row.
    std::function<QList<RowControl>(const FriendEntity&)> controls;
    std::function<void(const FriendEntity&)> onTap;
    std::function<void(const FriendEntity&, const RowControl&)> onControl;

protected:
    QString keyOf(const FriendEntity& row) const override { return row.friendId; }
    ContactTile tileOf(const FriendEntity& row) const override;
    QList<RowControl> controlsOf(const FriendEntity& row) const override;
    void controlTapped(const FriendEntity& row, const RowControl& control) override;
    void opened(const FriendEntity& row, bool) override;
    void paintItem(QPainter& painter, const FriendEntity& row, const RowState& state) override;
};

} // namespace ondrel
