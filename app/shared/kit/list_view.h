#pragma once

#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QAbstractScrollArea>

namespace ondrel {

/// What a row is painted from, besides its item.
struct RowState {
    /// In the viewport.
    QRect area;
    bool hovered = false;
    bool pressed = false;
    /// The keyboard stands on it.
    bool focused = false;
};

/// The usual rounded shade behind a row.
void paintRowBackground(QPainter& painter, const RowState& row, bool selected = false);

/// A list that paints its visible rows and holds no widget for any. Derive from `ItemList` rather than from this.
class ListView : public QAbstractScrollArea, public PaintedParts {
public:
    QList<PaintedPart> paintedParts() const override;

    /// -1 where there is none.
    int rowAt(const QPoint& place) const;
    QRect rowArea(int row) const;
    void scrollToRow(int row);

protected:
    explicit ListView(const QString& name);

    virtual int rowCount() const = 0;
    virtual int rowHeight(int row) const = 0;
    virtual void paintRow(QPainter& painter, int row, const RowState& state) = 0;
    /// The row's texts, the first being its name.
    virtual QList<PaintedPart> rowParts(int row, const QRect& area) const = 0;
    virtual void rowTapped(int row, QPoint place) = 0;
    virtual void rowLongPressed(int row, QPoint place) = 0;

    /// Runs `change` and measures the rows again. `change` gives each old row's new index (-1 when it is gone), by
    /// which the list keeps its place and its keyboard row.
    void changeRows(const std::function<std::function<int(int)>()>& change);
    /// Forgets a press, so that its release is no tap.
    void cancelPress();
    /// Paints what lies under the rows first, within the painter's clip.
    virtual void paintUnderRows(QPainter&) {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void measure();
    void mark(int& marked, int row);
    std::pair<int, int> rowsWithin(const QRect& area) const;

    /// Where each row begins, and where the last one ends.
    std::vector<int> m_tops{0};
    int m_hovered = -1;
    int m_pressed = -1;
    int m_focused = -1;
    QPoint m_pressPlace;
    Tween m_glide;
};

/// A painted list of values.
template <class Item>
class ItemList : public ListView {
public:
    const QList<Item>& items() const { return m_items; }
    /// Moves on each `setItems`, so that what was made from an item can be known current without comparing it.
    int itemsRevision() const { return m_itemsRevision; }

    /// The rows on screen stay where they are, as far as they are still there.
    void setItems(QList<Item> items)
    {
        ++m_itemsRevision;
        changeRows([&] {
            return [this, before = std::exchange(m_items, std::move(items))](int row) {
                const QString key = keyOf(before[row]);
                const auto found = std::ranges::find_if(this->items(), [&](const Item& i) { return keyOf(i) == key; });
                return found == m_items.cend() ? -1 : int(found - m_items.cbegin());
            };
        });
    }

protected:
    using ListView::ListView;

    virtual QString keyOf(const Item& item) const = 0;
    /// Asked again when the width or the font scale changes.
    virtual int heightOf(const Item& item) const = 0;
    virtual void paintItem(QPainter& painter, const Item& item, const RowState& state) = 0;
    virtual QList<PaintedPart> partsOf(const Item& item, const QRect& area) const = 0;
    /// Places are in the viewport.
    virtual void tapped(const Item&, QPoint) {}
    virtual void longPressed(const Item&, QPoint) {}

private:
    int rowCount() const final { return int(m_items.size()); }
    int rowHeight(int row) const final { return heightOf(m_items[row]); }
    void paintRow(QPainter& painter, int row, const RowState& state) final { paintItem(painter, items()[row], state); }
    QList<PaintedPart> rowParts(int row, const QRect& area) const final { return partsOf(m_items[row], area); }
    // The handlers get a copy, as they may change the list.
    void rowTapped(int row, QPoint place) final { tapped(Item(items()[row]), place); }
    void rowLongPressed(int row, QPoint place) final { longPressed(Item(items()[row]), place); }

    QList<Item> m_items;
    int m_itemsRevision = 0;
};

} // namespace ondrel
