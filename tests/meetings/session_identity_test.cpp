#include "features/meeting/utils/participant_info.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

TEST(ParticipantInfo, ReadsTheNameAndMetadataTexts)
{
    const struct {
        QString identity;
        QString name;
        QString metadata;
        ParticipantInfo info;
    } cases[] = {
        {"u1", "", "", {"u1", "member", {}}},
        {"u1", "  小明  ", "", {"小明", "member", {}}},
        // A blank key gives way to the next.
        {"u1", R"({"nickname":"  ","username":"xm"})", "", {"xm", "member", {}}},
        // A name that is itself JSON is skipped.
        {"u1", R"({"name":"{\"a\":1}","displayName":"显示名"})", "", {"显示名", "member", {}}},
        // No JSON object: the identity, shortened when it is long.
        {"u1", "{broken", "", {"u1", "member", {}}},
        {"u1", "[1]", "", {"[1]", "member", {}}},
        {"0123456789", "{broken", "", {"0123456789", "member", {}}},
        {"01234567890", "{[1]", "", {"用户567890", "member", {}}},
        {"u1", R"({"name":"A","avatarUrl":"https://a/1.png","role":"admin"})", "", {"A", "admin", "https://a/1.png"}},
        {"u1", R"({"name":"A","role":""})", "", {"A", "member", {}}},
        // Plain metadata that begins with "host" marks the host.
        {"u1", "A", "host-of-room", {"A", "host", {}}},
        {"u1", "A", "guest", {"A", "member", {}}},
        // The metadata's name, avatar and role win, but an empty role leaves the name's.
        {"u1",
         R"({"name":"A","avatarUrl":"https://a/1.png","role":"admin"})",
         R"({"nickname":"B","avatarUrl":"https://b/2.png","role":""})",
         {"B", "admin", "https://a/1.png"}},
        {"u1",
         "A",
         R"({"role":"host","avatarUrl":"https://b/2.png","nickname":"主持人"})",
         {"主持人", "host", "https://b/2.png"}},
        {"u1", "A", R"({"avatarUrl":null,"role":7})", {"A", "7", {}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE((each.name + " | " + each.metadata).toStdString());
        const ParticipantInfo info = ParticipantInfo::fromTexts(each.identity, each.name, each.metadata);
        EXPECT_EQ(info.name, each.info.name);
        EXPECT_EQ(info.role, each.info.role);
        EXPECT_EQ(info.avatarUrl, each.info.avatarUrl);
    }
}

TEST(ParticipantInfo, ARenameChangesTheNameButNeverTheRole)
{
    const QString joined = R"({"name":"小明"})";
    const QString renamed = R"({"name":"大明","role":"host"})";
    const ParticipantInfo info = ParticipantInfo::fromTexts("u1", renamed, "", joined);
    EXPECT_EQ(info.name, "大明");
    EXPECT_EQ(info.role, "member");
    // The role it joined with stays through a rename.
    EXPECT_EQ(ParticipantInfo::fromTexts("u1", "改名", "", R"({"role":"admin"})").role, "admin");
}

TEST(ParticipantInfo, TheChatAvatarIsTheMetadatasTextOnly)
{
    EXPECT_EQ(metadataAvatarUrl(R"({"avatarUrl":"https://a/1.png"})"), "https://a/1.png");
    for (const QString& metadata : {"", "https://a/1.png", R"({"avatarUrl":7})", R"(["x"])"})
        EXPECT_EQ(metadataAvatarUrl(metadata), std::nullopt) << metadata.toStdString();
}

} // namespace
} // namespace ondrel::test
