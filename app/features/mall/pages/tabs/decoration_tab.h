#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QWidget>

namespace ondrel {

struct DecorationKind;
class MallBannerSwiper;
class MallItemGrid;
class MallSubTabSwitcher;
class StatusView;

/// One decoration tab of the mall: the level switch, then the first 20 on sale of its kind and level as a grid, with
/// the first three also in a carousel where the kind has one. A tap opens the purchase sheet, or for a chat background
/// its preview page. Each level switch loads anew, and only the newest load counts.
class DecorationTab : public QWidget {
public:
    explicit DecorationTab(const DecorationKind& kind);

    int levelIndex() const { return m_levelIndex; }

private:
    void selectLevel(int index);
    Task<> load();
    void show(const QList<Json>& records);
    void open(const Json& record, QWidget* context);
    QWidget* carouselPage(const Json& record);

    const DecorationKind& m_kind;
    int m_levelIndex = 0;
    QList<Json> m_records;
    MallSubTabSwitcher* m_switcher;
    MallBannerSwiper* m_swiper = nullptr;
    MallItemGrid* m_grid;
    StatusView* m_status;
    TaskScope m_loads;
};

// The four of the mall, one kind each.
class AvatarPendantTab : public DecorationTab {
public:
    AvatarPendantTab();
};

class ChatBackgroundTab : public DecorationTab {
public:
    ChatBackgroundTab();
};

class ChatBubbleTab : public DecorationTab {
public:
    ChatBubbleTab();
};

class CustomAvatarTab : public DecorationTab {
public:
    CustomAvatarTab();
};

} // namespace ondrel
