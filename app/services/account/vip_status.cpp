#include "services/account/vip_status.h"

#include <limits>

namespace ondrel {

int parseVipStatus(const Json& status, const Json& levelName)
{
    static constexpr struct {
        int level;
        QStringView word;
        QStringView inName;
    } levels[] = {{3, u"zhizunvip", u"至尊"}, {2, u"svip", u"SVIP"}, {1, u"vip", u"VIP"}};

    const QString text = status.text().toLower();
    for (const auto& known : levels)
        if (text == known.word)
            return known.level;
    using Limits = std::numeric_limits<int>;
    if (const qint64 number = parseInteger(text).value_or(0))
        return int(std::clamp<qint64>(number, Limits::min(), Limits::max()));
    for (const auto& known : levels)
        if (levelName.text().contains(known.inName))
            return known.level;
    return 0;
}

bool checkIsLiang(const Json& value)
{
    const QString text = value.text().trimmed().toLower();
    return text == u"1" || text == u"true";
}

LevelCounts LevelCounts::fromLevel(int level)
{
    level = std::max(level, 1);
    return {level / 64, level % 64 / 16, level % 16 / 4, level % 4};
}

} // namespace ondrel
