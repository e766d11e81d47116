/*
 * Reads single settings out of the own profile's JSON, with a rule and a default for each key.
 * Nothing is stored here: each call works on the profile it is given.
 */
#include "core/people/user_settings.h"

namespace ondrel::UserSettings {

namespace {

/// An integer or the text of one, else the fallback: 2.0 and "abc" are not.
int integerKey(const Json& value, int fallback)
{
    const std::optional<qint64> parsed = parseInteger(value.text());
    return parsed ? int(*parsed) : fallback;
}

// Brings both forms of the mask to one text: the array [1, 3] becomes "1,3", and anything else is
// taken as its own text.
QString sourceMask(const Json& profile)
{
    const Json mask = profile["friendAddSourceMask"];
    if (!mask.isArray())
        return mask.text();
    QStringList parts;
    for (const Json& item : mask.items())
        parts.append(item.text());
    return parts.join(',');
}

} // namespace

bool privacyFlag(const Json& value)
{
    if (value.value().isBool())
        return value.value().toBool();
    if (value.value().isDouble())
        return value.value().toDouble() == 1;
    // The text "1" is off, although the number 1 is on.
    return value.text().toLower() == u"true";
}

int searchAllowType(const Json& profile)
{
    return integerKey(profile["searchAllowType"], 3);
}

int posterVisibleRange(const Json& profile)
{
    return integerKey(profile["posterVisibleRange"], 0);
}

bool allowsAddSource(const Json& profile, int source)
{
    // This is a substring test, so it holds only while sources are single digits: a mask of "12"
    // allows 1 and 2.
    return sourceMask(profile).contains(QString::number(source));
}

QList<int> allowedAddSources(const Json& profile)
{
    QList<int> sources;
    for (int source = 1; source <= 4; ++source)
        if (allowsAddSource(profile, source))
            sources.append(source);
    return sources;
}

bool isEnableBusy(const Json& profile)
{
    return parseBool(profile["isEnableBusy"]);
}

QString autoReplyContent(const Json& profile)
{
    return profile["autoReplyContent"].text();
}

} // namespace ondrel::UserSettings
