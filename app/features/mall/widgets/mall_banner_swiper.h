#pragma once

#include "features/mall/widgets/mouse_drag.h"
#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QPixmap>
#include <QWidget>

namespace ondrel {

/// A banner card of pages that the mouse drags sideways, with a bar for each page; a bar takes a click too. There is
/// no timer and no wrapping round. Only the page in view is painted, so only its animations run.
class MallBannerSwiper : public QWidget, public PaintedParts {
public:
    static constexpr int cardHeight = 210;

    /// `onPageChanged` hears of the page in the middle of the view as soon as it changes, also in the middle of a drag.
    explicit MallBannerSwiper(std::function<void(int)> onPageChanged);

    /// Takes the pages in place of those before; without any the banner takes no room.
    void setPages(const QList<QWidget*>& pages);
    int pageCount() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    void jumpToPage(int index);
    void animateToPage(int index);

    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { place(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF card() const;
    /// The card with its shadow and picture, made once for each size and theme: the pages' animations repaint over
    /// it many times a second.
    const QPixmap& backdrop();
    QRectF barArea(int index) const;
    /// Lays the pages out at the offset, and notes the page that has come to the middle.
    void place();

    std::function<void(int)> m_onPageChanged;
    QList<QWidget*> m_pages;
    /// In pages.
    Tween m_offset;
    /// A bar's share of being the current one.
    std::vector<std::unique_ptr<Tween>> m_bars;
    QPixmap m_backdrop;
    std::pair<QSize, bool> m_backdropKey;
    int m_current = 0;
    /// In pixels of the offset.
    MouseDrag m_drag{Qt::Horizontal};
};

} // namespace ondrel
