/*
 * Checks the small helpers under the rest of the program: lenient JSON reading, paths, the
 * least-recently-used map, the user's folders and asset names. Each test feeds one helper awkward
 * input and compares the exact result, including the fallback for what cannot be read.
 */
#include "core/common/assets.h"
#include "core/common/lru_map.h"
#include "core/common/path.h"
#include "core/platform/app_paths.h"
#include "support/test.h"

#include <QDir>

namespace ondrel::test {
namespace {

TEST(Json, ReadsAnyValueLeniently)
{
    // Each row gives a source and what the four readers make of it, with "-" and -1 as the
    // fallbacks. 2.5 is cut to 2 as an integer, yet as a time its seconds become 2000
    // milliseconds. 1e300 fits no integer and falls back, though it still counts as true.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must not pass through one.
    const struct {
        const char* source;
        QString text;
        qint64 integer;
        bool flag;
        qint64 time;
    } cases[] = {
        {"null", "-", -1, false, -1},
        {"{broken", "-", -1, false, -1},
        {"1,2", "-", -1, false, -1},
        {"0", "0", 0, false, 0},
        {"2.5", "2.5", 2, true, 2000},
        {"1e300", "1e+300", -1, true, -1},
        {"9007199254740993", "9007199254740993", 9007199254740993, true, -1},
        {"-99999999999000", "-99999999999000", -99999999999000, true, -99999999999000},
        {"-9223372036854775808", "-9223372036854775808", std::numeric_limits<qint64>::min(), true, -1},
        {R"("1700000000")", "1700000000", 1700000000, false, 1700000000000},
        {R"(" TRUE ")", " TRUE ", -1, true, -1},
        {R"("1970-01-01 08:00:01+08:00")", "1970-01-01 08:00:01+08:00", -1, false, 1000},
        {R"({"a": [true]})", R"({"a":[true]})", -1, false, -1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.source);
        const Json json = Json::parse(expected.source);
        EXPECT_EQ(json.text("-"), expected.text);
        EXPECT_EQ(json.integer(-1), expected.integer);
        EXPECT_EQ(parseBool(json), expected.flag);
        EXPECT_EQ(json.time(-1), expected.time);
    }
}

TEST(Json, TakesTheFirstKeyThatIsPresentOrFilled)
{
    const Json json = Json::parse(R"({"a": null, "b": "", "c": 3})");
    // first skips the absent "x" and the null "a" but accepts the empty "b"; firstFilled passes
    // over that too and reaches 3.
    EXPECT_EQ(json.first("x", "a", "b", "c").text("-"), "");
    EXPECT_EQ(json.firstFilled("x", "a", "b", "c").text("-"), "3");
    // Looking into a value that was not found gives another absent value, so lookups can be
    // chained without checks.
    EXPECT_FALSE(json.firstFilled("a", "b")["deeper"].isPresent());
}

TEST(Path, AnIdCannotChangeWhereItLeads)
{
    // Contains the characters that would otherwise begin a new segment, parameter or fragment.
    const QString hostile = "../1&isSelf=true#+ 甲?";
    const Path path = Path("/user/find/?from=qr").segment("a/b?c").with("id", hostile).with("none", {});
    EXPECT_EQ(path.path(), "/user/find/a%2Fb%3Fc");
    // The id comes back unchanged after writing and parsing, and the parameter without a value is
    // left out.
    EXPECT_EQ(Path::parse(path.toString()).query().object(), (QJsonObject{{"from", "qr"}, {"id", hostile}}));
    // An empty or dotted segment spoils the path for good: the valid "y" added after it does not
    // mend it.
    for (const char* segment : {"", ".", ".."})
        EXPECT_FALSE(Path("/x").segment(segment).segment("y").isValid()) << segment;
}

TEST(LruMap, DropsTheLeastRecentlyUsed)
{
    QList<int> evicted;
    // Room for two. Finding "a" makes "b" the oldest, so "c" pushes out 2. Inserting the same 3
    // again reports nothing, while the new value for "a" gives up the old 1. Clearing then hands
    // over 3 and 4, oldest first.
    LruMap<QString, int> map(2, [&](const QString&, int value) { evicted.append(value); });
    map.insert("a", 1);
    map.insert("b", 2);
    map.find("a");
    map.insert("c", 3);
    map.insert("c", 3);
    map.insert("a", 4);
    EXPECT_EQ(map.keys(), (QStringList{"c", "a"}));
    map.clear();
    EXPECT_EQ(evicted, (QList{2, 1, 3, 4}));
}

TEST(AppPaths, StayInsideTheUsersOwnFolders)
{
    const QString ordinary = AppPaths::documents();
    qputenv("ONDREL_INSTANCE_ID", "../../../etc");
    // The instance id selects another folder, but its dots and slashes must not climb: the folder
    // keeps the same parent.
    EXPECT_NE(AppPaths::documents(), ordinary);
    EXPECT_EQ(QFileInfo(AppPaths::documents()).canonicalPath(), QFileInfo(ordinary).canonicalPath());
    EXPECT_TRUE(QFileInfo(AppPaths::temporary()).canonicalFilePath().startsWith(homeDir()));
    EXPECT_FALSE(QFile::permissions(AppPaths::temporary()) & (QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(AppPaths::safeFileName("../../x.txt"), "x.txt");
    // A backslash separates too, which leaves "..", and that is no file name, so "file" takes its
    // place.
    EXPECT_EQ(AppPaths::safeFileName("a\\.."), "file");
}

TEST(Assets, ABitmapOrLightNameResolvesToTheDrawing)
{
    // The ending and the light suffix give way to the one drawing; a name without a drawing yields
    // an empty path.
    EXPECT_EQ(resolveAsset("assets/images/default/logo_Light.png"), ":/assets/images/default/logo.svg");
    EXPECT_EQ(resolveAsset("assets/images/none.png"), "");
}

} // namespace
} // namespace ondrel::test
