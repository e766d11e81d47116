#pragma once

#include "core/common/json.h"

namespace ondrel {

/// The VIP level (0 none, 1 VIP, 2 SVIP, 3 the top) of a server's status word or number, else of the level's name.
int parseVipStatus(const Json& status, const Json& levelName = {});

/// Whether a server's value says that the user holds a premium number.
bool checkIsLiang(const Json& value);

/// A user level as icons: four of each kind make one of the next.
struct LevelCounts {
    static LevelCounts fromLevel(int level);

    int crowns = 0;
    int suns = 0;
    int moons = 0;
    int stars = 0;

    bool operator==(const LevelCounts&) const = default;
};

} // namespace ondrel
