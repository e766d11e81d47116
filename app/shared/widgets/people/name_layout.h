#pragma once

#include "shared/theme/theme.h"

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

/// A user's name on one line, coloured by VIP level and followed by its badges. It measures its text once, and keeps
/// the cut of the last width it drew in: keep it while the name and its badges, the width and `Theme::revision` stay,
/// as a badge's frames paint it again many times a second.
class NameLayout {
public:
    struct Span {
        QString text;
        bool emphasised = false;

        bool operator==(const Span&) const = default;
    };

    /// The style's colour is that of an ordinary user's name.
    NameLayout(NameSpec spec, TextStyle style);

    /// The whole name with its badges. An animated badge's box is 30 high, but it draws within 24.
    QSize sizeHint() const;
    int badgesWidth() const;

    /// Draws from the left of `rect`, centred in its height; the name is cut short so that the badges stay. `host` is
    /// as for `paintImage`. Gives the width taken.
    int paint(QPainter& painter, const QRect& rect, QWidget* host) const;

    /// The name, split at the matches of the search term.
    const QList<Span>& spans() const { return m_whole.spans; }

private:
    struct Badge {
        QString type;
        QSize size;
    };

    QFont fontOf(const Span& span) const;
    int widthOf(const QList<Span>& spans) const;
    /// The spans that fit in `width`, and the width they take.
    struct Cut {
        QList<Span> spans;
        int width = 0;
    };
    const Cut& cutTo(int width) const;
    QBrush brushOf(const Span& span, const QRectF& text) const;

    NameSpec m_spec;
    TextStyle m_style;
    Cut m_whole;
    QList<Badge> m_badges;
    int m_lineHeight = 0;
    int m_ascent = 0;
    mutable int m_cutFor = -1;
    mutable Cut m_cut;
};

} // namespace ondrel
