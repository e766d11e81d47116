#pragma once

#include "shared/kit/buttons.h"
#include "shared/kit/painted_parts.h"

namespace ondrel {

/// A row at the head of the contacts list that leads to a page: its picture, its label, a count and a chevron.
class EntryRow : public Pressable, public PaintedParts {
public:
    /// `icon` is the name of a picture under "assets/images/contacts/".
    EntryRow(const QString& icon, const QString& label, Action onTap);

    /// None at 0; "99+" from 100 on.
    void setCount(int count);

    QList<PaintedPart> paintedParts() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect iconArea() const;
    QRect labelArea() const;
    QRectF badgeArea() const;

    QString m_icon;
    QString m_label;
    QString m_badge;
};

} // namespace ondrel
