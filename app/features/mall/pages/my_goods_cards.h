#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "shared/kit/list_view.h"

#include <QLinearGradient>

namespace ondrel {

/// One row of the owned-goods lists: a section's heading, a line of text, or the card of one owned thing.
struct OwnedCard {
    enum class Kind { Heading, Note, Card };
    /// The look of the card's button.
    enum class Look { Gold, Grey, Accent, Outline };

    Kind kind = Kind::Card;
    QString key;
    QString title;
    /// The card's second line.
    QString line;
    /// A decoration's picture or Lottie file: only an http address is drawn, else a grey box with a picture icon.
    QString picture;
    /// A premium number's card: the gold "靓" badge in its corner and no picture.
    bool numberBadge = false;
    /// Empty for none.
    QString button;
    Look look = Look::Gold;
    /// Plain text where there is no button.
    QString note;
    /// The record the card stands for.
    Json record;
};

/// The premium numbers' gold, left to right across `area`.
QLinearGradient goldGradient(const QRectF& area);

/// The painted list of the owned decorations and numbers.
class OwnedCardList : public ItemList<OwnedCard> {
public:
    explicit OwnedCardList(const QString& name);

    /// A tap on a card's button.
    Stream<OwnedCard> buttonTapped;

protected:
    QString keyOf(const OwnedCard& card) const override { return card.key; }
    int heightOf(const OwnedCard& card) const override;
    void paintItem(QPainter& painter, const OwnedCard& card, const RowState& row) override;
    QList<PaintedPart> partsOf(const OwnedCard& card, const QRect& area) const override;
    void tapped(const OwnedCard& card, QPoint place) override;
};

} // namespace ondrel
