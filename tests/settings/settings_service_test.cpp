/*
 * Tests how account settings are read from loosely typed profile JSON and how changes are written
 * back. The first two tests feed plain values to the reading and packing functions. The last sends
 * real requests to the development server and reads the stored profile with the same UserSettings
 * functions, which closes the circle from change to request to profile.
 */
#include "core/people/user_settings.h"
#include "services/api/settings_api_service.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

namespace Api = SettingsApiService;

// A profile with a single key, so that each rule is seen with the others absent.
Json profileWith(const char* key, const QJsonValue& value)
{
    return QJsonObject{{key, value}};
}

TEST(UserSettings, ReadsEachKeyByItsOwnRule)
{
    // Only true, the number 1 and the word "true" in either case are on. The text "1" is off here,
    // although isEnableBusy further down accepts it, so the two rules cannot be merged.
    for (const auto& [value, on] : {std::pair<QJsonValue, bool>{true, true},
                                    {1, true},
                                    {"TRUE", true},
                                    {"1", false},
                                    {2, false},
                                    {false, false},
                                    {QJsonValue(), false},
                                    {"yes", false}})
        EXPECT_EQ(UserSettings::privacyFlag(value), on) << Json(value).encode().toStdString();

    // Whole numbers count, as number or text. Anything else falls back to 3 without rounding, so
    // 2.5 gives 3 and not 2; posterVisibleRange falls back to 0 instead.
    for (const auto& [value, type] :
         {std::pair<QJsonValue, int>{2, 2}, {"2", 2}, {0, 0}, {"abc", 3}, {2.5, 3}, {QJsonValue(), 3}})
        EXPECT_EQ(UserSettings::searchAllowType(profileWith("searchAllowType", value)), type);
    EXPECT_EQ(UserSettings::searchAllowType(QJsonObject{}), 3);
    EXPECT_EQ(UserSettings::posterVisibleRange(profileWith("posterVisibleRange", "x")), 0);
    EXPECT_EQ(UserSettings::posterVisibleRange(profileWith("posterVisibleRange", "3")), 3);

    using Sources = QList<int>;
    EXPECT_EQ(UserSettings::allowedAddSources(profileWith("friendAddSourceMask", QJsonArray{1, 3})), Sources({1, 3}));
    EXPECT_EQ(UserSettings::allowedAddSources(profileWith("friendAddSourceMask", "1,3")), Sources({1, 3}));
    // Text is read digit by digit: "12" means sources 1 and 2, not twelve.
    EXPECT_EQ(UserSettings::allowedAddSources(profileWith("friendAddSourceMask", "12")), Sources({1, 2}));
    EXPECT_EQ(UserSettings::allowedAddSources(QJsonObject{}), Sources());

    EXPECT_TRUE(UserSettings::isEnableBusy(profileWith("isEnableBusy", "1")));
    EXPECT_EQ(UserSettings::autoReplyContent(profileWith("autoReplyContent", 5)), "5");
}

TEST(SettingsApi, SendsOnlyTheGivenKeysAndUnwrapsDeviceLists)
{
    // A field that was never set stays out of the body, while one set to false is sent, as
    // showReadReceipt shows below.
    EXPECT_EQ(Api::UserSettingChange{}.body(), QJsonObject());
    const QJsonObject body = Api::UserSettingChange{.searchAllowType = 1, .forbidGroupInvite = true}.body();
    EXPECT_EQ(body, (QJsonObject{{"searchAllowType", 1}, {"forbidGroupInvite", true}}));

    const QJsonObject device{{"id", 7}};
    EXPECT_EQ(Api::devicesOf(QJsonArray{device}).size(), 1);
    EXPECT_EQ(Api::devicesOf(QJsonObject{{"data", QJsonArray{device, device}}}).size(), 2);
    // An unknown wrapper such as "rows" counts as no devices rather than as an error.
    for (const Json& none : {Json(QJsonArray{}), Json(QJsonObject{{"data", QJsonArray{}}}), Json(),
                             Json(QJsonObject{{"rows", QJsonArray{device}}}), Json("text")})
        EXPECT_TRUE(Api::devicesOf(none).isEmpty());
    // One entry that is not an object fails the whole list, instead of being dropped silently.
    EXPECT_THROW(Api::devicesOf(QJsonArray{device, 3}), Error);
}

class SettingsService : public WorldTest {};

TEST_F(SettingsService, WritesReachTheOwnProfileAsPlainJson)
{
    launchSignedIn();
    await(Api::updateUserSetting({.searchAllowType = 2, .showReadReceipt = false}));
    const devserver::Request sent = server.lastRequest("/user/updateUserSetting");
    EXPECT_FALSE(sent.wasEnciphered);
    EXPECT_EQ(sent.body.object(), (QJsonObject{{"searchAllowType", 2}, {"showReadReceipt", false}}));
    // Read after the await, when the server has answered and so has applied the change.
    const Json profile = server.accounts().at(me).profile;
    EXPECT_EQ(UserSettings::searchAllowType(profile), 2);
    EXPECT_FALSE(UserSettings::privacyFlag(profile["showReadReceipt"]));

    // The sources arrive in ascending order, whatever order the caller gives.
    await(Api::updateFriendAddSourcePermission({3, 1}));
    EXPECT_EQ(server.lastRequest("/user/friendAddSourcePermission").body.object(),
              (QJsonObject{{"sourceList", QJsonArray{1, 3}}}));
    EXPECT_EQ(UserSettings::allowedAddSources(server.accounts().at(me).profile), QList<int>({1, 3}));
    // An empty list is a real change: it is sent and clears the sources stored before.
    await(Api::updateFriendAddSourcePermission({}));
    EXPECT_EQ(UserSettings::allowedAddSources(server.accounts().at(me).profile), QList<int>());
}

} // namespace
} // namespace ondrel::test
