#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>

class QPainter;
class QWidget;

namespace ondrel {

struct NameSpec {
    QString name;
    int vipLevel = 0;
    bool isLiang = false;
    bool isOfficial = false;
    bool showBadges = true;
    int badgeSize = 14;
    /// A search term to emphasise.
    QString highlight;
    bool badgeAnimate = true;

    bool operator==(const NameSpec&) const = default;
};

/// A user's name on one line, coloured by VIP level and followed by its badges. Cheap enough to make for each paint.
class NameLayout {
public:
    /// `color` is that of an ordinary user's name.
    NameLayout(NameSpec spec, const QFont& font, QColor color);

    /// The whole name with its badges. An animated badge reaches beyond this height, to 30.
    QSize sizeHint() const;

    /// Draws from the left of `rect`, centred in its height; the name is cut short so that the badges stay. `host` is
    /// as for `paintImage`. Gives the width taken.
    int paint(QPainter& painter, const QRect& rect, QWidget* host) const;

    /// The starts and lengths of the matches of the search term.
    QList<std::pair<int, int>> matches() const;

private:
    struct Badge {
        QString type;
        int size;
    };

    int badgesWidth() const;
    int textWidth() const;
    int paintText(QPainter& painter, const QRect& rect) const;
    QBrush brush(const QRectF& text) const;

    NameSpec m_spec;
    QFont m_font;
    QColor m_color;
    QList<Badge> m_badges;
};

} // namespace ondrel
