#include "features/contacts/keyword_field.h"

#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/app_scaffold.h"

#include <QLineEdit>
#include <QPointer>

namespace ondrel {

KeywordField::KeywordField(const QString& hint) : TextField(hint, {.icon = "search", .height = 40, .radius = 10})
{
    auto* clear = new IconButton("cancel", "清除", {}, 18, colors::hint);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setOnTap([this] {
        setText({});
        editor()->setFocus();
    });
    clear->hide();
    addTrailing(clear);
    changed.listen(this, [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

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
}

} // namespace ondrel
