/*
 * Turns a declarative tree of rows and columns into Qt box layouts. Each item is stored as a
 * function that adds itself to a layout, so a tree can be copied and built more than once.
 * Attaching a tree to a widget replaces its old layout, keeps the child widgets that occur again
 * and discards the rest.
 */
#include "shared/kit/layout.h"

#include "core/common/lifetime.h"

#include <QBoxLayout>

namespace ondrel {

namespace {

// Goes into nested layouts but not into the widgets themselves; spacers are neither and are passed
// over.
void collectWidgets(const QLayout& layout, QWidgetList& widgets)
{
    for (int i = 0; i < layout.count(); ++i) {
        if (QWidget* widget = layout.itemAt(i)->widget())
            widgets.append(widget);
        else if (const QLayout* nested = layout.itemAt(i)->layout())
            collectWidgets(*nested, widgets);
    }
}

} // namespace

LayoutItem::LayoutItem(QWidget* widget)
    : m_add([widget](QBoxLayout& layout, int stretch, Qt::Alignment alignment) {
          // A null widget adds nothing, so callers can write optional items inline.
          if (widget)
              layout.addWidget(widget, stretch, alignment);
      })
{}

LayoutItem::LayoutItem(const Flex& box)
    : m_add([box](QBoxLayout& layout, int stretch, Qt::Alignment alignment) {
          QBoxLayout* nested = box.toLayout();
          layout.addLayout(nested, stretch);
          // The alignment can be set only once the nested layout is in the outer one, which looks
          // it up among its items.
          layout.setAlignment(nested, alignment);
      })
{}

LayoutItem::LayoutItem(Padding padding)
    : m_add([padding](QBoxLayout& layout, auto...) { layout.setContentsMargins(padding.margins); })
{}

LayoutItem::LayoutItem(Spacing spacing)
    : m_add([spacing](QBoxLayout& layout, auto...) { layout.setSpacing(spacing.size); })
{}

LayoutItem::LayoutItem(Gap gap) : m_add([gap](QBoxLayout& layout, auto...) { layout.addSpacing(gap.size); }) {}

LayoutItem::LayoutItem(Stretch stretch)
    : m_add([stretch](QBoxLayout& layout, auto...) { layout.addStretch(stretch.factor); })
{}

Flex::Flex(Qt::Orientation orientation, std::initializer_list<LayoutItem> items)
    : m_orientation(orientation), m_items(items)
{}

Flex& Flex::add(const LayoutItem& item)
{
    m_items.push_back(item);
    return *this;
}

QBoxLayout* Flex::toLayout() const
{
    auto* layout = new QBoxLayout(m_orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Clears the margins and spacing that the style would give; items that set them run
    // afterwards.
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (const LayoutItem& item : m_items)
        item.addTo(*layout);
    return layout;
}

QBoxLayout* Flex::attachTo(QWidget* widget) const
{
    QWidgetList before;
    if (const QLayout* old = widget->layout()) {
        collectWidgets(*old, before);
        // A widget refuses a second layout while it has one. Deleting the old layout leaves its
        // widgets alive, so they are collected first.
        delete old;
    }
    QBoxLayout* layout = toLayout();
    widget->setLayout(layout);

    QWidgetList after;
    collectWidgets(*layout, after);
    for (QWidget* child : before)
        if (child->parentWidget() == widget && !after.contains(child))
            discard(child);
    return layout;
}

QWidget* Flex::toWidget() const
{
    auto* widget = new QWidget;
    attachTo(widget);
    return widget;
}

Row limitedWidth(QWidget* content, int width)
{
    content->setMaximumWidth(width);
    return Row{Stretch{0}, Expanded{content}, Stretch{0}};
}

void discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    dispose(widget);
}

} // namespace ondrel
