#pragma once

#include <QImage>

#include <functional>

namespace ondrel::test {

/// A camera of ours that the picture checks know: colour bars that scroll sideways, so that a frozen picture shows.
inline constexpr char scrollingBarsCamera[] =
    "videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! video/x-raw,width=320,height=240,framerate=15/1";

/// A picture shrunk to 16 by 9 cells, as the browser pages sample what they show.
QImage sampledPicture(const QImage& picture);
/// A page's sample: "rrggbb" for each cell, row by row; null when it is none.
QImage sampledPicture(const QString& cells);
/// A sample as a page writes it, for a failure to show.
std::string cellsOf(const QImage& sample);

/// The sources whose pictures a sample can be told apart by.
enum class Source {
    /// `scrollingBarsCamera`.
    ColourBars,
    /// Chromium's fake camera.
    BrowserCamera,
};
bool shows(const QImage& sample, Source source);
/// Apart by more than coding noise.
bool differs(const QImage& sample, const QImage& other);

/// Whether the pictures that `sample` gives show `source`, alive: a sample that shows it, and one at least a second
/// later that shows it too and differs. A black, a foreign or a frozen picture fails. Waits as `eventually` does.
[[nodiscard]] bool showsLive(const std::function<QImage()>& sample, Source source);

} // namespace ondrel::test
