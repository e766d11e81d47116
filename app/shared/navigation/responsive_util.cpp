#include "shared/navigation/responsive_util.h"

#include "core/common/process_wide.h"
#include "shared/kit/layout.h"
#include "shared/navigation/modal.h"

namespace ondrel {

namespace {

constexpr QSize popoverSize(310, 490);

bool isViewer(const Path& route)
{
    return route.path() == u"/photo_viewer" || route.path() == u"/video_player";
}

bool opensAsDialog(const Path& route)
{
    static const QStringList prefixes{"/forward_selector", "/friend_selector", "/photo_viewer", "/video_player",
                                      "/recharge"};
    return std::ranges::any_of(prefixes, [&](const QString& prefix) { return route.path().startsWith(prefix); });
}

} // namespace

State<bool>& desktopLayoutProvider()
{
    static ProcessWide<State<bool>> provider;
    return provider.get(true);
}

bool ResponsiveUtil::isDesktop()
{
    return desktopLayoutProvider().get();
}

Task<Payload> ResponsiveUtil::push(QWidget* context, const Path& route, const Payload& extra, QSize dialogSize)
{
    if (!isDesktop())
        return routerProvider().push(route, extra);
    if (route.path().startsWith(u"/user_profile"))
        return showUserProfilePopover(route, extra.as<QPoint>());

    QWidget* page = getPageForRoute(route, extra);
    if (opensAsDialog(route))
        return showModal(nullptr, page,
                         {.size = dialogSize, .background = isViewer(route) ? colors::black : colors::dialog});
    if (Navigator* navigator = Navigator::of(context))
        return navigator->push(pageLayer(page));
    return showModal(nullptr, page, {.size = {520, 600}});
}

void ResponsiveUtil::pop(QWidget* context, const Payload& result)
{
    Navigator::close(context, result);
}

QPoint ResponsiveUtil::popoverPosition(QSize room, std::optional<QPoint> pointer)
{
    constexpr int margin = 16, gap = 12;
    const QSize free = room - popoverSize;
    if (!pointer)
        return {free.width() / 2, free.height() / 2};
    const bool flips = pointer->x() + gap > free.width() - margin;
    const int left = flips ? pointer->x() - popoverSize.width() - gap : pointer->x() + gap;
    return {std::max(left, margin), std::max(std::min(pointer->y() - 60, free.height() - margin), margin)};
}

Task<Payload> ResponsiveUtil::showUserProfilePopover(const Path& route, std::optional<QPoint> globalPosition)
{
    // Placed in the window, whose own title strip lies above the navigator; it never hides under the strip.
    Navigator* root = routerProvider().navigator();
    QWidget* window = root->window();
    std::optional<QPoint> pointer;
    if (globalPosition)
        pointer = window->mapFromGlobal(*globalPosition);
    const auto position = [root, window, pointer](QSize) {
        const QPoint corner = popoverPosition(window->size(), pointer) - root->mapTo(window, QPoint());
        return QPoint(corner.x(), std::max(corner.y(), 0));
    };
    return showModal(nullptr, getPageForRoute(route),
                     {.size = popoverSize,
                      .position = position,
                      .radius = 18,
                      .barrier = colors::black.faded(0.2),
                      .duration = 160ms,
                      .growFrom = 0.94});
}

Responsive::Responsive(std::function<QWidget*(bool)> build)
{
    desktopLayoutProvider().watch(
        this, [this, build = std::move(build)](bool desktop) { Column{build(desktop)}.attachTo(this); });
}

} // namespace ondrel
