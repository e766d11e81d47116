#pragma once

#include "shared/kit/animation.h"

#include <QWidget>

namespace ondrel {

/// The narrow layout's grid of things to send, eight to a page. A drag, the wheel or a dot turns the page.
class AttachmentPanel : public QWidget {
public:
    static constexpr QStringView quickPhrasesAction = u"quick_phrases";

    AttachmentPanel(bool isGroup, std::function<void(QString action)> onAction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override { placeCells(); }
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void buildCells();
    void placeCells();
    int pageCount() const;
    void turnTo(int page);
    bool followDrag(QWidget* source, const QMouseEvent& event);
    QRectF dotArea(int page) const;

    bool m_isGroup;
    std::function<void(QString)> m_onAction;
    QWidgetList m_cells;
    int m_page = 0;
    /// In pages.
    Tween m_offset{this, 0, [this] { placeCells(); }};
    int m_pressX = 0;
    bool m_dragging = false;
};

} // namespace ondrel
