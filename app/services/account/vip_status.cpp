#include "services/account/vip_status.h"

namespace ondrel {

LevelCounts LevelCounts::fromLevel(int level)
{
    level = std::max(level, 1);
    return {level / 64, level % 64 / 16, level % 16 / 4, level % 4};
}

} // namespace ondrel
