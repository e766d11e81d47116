#include "shared/widgets/images/picture_tracker.h"

#include <QPaintEvent>

#include <algorithm>

namespace ondrel {

namespace {

/// The part of `widget` that its ancestors leave in view. Cheaper than `visibleRegion`, which also cuts out the widgets
/// that cover it: a badge's frame repaints its host many times a second.
QRect unclipped(const QWidget* widget)
{
    QRect area = widget->rect();
    QPoint offset;
    for (const QWidget* child = widget; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        area &= child->parentWidget()->rect().translated(-offset);
    }
    return area;
}

/// Each host's tracker. Looking for it among the host's children cast each of them, for every picture painted.
QHash<const QWidget*, PictureTracker*>& trackers()
{
    // Never destroyed, as hosts may outlive static data.
    static auto* const all = new QHash<const QWidget*, PictureTracker*>;
    return *all;
}

} // namespace

PictureTracker& PictureTracker::of(QWidget* host)
{
    if (PictureTracker* const tracker = trackers().value(host))
        return *tracker;
    return *new PictureTracker(host);
}

PictureTracker::PictureTracker(QWidget* host) : QWidget(host), m_host(host)
{
    trackers().insert(host, this);
    hide();
    host->installEventFilter(this);
}

PictureTracker::~PictureTracker()
{
    trackers().remove(m_host);
}

void PictureTracker::track(const std::shared_ptr<Picture>& picture, const QRect& area, const QRectF& placed)
{
    Shown& shown = m_shown[picture.get()];
    if (!shown.picture) {
        shown.picture = picture;
        picture->changed().listen(this, [this, &shown] {
            for (const Area& area : std::as_const(shown.areas))
                parentWidget()->update(area.changedBy(*shown.picture).translated(pos()));
        });
    }
    const QRect relative = area.translated(-pos());
    const auto same = std::ranges::find(shown.areas, relative, &Area::area);
    if (same == shown.areas.end())
        shown.areas.append({relative, placed.translated(-pos())});
    else
        same->placed = placed.translated(-pos());
}

QRect PictureTracker::Area::changedBy(const Picture& picture) const
{
    const QSizeF size = picture.image().size();
    if (placed.isEmpty() || size.isEmpty())
        return area;
    const QRectF part = picture.changedPart();
    // Its next frame is asked for where it is painted, so something must be.
    if (part.isEmpty())
        return area;
    const double x = placed.width() / size.width(), y = placed.height() / size.height();
    const QRectF onHost(placed.x() + part.x() * x, placed.y() + part.y() * y, part.width() * x, part.height() * y);
    // Smooth scaling reaches a pixel further.
    return area & onHost.toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool PictureTracker::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        releaseUnshown();
        forgetAreasIn(static_cast<QPaintEvent*>(event)->region());
    } else if (event->type() == QEvent::Hide) {
        forgetAreasIn(parentWidget()->rect());
        releaseUnshown();
    }
    return false;
}

void PictureTracker::forgetAreasIn(const QRegion& repainted)
{
    if (m_shown.empty())
        return;
    const QRect inView = unclipped(parentWidget());
    const QRect bounds = repainted.boundingRect();
    // Each frame repaints a few rectangles of its host: a region made and subtracted for each costs allocations. A
    // region's rectangles do not overlap, so those that cover an area add up to its size.
    const auto covered = [&](const QRect& area) {
        const QRect seen = area.translated(pos()) & inView;
        if (!bounds.contains(seen))
            return seen.isEmpty();
        qint64 coveredPixels = 0;
        for (const QRect& part : repainted) {
            const QRect common = part & seen;
            coveredPixels += qint64(common.width()) * common.height();
        }
        return seen.isEmpty() || coveredPixels == qint64(seen.width()) * seen.height();
    };
    for (auto& [picture, shown] : m_shown)
        shown.areas.removeIf([&](const Area& each) { return covered(each.area); });
}

void PictureTracker::releaseUnshown()
{
    std::erase_if(m_shown, [this](const auto& entry) {
        const Shown& shown = entry.second;
        if (shown.areas.isEmpty())
            shown.picture->changed().forget(this);
        return shown.areas.isEmpty();
    });
}

} // namespace ondrel
