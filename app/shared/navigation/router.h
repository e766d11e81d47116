#pragma once

#include "core/common/path.h"
#include "shared/navigation/navigator.h"

namespace ondrel {

/// What a route's page is built from.
struct RouteRequest {
    /// The query as an object of texts.
    Json query;
    Payload extra;
    /// Built for a desktop pane, dialog or pop-over, and not for the app router.
    bool inPane = false;

    /// True exactly when the query holds the text "true".
    bool flag(const char* key) const { return query[key].text() == u"true"; }
};

struct Route {
    const char* path;
    std::function<QWidget*(const RouteRequest&)> build;
    Transition transition = Transition::Slide;
    /// The page paints nothing of its own (`PageOptions::transparent`).
    bool transparent = false;
};

/// A feature's routes. The same table serves the app router and the desktop panes.
using RouteTable = std::vector<Route>;

/// Makes `table` the entry of the feature module `name`, for `Router::addModule`.
#define ONDREL_FEATURE_MODULE(name, table)                                                                             \
    extern "C" Q_DECL_EXPORT void ondrel_##name##_routes(ondrel::RouteTable* routes)                                   \
    {                                                                                                                  \
        *routes = table();                                                                                             \
    }

/// The builder of a page without arguments.
template <class Page>
QWidget* plainPage(const RouteRequest&)
{
    return new Page;
}

/// The app router: full-window pages by route, behind the sign-in redirect.
class Router : public QObject {
public:
    static Router& instance();

    /// Where a visit of `route` must lead instead for this state of `authTokenProvider`, if anywhere.
    static std::optional<Path> redirect(const Path& route, const std::optional<QString>& token);

    void addRoutes(const RouteTable& routes);
    /// The routes of a feature that lives in a module of its own, `libondrel_<name>.so`: it is opened the first time
    /// one of `paths` is asked for, and its table (`ONDREL_FEATURE_MODULE`) takes their place.
    void addModule(const QString& name, const QStringList& paths);
    /// Opens a feature module at once and gives the paths of its table; none when it cannot be opened.
    QStringList openModule(const QString& name);
    /// What a path that no table has shows.
    void setFallback(std::function<QWidget*(const Path&)> build) { m_fallback = std::move(build); }
    QStringList paths() const;
    /// The fallback page for a path that no table has.
    QWidget* buildPage(const Path& route, const Payload& extra, bool inPane);

    /// Starts routing in the window's navigator, and follows the sign-in state from then on.
    void attach(Navigator* root);
    /// The window's navigator; null while there is no window.
    Navigator* navigator() const { return m_root; }

    /// Replaces the whole stack; a first page that already shows the route stays.
    void go(const Path& route, const Payload& extra = {});
    /// Finishes with what the page closes with.
    Task<Payload> push(const Path& route, const Payload& extra = {});
    Task<Payload> replace(const Path& route, const Payload& extra = {});
    bool canPop() const { return m_root->canPop(); }
    /// Closes whatever is on top. A page closes itself with `ResponsiveUtil::pop` instead.
    void pop(const Payload& result = {}) { m_root->pop(result); }

    /// The route of the topmost page.
    Path location() const;

private:
    Layer* buildLayer(const Path& route, const Payload& extra);
    /// The route of a path, opening its module first when it is in one; null when there is none.
    const Route* find(const QString& path);
    /// Follows the redirect, if there is one, and then gives a finished task.
    std::optional<Task<Payload>> divert(const Path& route);
    void followSignIn();

    QHash<QString, Route> m_routes;
    /// The path of each route whose module is still closed, with the module's name.
    QHash<QString, QString> m_inModule;
    std::function<QWidget*(const Path&)> m_fallback;
    QPointer<Navigator> m_root;
};

inline Router& routerProvider()
{
    return Router::instance();
}

/// The navigator over the whole window that holds `context`: the app router's, or the own one of another top-level
/// window (a meeting window) whose first child it is. The app router's for null.
Navigator* windowNavigator(const QWidget* context);

/// Puts the page of `route` in place of the one that holds `context`, in a pane as well as over the whole window.
void replacePage(QWidget* context, const Path& route, const Payload& extra = {});

/// The page for a desktop pane, dialog or pop-over.
inline QWidget* getPageForRoute(const Path& route, const Payload& extra = {})
{
    return Router::instance().buildPage(route, extra, true);
}

} // namespace ondrel
