/*
 * Checks the rules of a group call that need no window and no server: how the cards are laid out,
 * how the list of members changes, and how a name becomes a picture's address. The member tests
 * build a GroupParticipants from the invitation's text, change it by joins, device states and
 * leaves, and read it back through cardOf() and count(). The avatar test only builds addresses and
 * takes them apart again.
 */
#include "core/network/app_env.h"
#include "features/message/pages/calls/group_call_grid.h"
#include "features/message/pages/calls/group_participants.h"
#include "support/test.h"

#include <QUrlQuery>

namespace ondrel {
namespace {

TEST(GroupCallGrid, ColumnsFollowTheCountAndCardsKeepTheirShapeInsideTheArea)
{
    // Off the origin, so that cells which ignore the area's offset fail contains(). Either side
    // can be the limit: four cards at full width would be (356 - 12) / 2 = 172 wide and 215 high,
    // and two such rows need 442 of the 440 there are, so the height decides.
    const QRectF area(12, 60, 356, 440);
    struct Case {
        int cards;
        int columns;
    };
    for (const Case& each : {Case{1, 1}, {2, 2}, {4, 2}, {5, 3}, {6, 3}, {9, 3}}) {
        SCOPED_TRACE(each.cards);
        EXPECT_EQ(groupGridColumns(each.cards), each.columns);
        const QList<QRectF> cells = groupGridCells(area, each.cards);
        ASSERT_EQ(cells.size(), each.cards);
        for (const QRectF& cell : cells) {
            EXPECT_NEAR(cell.width() / cell.height(), 0.8, 0.01);
            EXPECT_TRUE(area.contains(cell)) << cell.left() << "," << cell.top() << " " << cell.width();
        }
        // Row by row, 12 apart.
        if (each.columns > 1)
            EXPECT_DOUBLE_EQ(cells[1].left() - cells[0].right(), 12);
        // Index `columns` is the first cell of the second row: with four cards in two columns,
        // cells[2] lies under cells[0]. Without a second row that index would be past the end.
        if (each.cards > each.columns)
            EXPECT_DOUBLE_EQ(cells[each.columns].top() - cells[0].bottom(), 12);
        for (qsizetype index = 1; index < cells.size(); ++index)
            EXPECT_FALSE(cells[index].intersects(cells[index - 1]));
    }
    // An area without size gives no cells at all, so the count of cells is not always the count of
    // cards.
    EXPECT_TRUE(groupGridCells(QRectF(0, 0, 0, 0), 3).isEmpty());
}

TEST(GroupParticipants, TheInvitationIsAListOfMapsOrNobody)
{
    EXPECT_EQ(GroupParticipants::fromUserInfos(R"([{"id":7,"nickName":"七"},{"id":"8"}])").count(), 2);
    // One bad entry voids the whole list: the valid member 7 beside the text "8" gives nobody, not
    // one.
    for (const char* broken : {"", "[]", "{\"id\":7}", "[1,2]", "[{\"id\":7}, \"8\"]", "not json", "[{\"id\":"})
        EXPECT_EQ(GroupParticipants::fromUserInfos(broken).count(), 0) << broken;
}

TEST(GroupParticipants, JoinsDevicesAndLeavesChangeTheCards)
{
    GroupParticipants participants = GroupParticipants::fromUserInfos(R"([{"id":7,"nickName":"七","isCamera":true}])");
    // Ids compare as texts: the number 7 of the invitation is the member "7" of a signal.
    EXPECT_EQ(participants.cardOf("7").name, "七");
    EXPECT_FALSE(participants.cardOf("7").isCameraOff);

    // A join without names or devices: "群成员", camera off, microphone on.
    participants.joined("9", {});
    EXPECT_EQ(participants.count(), 2);
    EXPECT_EQ(participants.cardOf("9").name, "群成员");
    EXPECT_TRUE(participants.cardOf("9").isCameraOff);
    EXPECT_FALSE(participants.cardOf("9").isMuted);
    // The member of the invitation joins again: replaced, not doubled.
    participants.joined("7", {{"nickName", "柒"}, {"isCamera", true}, {"isMicroPhone", false}});
    EXPECT_EQ(participants.count(), 2);
    EXPECT_EQ(participants.cardOf("7").name, "柒");
    EXPECT_TRUE(participants.cardOf("7").isMuted);

    // A device state without the camera's key leaves the camera showing.
    EXPECT_TRUE(participants.devicesChanged("9", {{"isMicroPhone", false}}));
    // A join without `isCamera` means off, a device state without it means on, so this state
    // turned on the camera that the join had left off.
    EXPECT_FALSE(participants.cardOf("9").isCameraOff);
    EXPECT_TRUE(participants.cardOf("9").isMuted);
    // False for an id without an entry, and none is added: after "7" is removed below, the count
    // is 1.
    EXPECT_FALSE(participants.devicesChanged("10", {{"isCamera", true}}));

    // Someone with a card but no entry.
    EXPECT_EQ(participants.cardOf("10").name, "成员");
    EXPECT_FALSE(participants.cardOf("10").isCameraOff);

    participants.remove("7");
    EXPECT_EQ(participants.count(), 1);
    EXPECT_EQ(participants.cardOf("7").name, "成员");
}

TEST(GroupParticipants, AMegabyteOfNameIsCutToOneLine)
{
    GroupParticipants participants;
    participants.joined("5", {{"nickName", QString(1 << 20, QChar(u'名'))}});
    EXPECT_EQ(participants.cardOf("5").name, QString(64, QChar(u'名')));
}

TEST(CartoonAvatar, OneSeedOneAddressAndTheSeedStaysOneKey)
{
    qputenv("ONDREL_CARTOON_AVATAR_URL", "http://127.0.0.1:9");
    test::atTestEnd([] { qunsetenv("ONDREL_CARTOON_AVATAR_URL"); });
    EXPECT_EQ(AppEnv::cartoonAvatarUrl("群成员"), AppEnv::cartoonAvatarUrl("群成员"));
    EXPECT_NE(AppEnv::cartoonAvatarUrl("甲"), AppEnv::cartoonAvatarUrl("乙"));
    // Unescaped, "a b&c=d" would split into a seed "a b" and a second key "c".
    for (const QString seed : {"Ann & Bob", "a b&c=d", " & ", "我"}) {
        const QUrl address(AppEnv::cartoonAvatarUrl(seed));
        EXPECT_EQ(address.path(), "/7.x/adventurer/png");
        const QUrlQuery query(address);
        ASSERT_EQ(query.queryItems().size(), 1) << address.toString().toStdString();
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).first(), std::pair(QString("seed"), seed));
    }
}

} // namespace
} // namespace ondrel
