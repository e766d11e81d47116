#pragma once

#include <QString>

namespace ondrel {

/// The scripts that fit the meeting page into the floating card: laid out at three times the card's size and shrunk
/// into it, without its bars, and back again.
QString floatingPageStyle();
QString fullPageStyle();

} // namespace ondrel
