/*
 * Measures the longest stall while a long chat is searched by typing and its picture grid is then
 * scrolled. The history is stored before the search page opens, and the meter starts once that
 * page has settled, so neither is measured. One meter runs through both phases.
 */
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/contacts/history_results.h"
#include "history.h"
#include "report.h"
#include "shared/kit/layout.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class HistorySearch : public WorldTest {};

TEST_F(HistorySearch, Keystrokes)
{
    constexpr qint64 person = 20'001;
    const int count = sized(100'000, 500);
    launchSynced();
    History history;
    history.store(person, count,
                  devserver::publish(server, "photo.jpg",
                                     devserver::encodePicture(devserver::paintLandscape(1, {200, 133}), "jpg")));
    routerProvider().push(Path("/search_chat_history").with("sessionId", History::chatWith(person)));
    ASSERT_TRUE(sees("快速搜索聊天内容"));
    settle();

    // Each keystroke searches the whole chat; the last one's rows are awaited, then the grid of every fifth message.
    const StallMeter meter;
    // The five letters are part of the long sentence that the history repeats, so the full query
    // still has matches.
    for (const QChar letter : QString("比较长的话"))
        type(letter);
    ASSERT_TRUE(sees(QString("这是一段比较长的话，需要换行才能显示完。").repeated(6)));
    // Read before the grid opens, to tell typing apart; the reported figure covers both phases.
    const double typing = meter.longestMs();
    click("图片与视频");
    // Exact, since both sizes divide by five: 100,000 messages hold 20,000 pictures.
    WAIT_FOR(descendantsOf<HistoryMediaGrid>(mainWindow()).first()->messages().size() == count / 5);
    ASSERT_TRUE(sees("[图片]"));
    for (int notch = 0; notch < 30; ++notch)
        wheel(find("[图片]").area.center(), -5);
    settle();
    report({"history_search", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms; %.1f ms while typing, over %d messages", meter.longestMs(), typing, count)});
}

} // namespace
} // namespace ondrel::test
