#include "features/contacts/routes.h"

#include "features/contacts/global_search_page.h"
#include "features/contacts/search_chat_history_page.h"
#include "features/contacts/system_announcement_page.h"

namespace ondrel {

RouteTable contactRoutes()
{
    return {
        // The searches and the announcements.
        {"/global_search",
         [](const RouteRequest& request) { return new GlobalSearchPage(request.query["keyword"].text()); }},
        {"/search_chat_history",
         [](const RouteRequest& request) {
             return new SearchChatHistoryPage(request.query.first("sessionId", "id").text());
         }},
        {"/system_announcement", plainPage<SystemAnnouncementPage>},
    };
}

} // namespace ondrel
