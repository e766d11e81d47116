#include "features/meeting/utils/name_colour.h"

#include "shared/theme/palette.h"

#include <QHash>

#include <array>

namespace ondrel {

QColor meetingNameColour(const QString& name)
{
    using namespace palette::meetingNames;
    static constexpr std::array colours{blue, green, orange, purple, teal, red, indigo, amber};
    // The seed is fixed, so that the colour does not change from one run to the next.
    return colours[qHash(name, 0) % colours.size()];
}

} // namespace ondrel
