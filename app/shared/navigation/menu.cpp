/*
 * Shows menu items as a popup or a bottom sheet and runs the chosen action after the modal has
 * given its result. Each row closes its modal with its own index, and `runChosen` looks that index
 * up in the same list, so rows and list must keep the same order.
 */
#include "shared/navigation/menu.h"

#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"

#include <algorithm>

namespace ondrel {

namespace {

Pressable* choice(const QString& label, int index, const Flex& content)
{
    auto* row = new Pressable(label, {}, content);
    // Set after construction because the callback needs the row itself, from which the layer to
    // close is found.
    row->setOnTap([row, index] { Navigator::close(row, index); });
    return row;
}

ThemeColor colorOf(const MenuItem& item, ThemeColor ordinary)
{
    return item.destructive ? colors::danger : ordinary;
}

ThemeColor iconColorOf(const MenuItem& item)
{
    // An explicit tint wins even on a destructive item, whose label still turns to the danger
    // colour.
    return item.tint != colors::none ? item.tint : colorOf(item, colors::secondaryText);
}

void runChosen(const QList<MenuItem>& items, const Payload& chosen)
{
    // A result without a number reads as -1, and an index outside the list yields a default item
    // with no action, so closing the menu without a choice runs nothing.
    if (const Action action = items.value(chosen.json().integer(-1)).onTap)
        action();
}

} // namespace

Task<> showMenu(QWidget* context, QPoint place, QList<MenuItem> items)
{
    if (items.isEmpty())
        co_return;
    Column rows{Padding{6}};
    for (int index = 0; index < items.size(); ++index) {
        const MenuItem& item = items[index];
        // The divider goes above its item and takes no index, so the numbering of the choices is
        // unaffected.
        if (item.separated)
            rows.add(Column{Padding{8, 4}, divider()});
        QWidget* icon = item.icon.isEmpty() ? nullptr : new Icon(item.icon, 18, iconColorOf(item));
        auto* label = new Text(item.label, TextStyle{13, colorOf(item, colors::text)});
        rows.add(choice(item.label, index, Row{Padding{10, 7, 28, 7}, Spacing{10}, icon, Expanded{label}}));
    }
    auto* content = new ScrollView(rows);
    content->setMinimumWidth(132);
    // `items` is taken by value and so lives in the coroutine while the menu is open. The empty
    // rectangle makes the point itself the anchor.
    runChosen(items, co_await showModal(context, content, popupOptions(QRect(place, QSize(0, 0)))));
}

Task<> showActionSheet(QWidget* context, QList<MenuItem> items, QString title)
{
    // With icons the rows read from the left, their labels in one column; without, each label is centred.
    const bool withIcons = std::ranges::any_of(items, [](const MenuItem& item) { return !item.icon.isEmpty(); });
    const auto line = [withIcons](const MenuItem& item, TextStyle style) {
        if (!withIcons)
            return Row{Padding{16, 13}, new Text(item.label, style, centered)};
        return Row{Padding{20, 12}, Spacing{14}, new Icon(item.icon, 22, iconColorOf(item)),
                   Expanded{new Text(item.label, style)}};
    };
    Column rows{Padding{8}};
    if (!title.isEmpty())
        rows.add(Row{Padding{16, 13}, new Text(title, styles::secondary, centered)});
    for (int index = 0; index < items.size(); ++index) {
        const MenuItem& item = items[index];
        rows.add(choice(item.label, index, line(item, styles::label.in(colorOf(item, colors::text)))));
    }
    rows.add(Gap{4}).add(divider()).add(Gap{4});
    // Not part of `items`: its row closes with -1, which `runChosen` finds no action for. Its icon
    // shows only when another item has one, since `line` decides that for the whole sheet.
    const MenuItem cancel{.label = "取消", .icon = "cancel", .tint = colors::hint};
    rows.add(choice(cancel.label, -1, line(cancel, styles::label.in(colors::secondaryText))));
    runChosen(items, co_await showModal(context, new ScrollView(rows), {.placement = Placement::BottomSheet}));
}

} // namespace ondrel
