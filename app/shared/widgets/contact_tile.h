#pragma once

#include "shared/kit/list_view.h"

namespace ondrel {

/// A contact as a row of a painted list: the avatar with frame and presence dot, the name, and a status line.
struct ContactTile {
    static int height();

    /// `host` is the list's viewport.
    void paint(QPainter& painter, const RowState& row, QWidget* host) const;
    QList<PaintedPart> parts(const QRect& area) const;
    QString statusText() const;

    QString avatar;
    QString accessory;
    QString name;
    bool isOnline = false;
    bool isBusy = false;
    /// The number in the status line.
    QString beautifulMark;
    bool isSelected = false;
    bool isBlacklisted = false;
    int vipLevel = 0;
    bool isLiang = false;
    bool isOfficial = false;
};

/// The background of a row of the contact lists: the hover shade, or the tint and left border of the selected row.
void paintContactRowBackground(QPainter& painter, const RowState& row, bool selected);

} // namespace ondrel
