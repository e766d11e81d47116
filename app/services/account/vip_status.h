#pragma once

namespace ondrel {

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
