#pragma once

#include "core/common/task.h"
#include "services/api/premium_number_api_service.h"
#include "shared/kit/painted_parts.h"
#include "shared/theme/theme.h"

#include <QLinearGradient>
#include <QWidget>

namespace ondrel {

/// The names of the kinds of premium number, by `beType`.
inline const QStringList numberKindNames{"个人靓号", "群组靓号", "会议靓号"};

/// The light gold of the plaza, the search and the detail, from the upper left of `area` to its lower right.
QLinearGradient plazaGold(const QRectF& area);
/// The dark brown of the plaza's banner and the search header, under the banner picture.
void paintNumberBanner(QPainter& painter, const QRectF& area, double radius);

/// A group of numbers on sale. A group of the plaza has a header row that opens its category, even untitled; the one
/// section of a search or a category has none.
struct NumberSection {
    QString title;
    QList<PremiumNumberApiService::NumberTile> tiles;
    bool headed = true;
};

/// A page of the search or the category as one untitled section: none for an answer that is no object, and a failure
/// when its "records" is no list.
NumberSection sectionOfPage(const Json& page);

/// The picture of nothing found above `text`; where the picture cannot be drawn, the icon `fallbackIcon`, or nothing.
QWidget* numberEmptyState(const QString& text, TextStyle style, QString fallbackIcon = {});

struct NumberGridColors {
    /// Behind each section's tiles; none leaves them bare.
    ThemeColor card = colors::none;
    ThemeColor title = colors::text;
    /// The header's arrow.
    ThemeColor subtitle = colors::secondaryText;
};

/// The number tiles of the plaza, the search and the category, painted in one widget: 3 columns 10 apart, each
/// tile 1.25 times as wide as high, the number above its price. It grows with its tiles and leaves the scrolling to its
/// parent. A tap on a tile opens the tile's detail page.
class NumberGrid : public QWidget, public PaintedParts {
public:
    explicit NumberGrid(NumberGridColors colors = {});

    /// `fallbackBeType` is the kind of a tile that names none.
    void setSections(QList<NumberSection> sections, int fallbackBeType);
    const QList<NumberSection>& sections() const { return m_sections; }
    /// No section has a tile.
    bool hasNoTiles() const;

    /// What a tap on a section's header opens, given its title.
    void setHeaderRoute(std::function<Path(const QString& title)> route) { m_headerRoute = std::move(route); }

    QList<PaintedPart> paintedParts() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    /// A tile, or a section's header when `tile` is -1.
    struct Spot {
        int section = -1;
        int tile = -1;
        bool operator==(const Spot&) const = default;
    };

    int sectionTop(int section, int width) const;
    int sectionHeight(const NumberSection& section, int width) const;
    QRect headerArea(int section) const;
    QRect cardArea(int section) const;
    QRect tileArea(int section, int tile) const;
    QSize tileSize(int width) const;
    Spot spotAt(QPoint place) const;
    void mark(Spot& marked, Spot spot);
    /// The headers and tiles in the order that the keyboard visits them.
    QList<Spot> focusOrder() const;
    /// The spot that the keyboard moves to from `from` by `key`.
    Spot keyStep(const QList<Spot>& order, int from, int key) const;
    void paintTile(QPainter& painter, const PremiumNumberApiService::NumberTile& tile, const QRect& area, Spot spot,
                   bool focused);
    Task<> open(Spot spot);

    NumberGridColors m_colors;
    int m_fallbackBeType = 0;
    std::function<Path(const QString&)> m_headerRoute;
    QList<NumberSection> m_sections;
    Spot m_hovered;
    Spot m_pressed;
    /// Into `focusOrder`.
    int m_focused = 0;
    bool m_opening = false;
};

} // namespace ondrel
