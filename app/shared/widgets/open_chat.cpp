#include "shared/widgets/open_chat.h"

#include "core/common/path.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QPointer>

namespace ondrel {

void openChatFrom(QWidget* page, const QString& sessionId)
{
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(Path("/chat").with("id", sessionId));
        return;
    }
    currentTabProvider().set(0);
    selectedSessionIdProvider().set(sessionId);
    // A page in a chat's side drawer closes with the drawer; one over the window or in a pane closes by itself.
    const QPointer host = page->parentWidget() ? ancestorOf<AppScaffold>(page->parentWidget()) : nullptr;
    ResponsiveUtil::pop(page);
    if (host)
        host->closeEndDrawer();
    // Nor does anything that led here stay over the chat: the dialogs and pages over the window (such as the add-friend
    // dialog that found the group), and the contact that the contacts pane shows.
    if (Navigator* root = routerProvider().navigator())
        root->popToRoot();
    selectedContactRouteProvider().set(std::nullopt);
    selectedContactIdProvider().set(std::nullopt);
}

} // namespace ondrel
