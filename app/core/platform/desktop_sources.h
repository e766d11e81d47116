#pragma once

#include <QList>
#include <QString>

namespace ondrel {

/// A screen or a window that can be shared.
struct DesktopSource {
    /// "screen:N" or "window:XID".
    QString id;
    QString name;
    bool isWindow = false;
    /// The GStreamer elements that capture it.
    QString elements;

    bool operator==(const DesktopSource&) const = default;
};

/// The screens, then the windows that the X11 window manager lists (none without an X11 display). ONDREL_SCREEN names
/// GStreamer elements that stand in for every source, as ONDREL_CAMERAS does for cameras.
QList<DesktopSource> desktopSources();

} // namespace ondrel
