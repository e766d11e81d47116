#pragma once

#include "core/common/json.h"
#include "shared/kit/list_view.h"

namespace ondrel {

/// The history's cards, painted: the target, the reason and the time, then the content and a note while under review,
/// or the result with its mark once processed. Which of the two follows the tab, not the record.
class ComplaintCards : public ItemList<Json> {
public:
    ComplaintCards(const QString& name, bool processed);

protected:
    QString keyOf(const Json& record) const override;
    int heightOf(const Json& record) const override;
    void paintItem(QPainter& painter, const Json& record, const RowState& state) override;
    QList<PaintedPart> partsOf(const Json& record, const QRect& area) const override;
    void tapped(const Json& record, QPoint) override;

private:
    bool m_processed;
};

} // namespace ondrel
