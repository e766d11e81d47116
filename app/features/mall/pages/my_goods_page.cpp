/*
 * Builds a fixed menu in which each row pushes the route of one list of owned goods.
 */
#include "features/mall/pages/my_goods_page.h"

#include "core/common/path.h"
#include "shared/kit/scroll_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

MyGoodsPage::MyGoodsPage()
{
    setAppBar(new CustomAppBar("我的商品"));
    QWidgetList rows{new SettingListTile("靓号背包", [this] { ResponsiveUtil::push(this, "/my_premium_numbers"); })};
    // The label is also the "title" sent along, and `MyGoodsDetailPage::kindOf` looks for words
    // such as "挂件" in a title, so rewording one here can change the kind.
    for (const QString kind : {"头像挂件", "聊天背景", "聊天气泡", "个性头像"})
        rows.append(new SettingListTile(
            kind, [this, kind] { ResponsiveUtil::push(this, Path("/my_goods_detail").with("title", kind)); }));
    setBody(new ScrollView(Column{Padding{16, 12, 16, 32}, new SettingGroupCard(rows, {0, 0}, true, 16), Stretch{}}));
}

} // namespace ondrel
