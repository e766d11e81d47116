#pragma once

#include "core/common/json.h"
#include "shared/kit/list_view.h"

namespace ondrel {

/// The devices of the account as painted cards: the icon's tile, the name with "本机" or "可信", the code, the last
/// sign-in and its address, and "移除" on every card. A long press asks to remove a card too, for the keyboard.
class DeviceCards : public ItemList<Json> {
public:
    explicit DeviceCards(std::function<void(const Json&)> onRemove);

    /// This installation's code, which marks its own card.
    void setOwnCode(const QString& code);

protected:
    QString keyOf(const Json& record) const override;
    int heightOf(const Json& record) const override;
    void paintItem(QPainter& painter, const Json& record, const RowState& state) override;
    QList<PaintedPart> partsOf(const Json& record, const QRect& area) const override;
    void tapped(const Json& record, QPoint place) override;
    void longPressed(const Json& record, QPoint) override { m_onRemove(record); }
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// -1 when the pointer is over none.
    void hoverRemove(int row);

    std::function<void(const Json&)> m_onRemove;
    QString m_ownCode;
    /// The row whose "移除" the pointer is over.
    int m_hoveredRemove = -1;
};

} // namespace ondrel
