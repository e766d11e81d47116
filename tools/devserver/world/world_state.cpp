/*
 * Turns the whole World into one JSON object and back. World::save walks the stored maps and hands
 * each value to a writer such as savedHome or savedGroup, and World::load runs the matching
 * readers, then derives the lists of message ids by chat, which are not saved. Writers and readers
 * share nothing but the key texts, so a key or a field changed on one side has to change on the
 * other.
 */
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// A map as an object, for keys that are numbers or texts.
template <class Key, class Value, class Write>
QJsonObject objectOf(const std::map<Key, Value>& map, Write write)
{
    QJsonObject object;
    for (const auto& [key, value] : map) {
        // JSON object keys are texts, so the number 42 is stored under "42" while a QString key is
        // used as it is. The choice is made at compile time because QString::number takes no
        // QString.
        if constexpr (std::is_same_v<Key, QString>)
            object[key] = write(value);
        else
            object[QString::number(key)] = write(value);
    }
    return object;
}

// Key and Value cannot be deduced from the arguments, so the caller names them: mapOf<UserId,
// Home>.
template <class Key, class Value, class Read>
std::map<Key, Value> mapOf(const Json& saved, Read read)
{
    std::map<Key, Value> map;
    const QJsonObject object = saved.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        // The object yields its keys in text order, "10" before "9"; the std::map puts numbers
        // back in numeric order. A key that is no decimal number becomes 0.
        if constexpr (std::is_same_v<Key, QString>)
            map[entry.key()] = read(Json(*entry));
        else
            map[entry.key().toLongLong()] = read(Json(*entry));
    }
    return map;
}

QJsonObject savedRelation(const Relation& relation)
{
    return {{"fields", relation.fields}, {"ended", relation.ended}, {"changedAt", relation.changedAt}};
}

Relation relationFrom(const Json& saved)
{
    // The values go in by position, so their order must follow the fields of Relation.
    return {saved["fields"].object(), saved["ended"].flag(), saved["changedAt"].integer()};
}

QList<QJsonObject> objectsOf(const Json& saved)
{
    QList<QJsonObject> objects;
    for (const Json& item : saved.items())
        objects.append(item.object());
    return objects;
}

QJsonObject savedHome(const Home& home)
{
    const auto conversation = [](const Conversation& each) {
        return QJsonObject{
            {"readSeqNo", each.readSeqNo}, {"isTop", each.isTop}, {"isDnd", each.isDnd}, {"changedAt", each.changedAt}};
    };
    return {{"conversations", objectOf(home.conversations, conversation)},
            {"friends", objectOf(home.friends, savedRelation)},
            {"blacklist", objectOf(home.blacklist, savedRelation)},
            {"friendGroups", home.friendGroups},
            {"events", arrayOf(home.events)},
            {"systemNotices", arrayOf(home.systemNotices)},
            {"groupFields", objectOf(home.groupFields, [](const QJsonObject& each) { return each; })}};
}

Home homeFrom(const Json& saved)
{
    const auto conversation = [](const Json& each) {
        // The two flags stand side by side: swapping them would still compile and exchange isTop
        // with isDnd.
        return Conversation{each["readSeqNo"].integer(), each["isTop"].flag(), each["isDnd"].flag(),
                            each["changedAt"].integer()};
    };
    // Filled by position too, in the same order as savedHome lists its keys.
    return {mapOf<QString, Conversation>(saved["conversations"], conversation),
            mapOf<UserId, Relation>(saved["friends"], relationFrom),
            mapOf<UserId, Relation>(saved["blacklist"], relationFrom),
            saved["friendGroups"].array(),
            objectsOf(saved["events"]),
            objectsOf(saved["systemNotices"]),
            mapOf<qint64, QJsonObject>(saved["groupFields"], [](const Json& each) { return each.object(); })};
}

QJsonObject savedGroup(const Group& group)
{
    const auto member = [](const Member& each) {
        return QJsonObject{{"isManager", each.isManager},
                           {"isMuted", each.isMuted},
                           {"quit", each.quit},
                           {"version", each.version},
                           {"fields", each.fields}};
    };
    // The id is written inside the group as well as being its key in the "groups" map. Loading
    // takes each from its own place, so the two must agree in a state edited by hand.
    return {{"id", group.id},           {"owner", group.owner},
            {"fields", group.fields},   {"members", objectOf(group.members, member)},
            {"notices", group.notices}, {"version", group.version}};
}

Group groupFrom(const Json& saved)
{
    const auto member = [](const Json& each) {
        return Member{each["isManager"].flag(), each["isMuted"].flag(), each["quit"].flag(), each["version"].integer(),
                      each["fields"].object()};
    };
    return {saved["id"].integer(),    saved["owner"].integer(),
            saved["fields"].object(), mapOf<UserId, Member>(saved["members"], member),
            saved["notices"].array(), saved["version"].integer()};
}

QJsonObject savedMessage(const Message& message)
{
    return {{"id", message.id},           {"seqNo", message.seqNo},
            {"sender", message.sender},   {"sessionId", message.sessionId},
            {"content", message.content}, {"type", message.type},
            {"extra", message.extra},     {"time", message.time}};
}

Message messageFrom(const Json& saved)
{
    Message message;
    // Message inherits these four fields from Draft, so that part is assigned as a whole and the
    // message's own fields follow by name.
    static_cast<Draft&>(message) = {saved["content"].text(), int(saved["type"].integer()), saved["extra"].object(),
                                    saved["time"].integer()};
    message.id = saved["id"].integer();
    message.seqNo = saved["seqNo"].integer();
    message.sender = saved["sender"].integer();
    message.sessionId = saved["sessionId"].text();
    return message;
}

} // namespace

QJsonObject World::save() const
{
    return {{"homes", objectOf(m_homes, savedHome)},
            {"groups", objectOf(m_groups, savedGroup)},
            {"messages", objectOf(m_messages, savedMessage)},
            {"invitations", objectOf(invitations, [](const QJsonObject& each) { return each; })},
            {"groupRequests", objectOf(groupRequests, [](const QJsonObject& each) { return each; })},
            {"lastStamp", m_lastStamp}};
}

// Replaces every map that save writes, so nothing of these from before the call remains.
void World::load(const Json& saved)
{
    m_homes = mapOf<UserId, Home>(saved["homes"], homeFrom);
    m_groups = mapOf<qint64, Group>(saved["groups"], groupFrom);
    m_messages = mapOf<qint64, Message>(saved["messages"], messageFrom);
    invitations = mapOf<qint64, QJsonObject>(saved["invitations"], [](const Json& each) { return each.object(); });
    groupRequests = mapOf<qint64, QJsonObject>(saved["groupRequests"], [](const Json& each) { return each.object(); });
    m_lastStamp = saved["lastStamp"].integer();
    // A chat's messages are numbered in the order of their ids.
    m_chats.clear();
    // The map runs through ids in ascending order, which gives each chat its messages in sequence:
    // ids 7 and 9 of chat "a" and 8 of "b" become a: 7, 9 and b: 8. Without the clearing above, a
    // second load would append the ids again.
    for (const auto& [id, message] : m_messages)
        m_chats[message.sessionId].append(id);
}

} // namespace ondrel::devserver
