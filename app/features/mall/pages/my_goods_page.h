#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// "我的商品": the owned premium numbers and the four kinds of decoration, each leading to its own list.
class MyGoodsPage : public AppScaffold {
public:
    MyGoodsPage();
};

} // namespace ondrel
