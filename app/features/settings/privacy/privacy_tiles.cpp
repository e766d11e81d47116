#include "features/settings/privacy/privacy_tiles.h"

#include "shared/kit/layout.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

namespace {

constexpr double tileRadius = 15;

} // namespace

QWidget* privacyCard(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {0, 0}, true, 16);
}

QWidget* privacyBody(const QList<std::pair<QString, QWidget*>>& cards)
{
    Column column{Padding{16, 12, 16, 32}, Spacing{6}};
    for (const auto& [caption, card] : cards) {
        if (!caption.isEmpty())
            column.add(Column{Padding{16, 10, 16, 2}, new Text(caption, styles::caption)});
        else if (card != cards.first().second)
            column.add(Gap{10});
        column.add(card);
    }
    column.add(Stretch{});
    return new ScrollView(column);
}

QWidget* linkTile(const QString& title, Action onTap, Text* value)
{
    if (!value)
        return new SettingListTile(title, std::move(onTap));
    QWidget* trailing = Row{Spacing{4}, value, new Icon("chevron_right", 18, colors::hint)}.toWidget();
    return new SettingListTile(title, std::move(onTap), {.trailing = trailing});
}

ChoiceTile::ChoiceTile(const QString& title, Action onTap)
    : Pressable(title, std::move(onTap), tileRadius), m_mark(new Icon("check_circle", 22, colors::primary))
{
    setCheckable(true);
    m_mark->setVisible(false);
    auto* mark = sized(new QWidget, 22, 22);
    Row{m_mark}.attachTo(mark);
    Row{Padding{16, 14}, Spacing{12}, Expanded{new Text(title, {15, colors::text, QFont::Medium})}, mark}.attachTo(
        this);
}

void ChoiceTile::setChosen(bool chosen)
{
    setChecked(chosen);
    m_mark->setVisible(chosen);
}

} // namespace ondrel
