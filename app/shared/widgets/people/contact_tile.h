#pragma once

#include "core/people/group.h"
#include "core/people/profile.h"
#include "shared/kit/list_view.h"
#include "shared/theme/theme.h"
#include "shared/widgets/people/avatar_painter.h"

namespace ondrel {

/// A piece of a row's second line.
struct TileText {
    QString text;
    TextStyle style = styles::caption;
    /// A small dot before the text.
    std::optional<ThemeColor> dot;
};

/// A person or a group as a row of a painted list: the avatar with its frame (and presence dot), the name with its
/// marks, a second line, a count at the end and a tick. It holds what it shows and fetches nothing.
///     ContactTile{.avatar = url, .name = "苏晴", .vipLevel = 2, .selectable = true, .ticked = true}
struct ContactTile {
    /// A person's row as every list shows them: shown name, avatar and frame, marks and account state.
    static ContactTile of(const Profile& person);
    /// A group's row: shown name, avatar, level and premium-number mark.
    static ContactTile of(const Group& group);

    /// Where each piece lies in the row's area; painting and the painted parts both read it.
    struct Layout {
        struct Piece {
            QRectF dot;
            QRect text;
        };

        QRect avatar;
        /// The name with its badges.
        QRect name;
        /// Of "已注销" and "已封禁", as far as they are shown.
        QList<QRect> tags;
        QList<Piece> detail;
        /// Of `moreDetail`, line by line.
        QList<QList<Piece>> moreDetail;
        QRectF badge;
        QRectF tick;
    };

    /// At the current font scale.
    int height() const;
    Layout layOut(const QRect& area) const;
    /// `host` is the list's viewport.
    void paint(QPainter& painter, const RowState& row, QWidget* host) const;
    /// The name first.
    QList<PaintedPart> parts(const QRect& area) const;

    /// The picture's address; without one the row shows the initial, or the figure of a group.
    QString avatar;
    /// The avatar frame: an address or an asset path.
    QString frame;
    /// A white icon on a disc of `symbolFill`, in place of a picture.
    QString symbol;
    ThemeColor symbolFill = colors::primary;
    bool isGroup = false;
    /// The dot on the avatar; none where presence is not shown.
    std::optional<OnlineStatus> presence;

    QString name;
    ThemeColor nameColor = colors::text;
    /// A search term to emphasise in the name.
    QString highlight;
    int vipLevel = 0;
    /// A premium number.
    bool isLiang = false;
    bool isOfficial = false;
    /// "已注销".
    bool isClosed = false;
    /// "已封禁".
    bool isBanned = false;
    /// A tag of the row's own after the name, such as "群主".
    QString tag;

    /// None gives a row of one line.
    QList<TileText> detail;
    /// Lines under the second one, such as a message under its sender.
    QList<QList<TileText>> moreDetail;
    /// A count in a bubble at the end, such as the unread ones; none when empty.
    QString badge;
    /// A selectable row shows a tick, filled when ticked.
    bool selectable = false;
    bool ticked = false;
    /// The row whose page is open beside the list.
    bool isSelected = false;
    /// A line under the row, which sets it apart from the rows that follow.
    bool divider = false;
};

/// A contact's presence as a second line: a dot, "在线", "忙碌", "离线" or "已拉黑", a bar and the ID text.
QList<TileText> presenceLine(bool isOnline, bool isBusy, bool isBlacklisted, const QString& idText);

/// The background of a row of the contact lists: the hover shade, or the tint and left border of the selected row.
void paintContactRowBackground(QPainter& painter, const RowState& row, bool selected);

/// A painted list whose rows are the tiles of its items.
template <class Item>
class TileList : public ItemList<Item> {
protected:
    using ItemList<Item>::ItemList;

    /// Asked for each paint, so it should be cheap.
    virtual ContactTile tileOf(const Item& item) const = 0;

    int heightOf(const Item& item) const override { return tileOf(item).height(); }
    void paintItem(QPainter& painter, const Item& item, const RowState& row) override
    {
        tileOf(item).paint(painter, row, this->viewport());
    }
    QList<PaintedPart> partsOf(const Item& item, const QRect& area) const override { return tileOf(item).parts(area); }
};

} // namespace ondrel
