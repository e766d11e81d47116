/*
 * Works out a participant's shown name, avatar and role from the name and metadata texts, either
 * of which may be plain text or a JSON object. `fromTexts` takes the name text first, then lets
 * the metadata override or fill in, and last falls back to the identity. Parsing goes through
 * `remembered`, a cache shared by all participants and keyed by the trimmed text, so callers trim
 * before asking.
 */
#include "features/meeting/utils/participant_info.h"

#include "core/common/json.h"
#include "core/common/lru_map.h"

namespace ondrel {

namespace {

/// What one name or metadata text says.
struct Reading {
    bool isObject = false;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    /// As written, possibly empty; none when the key is missing or null.
    std::optional<QString> role;
    bool plainHost = false;
};

// Valid JSON that is no object, such as a number or an array, counts as no object too.
Json objectIn(const QString& text)
{
    const Json parsed = Json::parse(text);
    return parsed.isObject() ? parsed : Json();
}

// The first usable key wins, in this order: a blank "name" beside "nickname":"Li" gives "Li". A
// value that starts with a brace is passed over, so nested JSON is not shown as a name.
std::optional<QString> displayNameOf(const Json& object)
{
    for (const char* key : {"name", "nickname", "displayName", "username"}) {
        const QString value = object[key].text().trimmed();
        if (!value.isEmpty() && !value.startsWith('{'))
            return value;
    }
    return std::nullopt;
}

Reading read(const QString& trimmed)
{
    Reading reading;
    const Json object = objectIn(trimmed);
    if (!object.isObject()) {
        reading.plainHost = trimmed.startsWith("host");
        return reading;
    }
    reading.isObject = true;
    reading.name = displayNameOf(object);
    reading.avatarUrl = object["avatarUrl"].optText();
    reading.role = object["role"].optText();
    return reading;
}

/// Each distinct text is parsed once; a thousand joins and their renames stay well within this.
const Reading& remembered(const QString& text)
{
    static LruMap<QString, Reading> readings(8192);
    if (const Reading* found = readings.find(text))
        return *found;
    readings.insert(text, read(text));
    // The reference points into the cache, and a later insert may evict its entry; callers copy
    // what they need before they ask for another text.
    return *readings.find(text);
}

/// The role that a name text gives: only a JSON object's "role" counts.
QString roleOfName(const QString& trimmed)
{
    if (!trimmed.startsWith('{'))
        return "member";
    const Reading& reading = remembered(trimmed);
    return reading.role.value_or(QString()).isEmpty() ? QString("member") : *reading.role;
}

} // namespace

ParticipantInfo ParticipantInfo::fromParticipant(const livekit::Participant& participant,
                                                 const std::optional<QString>& joinedName)
{
    return fromTexts(participant.identity, participant.name, participant.metadata, joinedName);
}

ParticipantInfo ParticipantInfo::fromTexts(const QString& identity, const QString& name, const QString& metadata,
                                           const std::optional<QString>& joinedName)
{
    ParticipantInfo info;
    const QString nameText = name.trimmed();
    if (nameText.startsWith('{')) {
        const Reading& reading = remembered(nameText);
        info.name = reading.name.value_or(QString());
        info.avatarUrl = reading.avatarUrl;
    } else {
        info.name = nameText;
    }
    // When a joined name is given it alone decides this role, so a later rename to
    // `{"role":"host"}` changes nothing here. Metadata can still override it below.
    info.role = roleOfName(joinedName ? joinedName->trimmed() : nameText);

    if (const QString metadataText = metadata.trimmed(); !metadataText.isEmpty()) {
        const Reading& reading = remembered(metadataText);
        if (!reading.isObject) {
            if (reading.plainHost)
                info.role = "host";
        } else {
            // The avatar goes the other way round from name and role: the one in the name text
            // wins, and metadata only fills the gap.
            if (!info.avatarUrl)
                info.avatarUrl = reading.avatarUrl;
            if (reading.name)
                info.name = *reading.name;
            if (!reading.role.value_or(QString()).isEmpty())
                info.role = *reading.role;
        }
    }

    // An identity of more than 10 characters is cut to its last 6: "guest-123456" gives
    // "用户123456", while one of 10 is shown whole.
    if (info.name.isEmpty())
        info.name = identity.size() > 10 ? "用户" + identity.right(6) : identity;
    return info;
}

// Parses afresh, past the cache, and gives none unless "avatarUrl" is a text.
std::optional<QString> metadataAvatarUrl(const QString& metadata)
{
    const Json avatar = objectIn(metadata)["avatarUrl"];
    return avatar.isText() ? std::optional(avatar.value().toString()) : std::nullopt;
}

} // namespace ondrel
