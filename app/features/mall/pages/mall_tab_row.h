#pragma once

#include "features/mall/widgets/mouse_drag.h"
#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QAbstractScrollArea>

namespace ondrel {

/// The mall's five titles in one row that the mouse drags sideways; the current one is bold with the underline.
class MallTabRow : public QAbstractScrollArea, public PaintedParts {
public:
    static constexpr int tabWidth = 96;
    static constexpr int lead = 12;

    MallTabRow(QStringList titles, std::function<void(int)> onTap);

    void setCurrent(int index);
    /// Brings tab `index` towards the middle of a window `windowWidth` wide, in 300 ms.
    void scrollToTab(int index, int windowWidth);
    /// Where that puts the row: the middle of the tab at the middle of the window, within the row's extent.
    static int scrollTarget(int index, int windowWidth, int maxExtent);
    int scrollOffset() const;
    int maxExtent() const;

    QList<PaintedPart> paintedParts() const override;
    QSize sizeHint() const override { return {lead * 2 + tabWidth * int(m_titles.size()), 44}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { measure(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect tabArea(int index) const;
    void measure();

    QStringList m_titles;
    std::function<void(int)> m_onTap;
    int m_current = 0;
    Tween m_scroll;
    MouseDrag m_drag{Qt::Horizontal};
};

} // namespace ondrel
