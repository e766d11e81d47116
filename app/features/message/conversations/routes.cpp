#include "features/message/conversations/routes.h"

#include "features/message/conversations/message_list_page.h"

namespace ondrel {

RouteTable conversationRoutes()
{
    return {{"/conversations", plainPage<MessageListPage>}};
}

} // namespace ondrel
