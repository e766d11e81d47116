#pragma once

#include "features/profile/favorites/favorite_body.h"
#include "features/profile/favorites/favorite_rules.h"
#include "shared/kit/list_view.h"
#include "shared/kit/text.h"

namespace ondrel {

/// A card of the favorites list.
struct FavoriteRow {
    FavoriteItem item;
    FavoriteBody body;
    /// Its place in the list, which keys a row without an id.
    int index = 0;
};

/// The collected messages as cards: a body, the sender and the time, and a round tick in select mode.
class FavoriteList : public ItemList<FavoriteRow> {
public:
    FavoriteList();

    /// The id under which a collected voice plays.
    static QString voiceId(const FavoriteItem& item) { return "favorite_" + item.id; }

    /// Measures the rows again for the room that the ticks take.
    void setSelecting(bool selecting);
    std::function<bool(const QString& id)> isSelected;
    std::function<void(const FavoriteRow& row)> onTap;

protected:
    QString keyOf(const FavoriteRow& row) const override;
    int heightOf(const FavoriteRow& row) const override;
    void paintItem(QPainter& painter, const FavoriteRow& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const FavoriteRow& row, const QRect& area) const override;
    void tapped(const FavoriteRow& row, QPoint) override { onTap(row); }

private:
    struct Layout {
        QRect tick;
        QRect card;
        QRect body;
        QRect footer;
    };
    Layout layOut(const FavoriteRow& row, const QRect& area) const;
    int bodyWidth() const;
    TextBlock textOf(const FavoriteRow& row) const;
    bool isPlaying(const FavoriteRow& row) const;

    bool m_selecting = false;
    /// By row id, for the body width and font size in `m_textsFor`.
    mutable QHash<QString, TextBlock> m_texts;
    mutable std::pair<int, int> m_textsFor;
};

} // namespace ondrel
