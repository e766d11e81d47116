#pragma once

#include "shared/kit/paint.h"

#include <limits>

namespace ondrel {

/// One thing in a drawing. Its functions get places on the host.
struct Piece {
    using Paint = std::function<void(QPainter&, const QRect&)>;
    using Handler = std::function<void(QPoint)>;

    QRect area;
    Paint paint;
    /// What a screen reader says.
    QString label;
    Handler onTap;
    Handler onLongPress;
    /// It is a button with these corners, and darkens under the pointer.
    std::optional<double> buttonRadius;
    /// The message's selectable text lies here.
    bool isSelectable = false;
};

/// A laid-out part of a painted row: what to paint and what takes input, back to front. Made once for each width.
class Drawing {
public:
    /// The reference lasts until the next piece is added.
    Piece& add(const QRect& area, Piece::Paint paint = {});
    /// Gives the rectangle that `part` takes.
    QRect place(Drawing part, QPoint topLeft);
    /// Puts a background under everything so far.
    Piece& underlay(const QRect& area, Piece::Paint paint);

    void box(const QRect& area, double radius, ThemeColor color);
    void icon(const QRect& area, const QString& icon, ThemeColor color);
    /// One line, shortened to fit. Gives the rectangle of the text itself, aligned within `width`.
    QRect line(QPoint topLeft, int width, const QString& text, const TextStyle& style,
               Qt::Alignment alignment = Qt::AlignLeft);

    /// Wrapped text as wide as its longest line; the last allowed line is shortened.
    static Drawing paragraph(const QString& text, const TextStyle& style, int maxWidth, int maxLines,
                             Qt::Alignment alignment = Qt::AlignLeft);

    QSize size{0, 0};
    std::vector<Piece> pieces;
};

/// The first row below `area`.
inline int below(const QRect& area)
{
    return area.y() + area.height();
}

/// The first column to the right of `area`.
inline int beside(const QRect& area)
{
    return area.x() + area.width();
}

} // namespace ondrel
