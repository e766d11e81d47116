#include "shared/navigation/router.h"

#include "core/common/process_wide.h"
#include "core/platform/modules.h"
#include "services/account/account_providers.h"
#include "shared/navigation/menu.h"

namespace ondrel {

Router& Router::instance()
{
    static ProcessWide<Router> one;
    return one.get();
}

std::optional<Path> Router::redirect(const Path& route, const std::optional<QString>& token)
{
    static const QStringList signInPaths{"/login", "/register", "/forgot_password", "/risk_verification"};
    const QString& path = route.path();
    const bool signingIn = signInPaths.contains(path);
    if (token == checkingToken)
        return path == u"/splash" ? std::nullopt : std::optional<Path>("/splash");
    if (!token)
        return signingIn || path == u"/agreement" ? std::nullopt : std::optional<Path>("/login");
    if (path == u"/splash" || (signingIn && route.query()["mode"].text() != u"add"))
        return "/";
    return std::nullopt;
}

void Router::addRoutes(const RouteTable& routes)
{
    for (const Route& route : routes)
        m_routes.insert(route.path, route);
}

void Router::addModule(const QString& name, const QStringList& paths)
{
    for (const QString& path : paths)
        m_inModule.insert(path, name);
}

QStringList Router::openModule(const QString& name)
{
    RouteTable table;
    if (const auto entry = moduleEntry<void(RouteTable*)>("ondrel_" + name, qPrintable("ondrel_" + name + "_routes")))
        entry(&table);
    // Paths that the module does not have show the fallback page, and it is not asked again.
    m_inModule.removeIf([&name](const auto& each) { return each.value() == name; });
    QStringList paths;
    for (const Route& route : table)
        paths.append(route.path);
    addRoutes(table);
    return paths;
}

QStringList Router::paths() const
{
    QStringList list = m_routes.keys() + m_inModule.keys();
    list.sort();
    return list;
}

const Route* Router::find(const QString& path)
{
    if (const auto module = m_inModule.constFind(path); module != m_inModule.cend())
        openModule(QString(*module));
    const auto found = m_routes.constFind(path);
    return found == m_routes.cend() ? nullptr : &*found;
}

QWidget* Router::buildPage(const Path& route, const Payload& extra, bool inPane)
{
    if (const Route* found = find(route.path()))
        return found->build({route.query(), extra, inPane});
    return m_fallback ? m_fallback(route) : new QWidget;
}

Layer* Router::buildLayer(const Path& route, const Payload& extra)
{
    const Route* found = find(route.path());
    Layer* layer =
        pageLayer(buildPage(route, extra, false), {.transition = found ? found->transition : Transition::Slide,
                                                   .transparent = found && found->transparent});
    layer->route = route.toString();
    return layer;
}

void Router::attach(Navigator* root)
{
    m_root = root;
    setMenuPresenter([](QWidget* context, QPoint place, QList<MenuItem> items) { showMenu(context, place, items); });
    // From the event loop, so that the page that signed in or out can finish its step before it is closed.
    authTokenProvider().listen(
        root, [this, root] { QMetaObject::invokeMethod(root, [this] { followSignIn(); }, Qt::QueuedConnection); });
    go("/");
}

void Router::followSignIn()
{
    for (const Layer* layer : m_root->layers())
        if (!layer->route.isEmpty() && divert(Path::parse(layer->route)))
            return;
}

std::optional<Task<Payload>> Router::divert(const Path& route)
{
    const auto target = redirect(route, authTokenProvider().get());
    if (!target)
        return std::nullopt;
    go(*target);
    const Completer<Payload> nothing;
    nothing.complete();
    return nothing.task();
}

void Router::go(const Path& route, const Payload& extra)
{
    const Path target = redirect(route, authTokenProvider().get()).value_or(route);
    const Layer* first = m_root->layers().value(0);
    if (first && first->route == target.toString() && !extra.isPresent())
        m_root->popToRoot();
    else
        m_root->setRoot(buildLayer(target, extra));
}

Task<Payload> Router::push(const Path& route, const Payload& extra)
{
    const auto diverted = divert(route);
    return diverted ? *diverted : m_root->push(buildLayer(route, extra));
}

Task<Payload> Router::replace(const Path& route, const Payload& extra)
{
    const auto diverted = divert(route);
    return diverted ? *diverted : m_root->replace(buildLayer(route, extra));
}

void replacePage(QWidget* context, const Path& route, const Payload& extra)
{
    Navigator* navigator = Navigator::of(context);
    if (navigator == routerProvider().navigator())
        routerProvider().replace(route, extra);
    else if (navigator)
        navigator->replace(pageLayer(getPageForRoute(route, extra)));
}

Path Router::location() const
{
    QString route;
    for (const Layer* layer : m_root->layers())
        if (!layer->route.isEmpty())
            route = layer->route;
    return Path::parse(route);
}

} // namespace ondrel
