/*
 * Translates between the typed meeting signals and their JSON packets. `read` checks size, then
 * encoding, then JSON, and only then lets "type" choose which keys are looked up; the small
 * `...In` helpers check each value and throw on a wrong type. `write` visits the variant and
 * builds the text through `Writer`, which keeps the order of the calls. A new signal therefore
 * needs its alternative in `Message`, a branch in `read`, a lambda in `write` and its place in the
 * table of `typeOf`.
 */
#include "features/meeting/session/meeting_messages.h"

#include "core/common/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace ondrel::meeting_messages {

namespace {

// Joins the lambdas into one visitor. The using-declaration puts their call operators into one
// overload set; without it the call in `std::visit` would be ambiguous.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// A missing key gives the fallback, but a JSON null is a present value of the wrong type and
// throws.
QString textIn(const QJsonObject& object, const char* key, const QString& fallback = {})
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        throw Error(QString("\"%1\" is no text").arg(key));
    return value.toString();
}

// None for a missing key, so that the caller can choose a default that depends on other keys.
std::optional<bool> flagIn(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isBool())
        throw Error(QString("\"%1\" is no boolean").arg(key));
    return value.toBool();
}

SyncRoles syncRolesIn(const QJsonObject& object)
{
    const QJsonValue value = object.value("roles");
    // No "roles" leaves the list unset, while `"roles":{}` yields a list that is set but empty;
    // the two compare unequal.
    if (value.isUndefined())
        return {};
    if (!value.isObject())
        throw Error("\"roles\" is no object");
    QList<std::pair<QString, QString>> roles;
    const QJsonObject all = value.toObject();
    for (auto each = all.begin(); each != all.end(); ++each) {
        if (!each->isString())
            throw Error("a role is no text");
        roles.append({each.key(), each->toString()});
    }
    return {std::move(roles)};
}

/// Writes the keys in the order given; QJsonObject would sort them.
class Writer {
public:
    // "type" goes in first, which also opens the brace that `done` closes.
    explicit Writer(const QString& type) { add("type", type); }

    Writer& add(const char* key, const QJsonValue& value)
    {
        m_text += m_text.isEmpty() ? "{" : ",";
        m_text += valueText(key) + ":" + valueText(value);
        return *this;
    }

    QByteArray done() const { return m_text + "}"; }

private:
    // QJsonDocument holds only an array or an object at its top, so a lone value is wrapped in an
    // array and the two brackets are cut off: `["chat"]` becomes `"chat"`, with its escapes done
    // by Qt.
    static QByteArray valueText(const QJsonValue& value)
    {
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    }

    QByteArray m_text;
};

} // namespace

Message read(const QByteArray& packet)
{
    if (packet.size() > maxPacketBytes)
        throw Error(QString("packet of %1 bytes").arg(packet.size()));
    // Stateless makes a character cut off at the packet's end an error, instead of keeping its
    // bytes for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so the type must be spelled out
    // here: with `auto`, `hasError` would be asked before anything was decoded.
    const QString text = decoder(packet);
    if (decoder.hasError())
        throw Error("no UTF-8");
    QJsonParseError failure;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &failure);
    if (failure.error != QJsonParseError::NoError)
        throw Error(failure.errorString());
    if (!document.isObject())
        throw Error("no JSON object");
    const QJsonObject object = document.object();
    const QString type = textIn(object, "type");

    if (type == u"chat")
        return Chat{textIn(object, "message")};
    if (type == u"mic_request")
        return MicRequest{};
    if (type == u"mic_request_response")
        return MicRequestResponse{flagIn(object, "approved").value_or(false)};
    if (type == u"clear_chat")
        return ClearChat{};
    if (type == u"role_change") {
        RoleChange change{textIn(object, "targetIdentity"), textIn(object, "role", "member")};
        // An explicit "isAdmin" wins over the role: "admin" with `false` stays false, and "admin"
        // without the key gives true.
        change.isAdmin = flagIn(object, "isAdmin").value_or(change.role == u"admin");
        return change;
    }
    if (type == u"sync_roles")
        return syncRolesIn(object);
    if (type == u"kick_participant")
        return KickParticipant{textIn(object, "targetIdentity")};
    if (type == u"disconnect_mic")
        return DisconnectMic{textIn(object, "targetIdentity")};
    // Reached by an unknown type and also by a packet without "type", whose text is then empty.
    return Other{type};
}

QByteArray write(const Message& message)
{
    return std::visit(Overloaded{
                          [](const Chat& chat) { return Writer("chat").add("message", chat.message).done(); },
                          [](const MicRequest&) { return Writer("mic_request").done(); },
                          [](const MicRequestResponse& response) {
                              return Writer("mic_request_response").add("approved", response.approved).done();
                          },
                          [](const ClearChat&) { return Writer("clear_chat").done(); },
                          [](const RoleChange& change) {
                              return Writer("role_change")
                                  .add("targetIdentity", change.targetIdentity)
                                  .add("role", change.role)
                                  .add("isAdmin", change.isAdmin)
                                  .done();
                          },
                          [](const SyncRoles& sync) {
                              // An unset list is written as `{}`, so it reads back as an empty
                              // one. An identity listed twice keeps its last role.
                              QJsonObject roles;
                              for (const auto& [identity, role] :
                                   sync.roles.value_or(QList<std::pair<QString, QString>>()))
                                  roles.insert(identity, role);
                              return Writer("sync_roles").add("roles", roles).done();
                          },
                          [](const KickParticipant& kick) {
                              return Writer("kick_participant").add("targetIdentity", kick.targetIdentity).done();
                          },
                          [](const DisconnectMic& revoke) {
                              return Writer("disconnect_mic").add("targetIdentity", revoke.targetIdentity).done();
                          },
                          [](const Other& other) { return Writer(other.type).done(); },
                      },
                      message);
}

QString typeOf(const Message& message)
{
    // In the order of the alternatives in `Message`, as the index picks the text: RoleChange is
    // index 4, "role_change". Other has index 8, past the end, and so must be answered before the
    // lookup.
    static const char* const types[] = {"chat",        "mic_request", "mic_request_response", "clear_chat",
                                        "role_change", "sync_roles",  "kick_participant",     "disconnect_mic"};
    if (const auto* other = std::get_if<Other>(&message))
        return other->type;
    return types[message.index()];
}

} // namespace ondrel::meeting_messages
