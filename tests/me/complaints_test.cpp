/*
 * Drives the complaint screens of the running app against a test server, then checks the code
 * tables and the form rules as plain calls. The interface tests click by visible text and wait for
 * what appears, while the requests recorded by the server show what was really sent. Complaints
 * can also be filed or resolved directly in the server's state, which the app learns of when it
 * next loads them. Uploads and page loads finish later than the click that starts them, so steps
 * wait for a text or a held request before going on.
 */
#include "core/common/clock.h"
#include "devserver/complaints.h"
#include "devserver/pictures.h"
#include "features/profile/complaints/complaint_codes.h"
#include "features/profile/complaints/complaint_form.h"
#include "services/upload/upload_api_service.h"
#include "shared/kit/layout.h"
#include "support/world_test.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace ondrel::test {
namespace {

class Complaints : public WorldTest {
protected:
    // A reference into the server's own state, not a copy: what a test changes here is what later
    // requests are answered from.
    devserver::Complaints& complaints = server.state<devserver::Complaints>();

    /// A picture in the home folder to be chosen in the file dialog.
    static QString picture(int variant)
    {
        // The variant is part of the name, so different variants lie side by side, while the same
        // variant again rewrites its own file.
        const QString file = homeDir() + QString("/evidence%1.png").arg(variant);
        EXPECT_TRUE(devserver::paintLandscape(variant, {120, 90}).save(file));
        return file;
    }

    static void addPicture(int variant)
    {
        // Returns without waiting for the upload. Callers wait for the counter, or for the held
        // request, themselves.
        click("添加图片");
        chooseFiles({picture(variant)});
    }

    qint64 file(const QString& content, int type = 1)
    {
        // Goes past the form straight into the server's state and returns the new id. The target's
        // name is derived from the content, so "处理中12" is found on a card as "处理中12的对象".
        return complaints.add(me, QJsonObject{{"targetName", content + "的对象"}, {"type", type}, {"content", content}},
                              nowMs());
    }

    QList<std::pair<qint64, int>> pagesAsked() const
    {
        // One pair of cursor and status for each request, in the order asked. A first page has the
        // cursor -1; status 1 is the tab 处理中 and 2 is 已处理.
        QList<std::pair<qint64, int>> asked;
        for (const devserver::Request& request : server.requests("/complaint/page"))
            asked.append({request.query["maxPageId"].integer(), int(request.query["status"].integer())});
        return asked;
    }
};

TEST_F(Complaints, AComplaintFromAChatsSettingsIsFiledFollowedAndResolved)
{
    launchSynced(narrowWindow);
    const QString peerName = server.accounts().at(peer).nickName();
    routerProvider().push(Path("/chat_settings").with("friendId", peer));
    click("投诉举报");
    ASSERT_TRUE(sees("投诉对象") && sees(peerName) && sees("请选择") && sees("0/9"));

    // Only the first missing entry is named.
    click("提交");
    ASSERT_TRUE(sees("请选择投诉原因"));
    click("投诉原因");
    ASSERT_TRUE(sees("选择投诉原因"));
    click("疑似诈骗");
    ASSERT_TRUE(seesNo("选择投诉原因") && sees("疑似诈骗"));
    // Spaces alone count as no content. The reason is set by now, so the content is the next
    // missing entry to be named.
    fill("请填写投诉内容", "   ");
    click("提交");
    ASSERT_TRUE(sees("请填写投诉内容"));
    fill("请填写投诉内容", "  冒充客服骗验证码 ");

    // The two variants paint different pictures, and the addresses are compared below to show that
    // neither upload took the other's place.
    addPicture(1);
    ASSERT_TRUE(sees("1/9"));
    addPicture(2);
    ASSERT_TRUE(sees("2/9"));
    EXPECT_EQ(server.requests("/image/upload").last().query["isPermanent"].text(), "false");
    click("提交");
    ASSERT_TRUE(sees("投诉提交成功") && sees("感谢您的反馈，我们将尽快处理"));
    const Json sent = server.lastRequest("/complaint/initiate").body;
    // Ids and codes travel as strings: the reason 疑似诈骗 is sent as "2", and the spaces typed around
    // the content are gone.
    EXPECT_EQ(sent["targetId"], Json(QString::number(peer)));
    EXPECT_EQ(sent["targetType"], Json("1"));
    EXPECT_EQ(sent["targetName"], Json(peerName));
    EXPECT_EQ(sent["type"], Json("2"));
    EXPECT_EQ(sent["content"], Json("冒充客服骗验证码"));
    const QList<Json> images = sent["images"].items();
    ASSERT_EQ(images.size(), 2);
    for (const Json& image : images) {
        EXPECT_TRUE(image["originUrl"].text().startsWith(server.apiUrl()));
        EXPECT_EQ(image["originUrl"], image["thumbUrl"]);
    }
    EXPECT_NE(images[0]["originUrl"], images[1]["originUrl"]);

    click("查看历史记录");
    ASSERT_TRUE(sees("我的投诉") && sees("投诉内容: 冒充客服骗验证码") && sees("投诉原因: 疑似诈骗"));
    // Opening the history loads the tab in front and leaves the other one unasked, which matters
    // for the resolved complaint further down.
    EXPECT_EQ(pagesAsked(), (QList<std::pair<qint64, int>>{{-1, 1}}));
    click(peerName);
    ASSERT_TRUE(sees("投诉详情") && sees("审核中") && sees("发起投诉") && sees("图片证据2"));
    click("图片证据1");
    WAIT_FOR(location() == "/photo_viewer");
    routerProvider().pop();

    // The service decides while the user looks on.
    const qint64 id = complaints.all.last()["id"].toInteger();
    // Resolved while the detail page is open. The tab 已处理 has not been loaded yet, so its first
    // request, (-1, 2), already finds the decision.
    complaints.resolve(id, 1, "已对该用户封号处理", nowMs());
    routerProvider().pop();
    ASSERT_TRUE(sees("我的投诉"));
    click("已处理");
    ASSERT_TRUE(sees("处理结果: 情况已核实,已处理") && sees("已对该用户封号处理") && sees("已核实"));
    EXPECT_EQ(pagesAsked().last(), (std::pair<qint64, int>(-1, 2)));
    click(peerName);
    ASSERT_TRUE(sees("情况已核实,已处理") && sees("已对该用户封号处理") && sees("投诉详情"));
    EXPECT_EQ(server.lastRequest("/complaint/info").query["id"].integer(), id);
}

TEST_F(Complaints, UploadsFailAloudTheLimitHoldsForLateUploadsAndASubmissionRunsOnce)
{
    launchSynced(narrowWindow);
    routerProvider().push("/complaint_initiate");
    ASSERT_TRUE(sees("举报对象"));

    // The last argument limits the fault to one request, so the uploads in the loop below succeed.
    server.faults().fail("/image/upload", "存储已满", 500, 1);
    addPicture(1);
    ASSERT_TRUE(sees("图片上传失败"));
    EXPECT_TRUE(isShown("0/9"));
    // Waiting for each count means that no upload is still running when the two for the last place
    // start.
    for (int count = 1; count <= 8; ++count) {
        addPicture(count);
        ASSERT_TRUE(sees(QString("%1/9").arg(count)));
    }
    // Two uploads under way for the ninth place: the later one finds the form full.
    server.faults().stall("/image/upload");
    addPicture(9);
    addPicture(10);
    // Both requests must be held before either is let go. The counter stands at 8 until then, so
    // the button is still there for the second; after a ninth picture it disappears.
    WAIT_FOR(server.faults().stalledCount("/image/upload") == 2);
    server.faults().clear("/image/upload");
    ASSERT_TRUE(sees("9/9") && sees("最多上传9张图片"));
    EXPECT_TRUE(seesNo("添加图片"));
    // Removing one of nine gives the button back and leaves the eight pictures counted in the
    // request below.
    click("删除图片3");
    ASSERT_TRUE(sees("8/9") && sees("添加图片"));

    click("投诉原因");
    click("其他不正规行为");
    fill("请填写投诉内容", "一直骚扰");
    server.faults().stall("/complaint/initiate");
    // The place is noted before the first click, so the second tap does not depend on finding the
    // button's text during the submission.
    const QPoint submit = find("提交").area.center();
    click("提交");
    WAIT_FOR(server.faults().stalledCount("/complaint/initiate") == 1);
    // The tap and the Return key both arrive while the first request is held. A count of one
    // afterwards shows that neither started another.
    clickAt(submit);
    press(Qt::Key_Return);
    server.faults().clear("/complaint/initiate");
    ASSERT_TRUE(sees("感谢您的反馈，我们将尽快处理"));
    EXPECT_EQ(server.requestCount("/complaint/initiate"), 1);
    const Json sent = server.lastRequest("/complaint/initiate").body;
    // The page was opened without parameters: the id stays empty, the target type falls back to
    // "1" and the name to the text 举报对象.
    EXPECT_EQ(sent["targetId"], Json(""));
    EXPECT_EQ(sent["targetType"], Json("1"));
    EXPECT_EQ(sent["targetName"], Json("举报对象"));
    EXPECT_EQ(sent["type"], Json("99"));
    EXPECT_EQ(sent["images"].items().size(), 8);
    click("完成");
    ASSERT_TRUE(seesNo("感谢您的反馈，我们将尽快处理"));
}

TEST_F(Complaints, ARefusedComplaintKeepsTheForm)
{
    launchSynced(narrowWindow);
    routerProvider().push(
        Path("/complaint_initiate").with("name", "坏群").with("targetName", "别名").with("id", 9).with("type", 2));
    ASSERT_TRUE(sees("坏群"));
    click("投诉原因");
    click("传播不良内容");
    fill("请填写投诉内容", "群里发广告");
    server.faults().fail("/complaint/initiate", "投诉过于频繁", 500, 1);
    click("提交");
    // The refusal lasts for one request. The second click sends the same entries without filling
    // in anything again.
    ASSERT_TRUE(sees("投诉提交失败: 投诉过于频繁"));
    EXPECT_EQ(textOf("请填写投诉内容"), "群里发广告");
    click("提交");
    ASSERT_TRUE(sees("投诉提交成功"));
    const Json sent = server.lastRequest("/complaint/initiate").body;
    // With both names in the query, "name" wins over "targetName". The numbers 9 and 2 from the
    // path are sent as strings.
    EXPECT_EQ(std::tuple(sent["targetName"], sent["targetId"], sent["targetType"], sent["type"]),
              std::tuple(Json("坏群"), Json("9"), Json("2"), Json("3")));
}

TEST_F(Complaints, TheHistoryPagesByTheLastIdAndATabLoadsThoughTheOtherIsLoading)
{
    // The first is resolved with 1 and the other two with 2, so 已处理3 is a refused one.
    for (int index = 1; index <= 3; ++index)
        complaints.resolve(file(QString("已处理%1").arg(index), 2), index == 1 ? 1 : 2, "说明", nowMs());
    for (int index = 1; index <= 12; ++index)
        file(QString("处理中%1").arg(index));
    // Launched after the filing, so all fifteen records exist before the first page is asked for.
    launchSynced(narrowWindow);

    // The first tab's page stays away while the second is opened.
    server.faults().stall("/complaint/page", 1);
    routerProvider().push("/complaint_history");
    // The fault holds one request. It has to be taken up by the first tab before the click, or the
    // second tab's page could be held in its place.
    WAIT_FOR(server.faults().stalledCount("/complaint/page") == 1);
    click("已处理");
    ASSERT_TRUE(sees("已处理3的对象") && sees("处理结果: 证据不充分,不予处理") && sees("未采纳"));
    server.faults().release("/complaint/page");
    click("处理中");
    ASSERT_TRUE(sees("处理中12的对象"));
    // The late answer belongs to the first tab and must not bring the other tab's cards with it.
    EXPECT_FALSE(isShown("已处理3的对象"));

    // Ten records, then the two older than the tenth, then the end without a request.
    const qint64 tenth = complaints.all[3 + 12 - 10]["id"].toInteger();
    // Of the 15 records, index 5 is 处理中3, the tenth when counted from the newest, 处理中12. Only 处理中1
    // and 处理中2 are older. The wheel turns again on each check, because one turn may stop short of
    // the end.
    WAIT_FOR((wheel(find("处理中的投诉").area.center(), -30), pagesAsked().size() == 3));
    WAIT_FOR((wheel(find("处理中的投诉").area.center(), -30), isShown("处理中1的对象")));
    EXPECT_EQ(pagesAsked(), (QList<std::pair<qint64, int>>{{-1, 1}, {-1, 2}, {tenth, 1}}));
    wheel(find("处理中的投诉").area.center(), -30);
    ASSERT_TRUE(sees("没有更多数据了"));
    EXPECT_EQ(pagesAsked().size(), 3);

    // A tab shown before asks nothing again.
    click("已处理");
    ASSERT_TRUE(sees("已处理3的对象"));
    EXPECT_EQ(pagesAsked().size(), 3);

    // A failed page is told and keeps what is shown.
    server.faults().fail("/complaint/page", "列表维护中");
    click("处理中");
    const auto* list = ancestorOf<QAbstractScrollArea>(find("处理中的投诉").widget);
    // Back to the top first: the pull downwards that follows has to start there to ask for the
    // page again.
    WAIT_FOR((wheel(find("处理中的投诉").area.center(), 30), list->verticalScrollBar()->value() == 0));
    drag(find("处理中的投诉").area.center(), {0, 250});
    WAIT_FOR(pagesAsked().size() == 4);
    ASSERT_TRUE(sees("加载失败: 列表维护中"));
    EXPECT_TRUE(isShown("处理中12的对象"));
}

TEST_F(Complaints, ADetailWithoutDataOrRecordShowsNoneAndOneWithoutResolvedTimeShowsTheFiling)
{
    const qint64 id = file("没有结果时间", 2);
    // Written into the record instead of calling resolve, so the status says resolved while no
    // result and no result time exist.
    complaints.find(id)->insert("status", 2);
    complaints.find(id)->insert("images", QJsonArray{QJsonObject{}});
    launchSynced(narrowWindow);

    // Answers one request successfully but with null data, which must show the empty page and not
    // a finished review.
    server.faults().answer("/complaint/info", QJsonValue::Null, 1);
    routerProvider().push(Path("/complaint_info").with("id", 12));
    ASSERT_TRUE(sees("暂无投诉信息"));
    EXPECT_FALSE(isShown("审核完毕") || isShown("您的投诉已处理完成"));
    EXPECT_EQ(server.lastRequest("/complaint/info").query["id"].integer(), 12);
    routerProvider().pop();

    routerProvider().push(Path("/complaint_detail").with("id", "abc"));
    ASSERT_TRUE(sees("获取详情失败: 投诉不存在") && sees("暂无投诉信息"));
    // The default of -1 tells a missing id from one sent as 0: "abc" is not a number and goes out
    // as 0.
    EXPECT_EQ(server.lastRequest("/complaint/info").query["id"].integer(-1), 0);
    routerProvider().pop();

    // An unknown result, no result time and a picture without any address.
    routerProvider().push(Path("/complaint_detail").with("id", id));
    ASSERT_TRUE(sees("审核完毕") && sees("您的投诉已处理完成") && sees("疑似诈骗") && sees("图片证据1"));
    click("图片证据1");
    // The empty picture entry still gets its numbered place, but a click on it must open no
    // viewer.
    EXPECT_EQ(location(), "/complaint_detail");
}

TEST(ComplaintCodes, ReadNumbersAndTheirTextsAlike)
{
    using namespace complaints;
    // One code is looked up in two separate tables: 2 is 疑似诈骗 as a reason and 证据不充分 as a result.
    // An unknown code gives 其他 as a reason, but the caller's fallback as a result. 2.5 is unknown
    // and is not rounded to 2.
    const struct {
        QJsonValue code;
        QString reason, result;
    } cases[] = {
        {2, "疑似诈骗", "证据不充分,不予处理"},
        {"2", "疑似诈骗", "证据不充分,不予处理"},
        {99, "其他不正规行为", "其他情况"},
        {5, "其他", "审核完毕"},
        {2.5, "其他", "审核完毕"},
        {"abc", "其他", "审核完毕"},
        {QJsonValue(), "其他", "审核完毕"},
    };
    for (const auto& [code, reason, result] : cases) {
        EXPECT_EQ(reasonText(code), reason) << Json(code).encode().toStdString();
        EXPECT_EQ(resultText(code, "审核完毕"), result) << Json(code).encode().toStdString();
    }
    EXPECT_TRUE(isInReview(QJsonObject{{"status", 1}}));
    // Unlike the codes above, the status and the result type are compared strictly, so the string
    // "1" does not match.
    EXPECT_FALSE(isInReview(QJsonObject{{"status", "1"}}));
    EXPECT_TRUE(isUpheld(QJsonObject{{"resolvedType", 1}}));
    EXPECT_FALSE(isUpheld(QJsonObject{{"resolvedType", "1"}}));
    // The last record decides, not the smallest id: 3 and then 57 gives 57. Without a readable id
    // the cursor is -1, the same as for a first page.
    EXPECT_EQ(cursorAfter({QJsonObject{{"id", 3}}, QJsonObject{{"id", 57}}}), 57);
    EXPECT_EQ(cursorAfter({QJsonObject{{"id", "57"}}}), 57);
    EXPECT_EQ(cursorAfter({QJsonObject{{"id", "x"}}}), -1);
    EXPECT_EQ(cursorAfter({}), -1);
    // The address may lie inside "data" or at the top, and "originUrl" goes before "url".
    EXPECT_EQ(UploadApiService::uploadedAddress(QJsonObject{{"data", QJsonObject{{"url", "u"}}}}), "u");
    EXPECT_EQ(UploadApiService::uploadedAddress(QJsonObject{{"url", "a"}, {"originUrl", "o"}}), "o");
    EXPECT_EQ(UploadApiService::uploadedAddress(QJsonObject{}), "");
    const QList<Evidence> evidence = evidenceOf(QJsonObject{{"images", QJsonArray{QJsonObject{{"url", "u"}}}}});
    ASSERT_EQ(evidence.size(), 1);
    // A single address serves as both the full picture and the thumbnail.
    EXPECT_EQ(std::pair(evidence[0].picture, evidence[0].thumb), std::pair(QString("u"), QString("u")));
}

TEST(ComplaintForm, TakesItsTargetFromTheQueryAndChecksInOrder)
{
    ComplaintForm form = ComplaintForm::fromQuery(QJsonObject{{"targetName", "乙"}, {"targetId", "7"}});
    EXPECT_EQ(form.targetName(), "乙");
    // The reason is checked before the content; nullopt means that the form may be sent.
    EXPECT_EQ(form.refusal(""), "请选择投诉原因");
    form.setReason("1");
    EXPECT_EQ(form.refusal(" \n "), "请填写投诉内容");
    EXPECT_EQ(form.refusal(" 有 "), std::nullopt);
    for (int index = 0; index < 10; ++index)
        form.addPicture(QString::number(index));
    // The tenth picture is dropped, so the form itself keeps the limit of nine.
    EXPECT_EQ(form.pictures().size(), 9);
    const QJsonObject body = ComplaintApiService::bodyOf(form.complaint(" 有 "));
    EXPECT_EQ(body["content"], "有");
    EXPECT_EQ(body["targetId"], "7");
    EXPECT_EQ(body["targetType"], "1");
    EXPECT_EQ(body["images"].toArray().first(), QJsonObject({{"originUrl", "0"}, {"thumbUrl", "0"}}));
}

} // namespace
} // namespace ondrel::test
