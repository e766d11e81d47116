#pragma once

#include "features/contacts/contacts_rows.h"

namespace ondrel {

/// The painted list of either tab of the contacts list: folding headers, people, groups and the row that loads more.
/// The row whose page is open beside it is highlighted, and frames are learnt for the rows that are seen.
class ContactsList : public ItemList<ContactsRow> {
public:
    explicit ContactsList(const QString& name);

    /// The place is in the viewport.
    Stream<ContactsRow, QPoint> tappedRow;
    Stream<ContactsRow, QPoint> longPressedRow;

protected:
    QString keyOf(const ContactsRow& row) const override { return row.key; }
    int heightOf(const ContactsRow& row) const override;
    void paintItem(QPainter& painter, const ContactsRow& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const ContactsRow& row, const QRect& area) const override;
    void tapped(const ContactsRow& row, QPoint place) override { tappedRow.publish(row, place); }
    void longPressed(const ContactsRow& row, QPoint place) override { longPressedRow.publish(row, place); }

private:
    /// With what is known now of its frame and selection.
    ContactTile tileOf(const ContactsRow& row) const;
};

} // namespace ondrel
