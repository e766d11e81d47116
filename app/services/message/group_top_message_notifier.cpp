#include "services/message/group_top_message_notifier.h"

#include "core/common/json.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "services/account/account_providers.h"

namespace ondrel {

GroupTopMessageNotifier& GroupTopMessageNotifier::instance()
{
    static ProcessWide<GroupTopMessageNotifier> one;
    return one.get();
}

void GroupTopMessageNotifier::notifyTopMessageChanged(const QString& groupId,
                                                      const std::optional<QJsonObject>& topMessage) const
{
    succeeds(db().write(store::saveGeneralCache, currentUserId(), CacheKey::topMessage(groupId),
                        topMessage ? Json(*topMessage).encode() : QString("")));
    publish(groupId, topMessage);
}

} // namespace ondrel
