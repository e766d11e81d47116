#include "services/money/money_chat.h"

namespace ondrel {

MoneyChat MoneyChat::fromExtra(const Json& extra)
{
    const Json chat = extra.isObject() ? extra : Json(QJsonObject());
    return {.sessionId = chat["sessionId"].text(),
            .isGroup = chat["isGroup"].flag(),
            .targetId = chat["targetId"].text(),
            .groupMemberCount = int(chat["groupMemberCount"].integer(1))};
}

} // namespace ondrel
