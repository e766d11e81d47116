#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QBoxLayout;

// Nested lists that make ordinary Qt layouts, so that a constructor reads like its page:
//     Column{Padding{16}, Spacing{8}, title, Row{Expanded{field}, button}, Stretch{}}.attachTo(this);

namespace ondrel {

class Flex;

struct Padding {
    constexpr Padding(int all = 0) : margins(all, all, all, all) {}
    constexpr Padding(int horizontal, int vertical) : margins(horizontal, vertical, horizontal, vertical) {}
    constexpr Padding(int left, int top, int right, int bottom) : margins(left, top, right, bottom) {}

    QMargins margins;
};

/// The space between every two neighbours.
struct Spacing {
    int size;
};

/// Fixed space at one place.
struct Gap {
    int size;
};

/// Space that takes what is left.
struct Stretch {
    int factor = 1;
};

/// One entry of a `Row` or `Column`. A null widget is left out, which makes an entry conditional.
class LayoutItem {
public:
    LayoutItem(QWidget* widget);
    LayoutItem(const Flex& box);
    LayoutItem(Padding padding);
    LayoutItem(Spacing spacing);
    LayoutItem(Gap gap);
    LayoutItem(Stretch stretch);

    void addTo(QBoxLayout& layout) const { m_add(layout, m_stretch, m_alignment); }

protected:
    int m_stretch = 0;
    Qt::Alignment m_alignment;

private:
    std::function<void(QBoxLayout&, int stretch, Qt::Alignment)> m_add;
};

/// An entry that takes the free space along its row or column.
struct Expanded : LayoutItem {
    Expanded(const LayoutItem& item, int factor = 1) : LayoutItem(item) { m_stretch = factor; }
};

/// An entry that keeps its own size and is placed within its cell.
struct Aligned : LayoutItem {
    Aligned(const LayoutItem& item, Qt::Alignment alignment) : LayoutItem(item) { m_alignment = alignment; }
};

struct Centered : Aligned {
    Centered(const LayoutItem& item) : Aligned(item, Qt::AlignCenter) {}
};

class Flex {
public:
    /// For entries that come from a loop.
    Flex& add(const LayoutItem& item);

    /// Lays out `widget`, disposing of whatever an earlier layout of it held.
    QBoxLayout* attachTo(QWidget* widget) const;
    QWidget* toWidget() const;
    QBoxLayout* toLayout() const;

protected:
    Flex(Qt::Orientation orientation, std::initializer_list<LayoutItem> items);

private:
    Qt::Orientation m_orientation;
    std::vector<LayoutItem> m_items;
};

struct Row : Flex {
    Row(std::initializer_list<LayoutItem> items = {}) : Flex(Qt::Horizontal, items) {}
};

struct Column : Flex {
    Column(std::initializer_list<LayoutItem> items = {}) : Flex(Qt::Vertical, items) {}
};

/// `content` in the middle of all the width, and at most `width` wide.
Row limitedWidth(QWidget* content, int width);

/// Gives a widget a fixed size in passing; a negative side stays free.
template <class Widget>
Widget* sized(Widget* widget, int width, int height)
{
    if (width >= 0)
        widget->setFixedWidth(width);
    if (height >= 0)
        widget->setFixedHeight(height);
    return widget;
}

/// Takes a widget off the screen and ends it, with its coroutines and subscriptions. Null is fine.
void discard(QWidget* widget);

/// The descendants of one class. Our classes have no meta-object, so `findChildren` cannot tell them apart.
template <class Widget>
QList<Widget*> descendantsOf(const QWidget* root)
{
    QList<Widget*> found;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (auto* match = dynamic_cast<Widget*>(child))
            found.append(match);
    return found;
}

/// `widget` itself or its nearest ancestor of one class.
template <class Widget>
Widget* ancestorOf(QWidget* widget)
{
    while (widget && !dynamic_cast<Widget*>(widget))
        widget = widget->parentWidget();
    return dynamic_cast<Widget*>(widget);
}

} // namespace ondrel
