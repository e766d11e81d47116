/*
 * Draws the discover menu and keeps its rows in step with shared app state. A change of layout or
 * of the launch flag rebuilds the whole menu, while a new selection or unread count only updates
 * the existing rows. A tap goes through `open`, which asks for the entry's step and then shows a
 * toast, selects a route for the side pane or pushes a page. Each badge update also tries to mark
 * the tab as seen, which is put off to the event loop and merged.
 */
#include "features/discover/pages/discover_page.h"

#include "features/discover/models/discover_menu.h"
#include "services/moments/orbiel_badge.h"
#include "shared/kit/paint.h"
#include "shared/kit/painted_parts.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>
#include <QTimer>

namespace ondrel {

namespace {

constexpr int discoverTab = 2;
constexpr int narrowWidth = 640;
constexpr int rowHeight = 64;
constexpr int pictureSide = 38;
constexpr int cornerRadius = 14;
constexpr int chevronSize = 18;
constexpr TextStyle titleStyle{16, colors::text, QFont::Medium};
constexpr double badgeTextSize = 11;
constexpr char logo[] = "assets/images/discover/faxian_text.png";

QString entryIcon(const QString& key)
{
    return "assets/images/discover/" + key + ".png";
}

/// The wordmark and the signal above the menu; the feed's name in words when the wordmark cannot be drawn.
class MenuHeader : public QWidget {
public:
    MenuHeader() { setFixedHeight(44); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRect mark(0, 11, 44, 22);
        // `QRect::right()` is left + width - 1, so the added 1 gives the true edge, 44; the signal
        // then starts at 50. When words replace the picture, their measured width takes over and
        // the signal follows them.
        int end = mark.right() + 1;
        if (!paintAsset(painter, mark, logo, Qt::KeepAspectRatio, colors::text)) {
            const TextStyle style = styles::title;
            end = textWidth("翎圈", style);
            paintText(painter, QRect(0, 0, end, height()), "翎圈", style);
        }
        paintAsset(painter, QRect(end + 6, 16, 13, 13), "assets/images/default/signal_icon.png");
    }
};

} // namespace

/// One entry: its picture, its title, for the feed the unread count, and a chevron; on the desktop the chosen one is
/// outlined in the primary colour.
class DiscoverRow : public Pressable, public PaintedParts {
public:
    // The base class is initialised before `m_entry`, so the title is read before the entry is
    // moved from.
    DiscoverRow(DiscoverEntry entry, Action onTap)
        : Pressable(entry.title, std::move(onTap), cornerRadius), m_entry(std::move(entry))
    {
        setFixedHeight(rowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    const DiscoverEntry& entry() const { return m_entry; }

    void setSelected(bool selected)
    {
        if (std::exchange(m_selected, selected) != selected)
            update();
    }

    /// None at 0; "99+" from 100 on.
    void setCount(int count)
    {
        // A burst of notices that ends in the same text costs no repaint.
        const QString badge = count > 0 ? badgeText(count) : QString();
        if (std::exchange(m_badge, badge) != badge)
            update();
    }

    // Reports the same rectangles that `paintEvent` draws into, so a change to the layout helpers
    // moves both together.
    QList<PaintedPart> paintedParts() const override
    {
        QList<PaintedPart> parts{{m_entry.title, titleArea()}};
        if (!m_badge.isEmpty())
            parts.append({m_badge, badgeArea().toAlignedRect()});
        return parts;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_selected)
            paintShadow(painter, card, cornerRadius, 10, colors::primary.faded(0.2));
        fillRounded(painter, card, cornerRadius, colors::card);
        {
            // The clip to the rounded card is confined to this block: the saver restores the
            // painter, and the shade, outline and focus ring that follow are drawn without it.
            const PainterSaver saver(painter);
            QPainterPath shape;
            shape.addRoundedRect(card, cornerRadius, cornerRadius);
            painter.setClipPath(shape);
            paintAsset(painter, card, "assets/images/discover/row_bg.png", Qt::IgnoreAspectRatio);
        }
        paintShade(painter, card);
        if (m_selected)
            strokeRounded(painter, card, cornerRadius, colors::primary, 2);
        else
            strokeRounded(painter, card, cornerRadius, colors::divider);
        const QRect icon = iconArea();
        // Without a picture, a tinted tile takes its place with an icon inset by 8 on each side,
        // 22 of the 38 pixels.
        if (!paintAsset(painter, icon, entryIcon(m_entry.iconKey))) {
            fillRounded(painter, icon, 10, colors::primary.faded(0.12));
            paintIcon(painter, icon.adjusted(8, 8, -8, -8), "explore", colors::primary);
        }
        const ThemeColor accent = m_selected ? colors::primary : colors::text;
        paintText(painter, titleArea(), m_entry.title, titleStyle.in(accent));
        if (!m_badge.isEmpty())
            paintBadge(painter, badgeArea().topRight(), m_badge, badgeTextSize);
        paintIcon(painter, QRect(width() - 16 - chevronSize, 0, chevronSize, height()), "chevron_right",
                  m_selected ? colors::primary : colors::hint);
        paintFocusRing(painter, card);
    }

private:
    QRect iconArea() const { return {16, (height() - pictureSide) / 2, pictureSide, pictureSide}; }

    // The left edge is 16 + 38 + 14 = 68. With no badge the title may run up to 8 pixels before
    // the chevron, at width - 42; with one, the area shrinks to the measured text so that the
    // badge stands right behind the title.
    QRect titleArea() const
    {
        const int left = iconArea().right() + 1 + 14;
        const int end =
            m_badge.isEmpty() ? width() - 16 - chevronSize - 8 : left + textWidth(m_entry.title, titleStyle) + 1;
        return {left, 0, std::max(0, end - left), height()};
    }

    // Depends on `titleArea`, which in turn looks only at whether `m_badge` is empty, so the two
    // don't call each other in a circle.
    QRectF badgeArea() const
    {
        if (m_badge.isEmpty())
            return {};
        const QSizeF size = badgeSize(m_badge, badgeTextSize);
        return {QPointF(titleArea().right() + 8, (height() - size.height()) / 2), size};
    }

    DiscoverEntry m_entry;
    QString m_badge;
    bool m_selected = false;
};

DiscoverPage::DiscoverPage()
    : AppScaffold({.showTopBackground = true, .topBackgroundHeightFactor = 0.22, .constrainOnDesktop = false})
{
    desktopLayoutProvider().watch(this, [this](bool desktop) { build(desktop); });
    isLaunchProvider().listen(this, [this] { build(ResponsiveUtil::isDesktop()); });
    selectedDiscoverRouteProvider().listen(this, [this] { showSelection(); });
    showOrbielItemBadgeProvider().listen(this, [this] { showBadge(); });
    orbielUnreadCountProvider().listen(this, [this] { showBadge(); });
    currentTabProvider().listen(this, [this] { markTabSeen(); });
}

void DiscoverPage::build(bool desktop)
{
    // The list only points at rows. It is emptied first so that the updates at the end of this
    // method reach the new rows alone.
    m_rows.clear();
    Column menu{Padding{16, 8, 16, 24}, Spacing{10}, new MenuHeader, Gap{6}};
    for (const DiscoverEntry& entry : discoverEntries(desktop, isLaunchProvider().get())) {
        auto* row = new DiscoverRow(entry, {});
        // Set after construction because the callback needs the row itself. It reads the row's own
        // copy of the entry, as the loop's reference is gone by the time of a tap.
        row->setOnTap([this, row] { open(row->entry()); });
        m_rows.append(row);
        menu.add(row);
    }
    auto* scroll = new ScrollView(menu.add(Stretch{}).toWidget());
    setBody(desktop ? static_cast<QWidget*>(scroll) : limitedWidth(scroll, narrowWidth).toWidget());
    // New rows start unselected and without a badge, so both states must be applied after every
    // rebuild.
    showSelection();
    showBadge();
}

void DiscoverPage::open(const DiscoverEntry& entry)
{
    const DiscoverStep step = discoverStepOf(entry, ResponsiveUtil::isDesktop());
    // The visit is marked before the step is carried out, for the feed's badge as well as the
    // tab's.
    if (step.marksVisited) {
        orbielBadgeProvider().markDiscoverTabVisited();
        orbielBadgeProvider().markOrbielPageVisited();
    }
    switch (step.kind) {
    case DiscoverStep::Kind::Toast: ToastUtil::show(step.target); break;
    case DiscoverStep::Kind::Select: selectedDiscoverRouteProvider().set(step.target); break;
    case DiscoverStep::Kind::Push: routerProvider().push(Path::parse(step.target)); break;
    }
}

void DiscoverPage::showSelection()
{
    const bool desktop = ResponsiveUtil::isDesktop();
    const std::optional<QString>& selected = selectedDiscoverRouteProvider().get();
    // In a narrow window no row is outlined, even if a route is still selected from the desktop
    // layout.
    for (DiscoverRow* row : m_rows)
        row->setSelected(desktop && selected == row->entry().route);
}

void DiscoverPage::showBadge()
{
    // Capped at 100, the first count shown as "99+": 250 and 251 both pass on 100. A hidden item
    // badge counts as 0, which clears the row.
    const int count = showOrbielItemBadgeProvider().get() ? std::min(orbielUnreadCountProvider().get(), 100) : 0;
    for (DiscoverRow* row : m_rows)
        if (row->entry().route == u"/orbiel")
            row->setCount(count);
    markTabSeen();
}

void DiscoverPage::markTabSeen()
{
    // One mark waits at a time, however many notices come meanwhile.
    if (currentTabProvider().get() != discoverTab || m_markQueued)
        return;
    m_markQueued = true;
    // Runs once control is back in the event loop, outside the notification that asked for it. The
    // flag is reset first so that later notices can queue again, and the tab is compared anew
    // because the user may have left it meanwhile. With `this` as context, the call is dropped if
    // the page is destroyed.
    QTimer::singleShot(0, this, [this] {
        m_markQueued = false;
        if (currentTabProvider().get() == discoverTab)
            orbielBadgeProvider().markDiscoverTabVisited();
    });
}

} // namespace ondrel
