/*
 * Checks the JSON form of the meeting messages in both directions. Each test is a table run
 * through one loop: packets that must read to a given value, packets that must throw `Error`, and
 * values that must be written as exact bytes. The writing test also reads its own packets back,
 * which ties the two directions together.
 */
#include "features/meeting/session/meeting_messages.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

namespace messages = meeting_messages;

TEST(MeetingMessages, ReadsEachTypeAndItsDefaults)
{
    // An unknown type is no error: "dance" gives `Other` with that name, and a missing type gives
    // `Other` with an empty one.
    const struct {
        QByteArray packet;
        messages::Message message;
    } cases[] = {
        {R"({"type":"chat","message":"你好"})", messages::Chat{"你好"}},
        {R"({"type":"chat"})", messages::Chat{""}},
        {R"({"type":"mic_request"})", messages::MicRequest{}},
        {R"({"type":"mic_request_response","approved":true})", messages::MicRequestResponse{true}},
        {R"({"type":"mic_request_response"})", messages::MicRequestResponse{false}},
        {R"({"type":"clear_chat"})", messages::ClearChat{}},
        {R"({"type":"role_change","targetIdentity":"u1","role":"admin","isAdmin":true})",
         messages::RoleChange{"u1", "admin", true}},
        // Without "isAdmin" the role tells; without "role" the target becomes a member.
        {R"({"type":"role_change","targetIdentity":"u1","role":"admin"})", messages::RoleChange{"u1", "admin", true}},
        {R"({"type":"role_change","targetIdentity":"u1"})", messages::RoleChange{"u1", "member", false}},
        {R"({"type":"sync_roles","roles":{"a":"admin","b":"member"}})",
         messages::SyncRoles{QList<std::pair<QString, QString>>{{"a", "admin"}, {"b", "member"}}}},
        {R"({"type":"sync_roles"})", messages::SyncRoles{}},
        {R"({"type":"kick_participant","targetIdentity":"u2"})", messages::KickParticipant{"u2"}},
        {R"({"type":"disconnect_mic","targetIdentity":""})", messages::DisconnectMic{""}},
        {R"({"type":"dance"})", messages::Other{"dance"}},
        {R"({"message":"no type"})", messages::Other{""}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.packet.toStdString());
        EXPECT_EQ(messages::read(each.packet), each.message);
    }
}

TEST(MeetingMessages, RefusesWhatNoClientSends)
{
    // A key may be absent, but one that is present must have the right JSON type: no "approved"
    // reads as false above, while the string "true" throws here, and a null "targetIdentity"
    // throws too. The last packet is well-formed, with a text of 3 * 1024 * 1024 = 3145728 bytes,
    // so only its size can be the reason to refuse it.
    const QByteArray cases[] = {
        "",
        "not json",
        "\xff\xfe{}",
        "{\"type\":\"chat\",\"message\":\"\xc3\"}",
        R"(["type","chat"])",
        R"("chat")",
        R"({"type":7})",
        R"({"type":"chat","message":12})",
        R"({"type":"mic_request_response","approved":"true"})",
        R"({"type":"role_change","targetIdentity":"u1","isAdmin":1})",
        R"({"type":"role_change","targetIdentity":["u1"]})",
        R"({"type":"sync_roles","roles":["admin"]})",
        R"({"type":"sync_roles","roles":{"a":1}})",
        R"({"type":"kick_participant","targetIdentity":null})",
        R"({"type":"chat","message":")" + QByteArray(3 * 1024 * 1024, 'a') + R"("})",
    };
    for (const QByteArray& packet : cases) {
        // The trace takes the first 60 bytes, which keeps the three-megabyte packet out of a
        // failure's output.
        SCOPED_TRACE(packet.left(60).toStdString());
        EXPECT_THROW(messages::read(packet), Error);
    }
}

TEST(MeetingMessages, WritesTheKeysInTheOrderTheOtherClientsDo)
{
    // Packets are compared byte for byte, so the order of keys, the lack of spaces and the
    // unescaped non-ASCII text all count.
    const struct {
        messages::Message message;
        QByteArray packet;
    } cases[] = {
        {messages::Chat{"a \"quoted\" 行"}, R"({"type":"chat","message":"a \"quoted\" 行"})"},
        {messages::MicRequest{}, R"({"type":"mic_request"})"},
        {messages::MicRequestResponse{false}, R"({"type":"mic_request_response","approved":false})"},
        {messages::ClearChat{}, R"({"type":"clear_chat"})"},
        {messages::RoleChange{"u1", "member", false},
         R"({"type":"role_change","targetIdentity":"u1","role":"member","isAdmin":false})"},
        {messages::SyncRoles{QList<std::pair<QString, QString>>{{"u1", "admin"}}},
         R"({"type":"sync_roles","roles":{"u1":"admin"}})"},
        {messages::KickParticipant{"u2"}, R"({"type":"kick_participant","targetIdentity":"u2"})"},
        {messages::DisconnectMic{"u3"}, R"({"type":"disconnect_mic","targetIdentity":"u3"})"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(messages::write(each.message), each.packet);
        // Reading back gives the same value without help from the defaults, because each row
        // writes out all its fields.
        EXPECT_EQ(messages::read(each.packet), each.message);
        EXPECT_EQ(messages::typeOf(each.message), Json::parse(each.packet)["type"].text());
    }
}

} // namespace
} // namespace ondrel::test
