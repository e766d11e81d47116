/*
 * Repaints the parts of a host widget where a picture was drawn whenever that picture changes.
 * Painting code gets the host's tracker from `of` and reports each drawn picture to `track`; the
 * event filter drops areas and listeners as the host repaints or hides.
 */
#include "shared/widgets/picture_tracker.h"

#include <QPaintEvent>

namespace ondrel {

PictureTracker& PictureTracker::of(QWidget* host)
{
    for (QObject* child : host->children())
        if (auto* tracker = dynamic_cast<PictureTracker*>(child))
            return *tracker;
    return *new PictureTracker(host);
}

PictureTracker::PictureTracker(QWidget* host) : QWidget(host)
{
    hide();
    host->installEventFilter(this);
}

void PictureTracker::track(const std::shared_ptr<Picture>& picture, const QRect& area)
{
    Shown& shown = m_shown[picture.get()];
    if (!shown.picture) {
        shown.picture = picture;
        // The listener refers to the map's entry, so it must be forgotten before the entry is
        // erased, as `releaseUnshown` does.
        picture->changed().listen(this, [this, &shown] {
            for (const QRect& changed : std::as_const(shown.areas))
                parentWidget()->update(changed.translated(pos()));
        });
    }
    // Areas are kept relative to this widget, so they follow when it is moved with the host's
    // contents: at y = -30, an area at 100 is stored as 130.
    if (const QRect relative = area.translated(-pos()); !shown.areas.contains(relative))
        shown.areas.append(relative);
}

bool PictureTracker::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Releasing comes first, so a picture whose areas are forgotten now keeps its listener if
        // this paint draws it again; otherwise the next paint lets it go.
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
    const QRegion untouched = (parentWidget()->visibleRegion() - repainted).translated(-pos());
    for (auto& [picture, shown] : m_shown)
        shown.areas.removeIf([&](const QRect& area) { return !untouched.intersects(area); });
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
