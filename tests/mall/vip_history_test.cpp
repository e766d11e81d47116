/*
 * Drives the purchase history page in a running application and checks its tabs, fixed sample rows
 * and pictures. The fixture opens the page by its route, so a test signs in first, and lists the
 * pictures that are visible at that moment. The picture tabs tested here share the text 繁花点点 in
 * their rows, so the picture files asked of the test server are what tells one tab from another.
 */
#include "features/mall/pages/purchase_history_page.h"
#include "shared/kit/layout.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class PurchaseHistory : public AppTest {
protected:
    void open()
    {
        routerProvider().push("/purchase_history");
        WAIT_FOR(location() == "/purchase_history");
    }

    static QList<ImageView*> shownPictures()
    {
        QList<ImageView*> shown;
        for (ImageView* picture : descendantsOf<ImageView>(mainWindow()))
            if (picture->isVisible())
                shown.append(picture);
        return shown;
    }
};

TEST_F(PurchaseHistory, EveryTabShowsThreeFixedRowsWithItsOwnPicture)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("靓号:  609998"));
    EXPECT_EQ(findAll("靓号:  609998").size(), 3);
    EXPECT_EQ(findAll("¥268").size(), 3);
    EXPECT_EQ(findAll("购买时间:  2025-11-19").size(), 3);
    EXPECT_TRUE(shownPictures().isEmpty());

    click("头像挂件");
    ASSERT_TRUE(sees("繁花点点"));
    EXPECT_EQ(findAll("繁花点点").size(), 3);
    EXPECT_EQ(findAll("¥3").size(), 3);
    // The rows can be there before their pictures have loaded. The size check comes first because
    // all_of also holds for an empty list.
    WAIT_FOR(shownPictures().size() == 3 && std::ranges::all_of(shownPictures(), [](ImageView* picture) {
                 return picture->state() == ImageState::Shown;
             }));
    // The pictures live on the storage host, which the devserver serves.
    EXPECT_TRUE(shownPictures()[0]->source().startsWith(PurchaseHistoryPage::samplePictures()[0]));
    EXPECT_GE(server.requestCount("/mall/samples/pendant.png"), 1);

    // A swipe of the content turns to the next tab.
    drag(find("繁花点点").area.center() + QPoint(120, 0), {-240, 0});
    WAIT_FOR(server.requestCount("/mall/samples/background.png") >= 1);
    EXPECT_EQ(findAll("繁花点点").size(), 3);
}

TEST_F(PurchaseHistory, TheTabsStartAtTheLeftAndADragMovesThem)
{
    launchSignedIn(QSize(340, 800));
    open();
    ASSERT_TRUE(sees("靓号:  609998"));
    // The titles keep their own width from the start; the current one is larger.
    const QRect first = find("靓号广场").area, second = find("头像挂件").area;
    EXPECT_LT(first.left(), 40);
    EXPECT_LT(second.left() - first.right(), 40);
    const int before = second.width();
    click("头像挂件");
    WAIT_FOR(find("头像挂件").area.width() > before);
    EXPECT_LT(find("靓号广场").area.width(), first.width());

    // The last title lies past the edge until the bar is dragged; the drag taps nothing.
    const int edge = mainWindow()->width();
    // With no match the result is 0, so the ASSERT_GT below also proves that the title was found.
    const auto lastRight = [] {
        int right = 0;
        for (const Spot& spot : findAll("个性头像"))
            right = std::max(right, spot.area.right());
        return right;
    };
    ASSERT_GT(lastRight(), edge);
    drag(find("聊天背景").area.center(), {-200, 0});
    WAIT_FOR(lastRight() <= edge);
    settle();
    EXPECT_TRUE(isShown("繁花点点"));
    // The drag began on this title; taken as a click, it would have turned to that tab and fetched
    // its picture.
    EXPECT_EQ(server.requestCount("/mall/samples/background.png"), 0);
    click("个性头像");
    // Both titles have four characters, so the unselected width of 头像挂件 also serves as the measure
    // for 个性头像.
    WAIT_FOR(find("个性头像").area.width() > before && server.requestCount("/mall/samples/pendant.png") >= 1);
}

TEST_F(PurchaseHistory, WithoutThePicturesTheRowsStillShow)
{
    server.faults().fail("/mall/samples");
    launchSignedIn(narrowWindow);
    open();
    click("聊天气泡");
    ASSERT_TRUE(sees("繁花点点"));
    // Waits until the failing picture was really asked for; the rows checked any earlier would not
    // yet have met the failure.
    WAIT_FOR(server.requestCount("/mall/samples/bubble.png") >= 1);
    settle();
    EXPECT_EQ(findAll("繁花点点").size(), 3);
    EXPECT_EQ(findAll("¥3").size(), 3);
}

} // namespace
} // namespace ondrel::test
