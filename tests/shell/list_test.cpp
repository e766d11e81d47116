/*
 * Tests the painted list and its paged wrapper through real mouse, wheel and key input. Names
 * records taps and holds, so input can be compared with what the list made of it. The paged tests
 * answer each fetch by hand through a Completer, which lets them choose the order of answers and
 * failures.
 */
#include "shared/kit/paged_list.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

// The smallest usable list: the name is its own key, so names must be unique, and each row is 50
// high.
class Names : public ItemList<QString> {
public:
    Names() : ItemList("名单") {}

    QStringList taps, holds;

protected:
    QString keyOf(const QString& name) const override { return name; }
    int heightOf(const QString&) const override { return 50; }
    void paintItem(QPainter& painter, const QString&, const RowState& row) override
    {
        paintRowBackground(painter, row);
    }
    // The text covers the whole row, which lets the tests find and click a row by its name.
    QList<PaintedPart> partsOf(const QString& name, const QRect& area) const override { return {{name, area}}; }
    void tapped(const QString& name, QPoint) override { taps.append(name); }
    void longPressed(const QString& name, QPoint) override { holds.append(name); }
};

// Counts from zero: a count of 3 gives the prefix with 0, 1 and 2.
QStringList numbered(const QString& prefix, int count)
{
    QStringList names;
    while (names.size() < count)
        names.append(prefix + QString::number(names.size()));
    return names;
}

using Lists = AppTest;

TEST_F(Lists, RowsTakeClicksHoldsAndKeysAndStayPutWhenOthersMove)
{
    launch();
    auto* list = new Names;
    QStringList names = numbered("行", 100);
    list->setItems(names);
    routerProvider().navigator()->push(pageLayer(list));

    click("行1");
    rightClick("行2");
    const QPoint third = find("行3").area.center();
    mouseDown(third);
    // The button stays down until the hold is noted. The release after it must not add a tap,
    // which is why 行3 appears in holds only.
    WAIT_FOR(list->holds.size() == 2);
    mouseUp(third);
    list->setFocus();
    // With no row chosen yet, Down goes to the first row, 行0, and Return taps it.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(list->taps, (QStringList{"行1", "行0"}));
    EXPECT_EQ(list->holds, (QStringList{"行2", "行3"}));

    list->scrollToRow(60);
    const QRect before = find("行55").area;
    // The topmost visible row jumps to the front and seven rows come in above it, so neither that
    // row nor the old offset can serve as the anchor. At 50 a row, an unadjusted view would shift
    // 行55 by 350.
    names.move(names.indexOf(list->paintedParts().first().text), 0);
    list->setItems(numbered("新", 7) + names);
    EXPECT_EQ(find("行55").area, before);
}

TEST_F(Lists, APagedListRetriesPagesAndLetsOnlyTheNewestAnswerCount)
{
    launch();
    QList<std::pair<int, Completer<QStringList>>> requests;
    auto* list = new Names;
    // Each fetch notes its page and hands out a task that stays open until the test answers it.
    const auto fetch = [&](int page) { return requests.emplaceBack(page, Completer<QStringList>()).second.task(); };
    routerProvider().navigator()->push(pageLayer(new PagedList<QString>(list, {fetch})));

    requests[0].second.fail(std::make_exception_ptr(Error("断网了")));
    ASSERT_TRUE(sees("断网了"));
    click("重试");
    requests[1].second.complete(numbered("甲", 20));
    wheel(find("甲3").area.center(), -10);
    WAIT_FOR(requests.size() == 3);
    EXPECT_EQ(requests[2].first, 2);

    list->scrollToRow(0);
    drag(find("甲1").area.center(), {0, 200});
    WAIT_FOR(requests.size() == 4);
    // The pull asks for page 1 while page 2 is still open. Its empty answer counts, and the 20
    // late rows of page 2 must be dropped, or they would fill a list that has just become empty.
    EXPECT_EQ(requests[3].first, 1);
    requests[3].second.complete({});
    requests[2].second.complete(numbered("迟", 20));
    ASSERT_TRUE(sees("暂无数据"));
    EXPECT_EQ(list->items(), QStringList());
    EXPECT_EQ(list->taps, QStringList());
}

TEST_F(Lists, AFailedRefreshThatCutAPageShortStillOffersThatPage)
{
    launch();
    QList<std::pair<int, Completer<QStringList>>> requests;
    auto* list = new Names;
    const auto fetch = [&](int page) { return requests.emplaceBack(page, Completer<QStringList>()).second.task(); };
    routerProvider().navigator()->push(pageLayer(new PagedList<QString>(list, {fetch})));

    requests[0].second.complete(numbered("甲", 20));
    // Page 2 is requested and left unanswered; the refresh below overtakes it and then fails. Page
    // 2 must then be asked for again, or the list would end at its first 20 rows.
    wheel(find("甲3").area.center(), -10);
    WAIT_FOR(requests.size() == 2);
    list->scrollToRow(0);
    drag(find("甲1").area.center(), {0, 200});
    WAIT_FOR(requests.size() == 3);
    requests[2].second.fail(std::make_exception_ptr(Error("断网了")));
    // The pull holds its strip a moment after the answer, and loads no more meanwhile.
    ASSERT_TRUE(eventually([&] {
        wheel(find("名单").area.center(), -10);
        return requests.size() == 4;
    }));
    EXPECT_EQ(requests[3].first, 2);
}

} // namespace
} // namespace ondrel::test
