#include "features/message/pages/calls/routes.h"

#include "features/message/pages/calls/group_call_page.h"
#include "features/message/pages/calls/private_call_page.h"
#include "features/message/pages/calls/private_call_widget.h"

namespace ondrel {

RouteTable callRoutes()
{
    return {
        // A pane gets the call view itself, for the overlay's panel; the app router the page that hands it over.
        {"/chat_private_video",
         [](const RouteRequest& request) -> QWidget* {
             const PrivateCallSetup setup = ChatPrivateVideoPage::setupOf(request.query);
             if (request.inPane)
                 return new ChatPrivateVideoWidget(setup);
             return new ChatPrivateVideoPage(setup);
         },
         Transition::None, true},
        // Always the page: the dispatcher and the overlay push it over the window.
        {"/chat_group_video",
         [](const RouteRequest& request) { return new ChatGroupVideoPage(ChatGroupVideoPage::optionsOf(request)); },
         Transition::None, true},
    };
}

} // namespace ondrel
