/*
 * Builds a column of square tab items above a sign-out button. A tap writes the shared selected
 * index, and the items watch that same index to fade their highlight, so a selection made
 * elsewhere shows here too. Selection and badge counts are held by reference and have to outlive
 * the rail.
 */
#include "shared/widgets/window/desktop_nav_rail.h"

#include "shared/kit/paint.h"
#include "shared/kit/painted_parts.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr int railWidth = 64;

class NavItem : public Pressable, public PaintedParts {
public:
    NavItem(int index, State<int>& selectedIndex, const State<int>& badge)
        : Pressable(mainTabLabel(index)), m_index(index), m_badge(badge)
    {
        setFixedSize(railWidth, railWidth);
        setOnTap([this, &selectedIndex] {
            // An item that holds the keyboard focus keeps it; otherwise a tap moves the focus to
            // the item's parent.
            if (!hasFocus())
                parentWidget()->setFocus();
            selectedIndex.set(m_index);
        });
        selectedIndex.watch(this, [this](int selected) { m_selected.animateTo(selected == m_index); });
        badge.listen(this, [this] { update(); });
    }

    QList<PaintedPart> paintedParts() const override
    {
        // The badge is painted and has no widget of its own, so its text and place are reported
        // from the same helpers that painting uses.
        if (m_badge.get() <= 0)
            return {};
        return {{badgeText(m_badge.get()), mainTabBadgeArea(rect())}};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        using palette::desktopNavRail::selectedFill;
        SmoothPainter painter(this);
        // Leaves a tile of 52 by 56 inside the 64 by 64 item.
        const QRect tile = rect().adjusted(6, 4, -6, -4);
        fillRounded(painter, tile, radius(), selectedFill.faded(m_selected.value()));
        paintShade(painter, tile);
        // Takes the tween's target, not its value: icon and label switch at once while the fill
        // behind them is still fading.
        paintMainTab(painter, rect(), m_index, m_selected.target() > 0, m_badge.get());
    }

private:
    int m_index;
    const State<int>& m_badge;
    Tween m_selected{this};
};

} // namespace

DesktopNavRail::DesktopNavRail(State<int>& selectedIndex, const TabBadges& badges, Action onSignOut)
    : Surface({colors::rail})
{
    using palette::desktopNavRail::power;
    setFixedWidth(railWidth);
    // With the window's own strip above, the first tab stands 48 below the top.
    Column column{Padding{0, 18, 0, 17}};
    for (int index = 0; index < mainTabCount; ++index)
        column.add(new NavItem(index, selectedIndex, badges[index]));
    column.add(Stretch{});
    column.add(Centered{new IconButton("power_settings_new", "退出登录", std::move(onSignOut), 24, power)});
    column.attachTo(this);
}

} // namespace ondrel
