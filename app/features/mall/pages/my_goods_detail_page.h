#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

#include <functional>

namespace ondrel {

class OwnedCardList;
class StatusView;
struct OwnedCard;

/// The owned decorations of one kind: those in use under "正在用", the rest under "我的所有装扮". Switching one on or
/// back to the default refreshes the own profile, which carries the decoration to the rest of the program, and then
/// the list, since only the server knows which one is in use.
class MyGoodsDetailPage : public AppScaffold {
public:
    explicit MyGoodsDetailPage(QString title);

    /// The kind `type` that a title names: "挂件" 1, "背景" 2, "气泡" 3, "头像" 4, tried in that order; else 1.
    static int kindOf(const QString& title);
    /// The rows for the owned decorations of a kind: in use only where "isEnable" is the boolean true.
    static QList<OwnedCard> cardsOf(const QJsonArray& owned);

private:
    Task<> load();
    Task<> enable(Json id);
    Task<> restoreDefault();
    /// One change at a time; after it the toast, the profile (the page or not), then the list again.
    Task<> change(std::function<Task<Json>()> send, QString failed, QString done);
    void show();

    int m_type;
    QJsonArray m_items;
    bool m_loading = true;
    /// One change at a time.
    bool m_changing = false;
    OwnedCardList* m_list;
    StatusView* m_status;
    TaskScope m_load;
};

} // namespace ondrel
