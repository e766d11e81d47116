#pragma once

#include <QImage>

namespace ondrel {

/// The image under a Gaussian blur of standard deviation `sigma`, in logical pixels; size and pixel ratio stay. A wide
/// blur is worked out on a reduced copy, so it costs no more than a narrow one.
QImage blurred(const QImage& image, double sigma);

} // namespace ondrel
