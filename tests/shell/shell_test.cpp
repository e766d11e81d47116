/*
 * Tests the frame around the pages: redirects by sign-in state, start-up, theme and font scale,
 * routes that return answers, toasts, and picked images. Most tests launch the whole app against
 * the development server and act through its router and window; the redirect table needs no app.
 * The tests with a restart or a held answer depend on their order, since they check what outlives
 * a page or a run.
 */
#include "core/network/api_client.h"
#include "services/account/account_providers.h"
#include "shared/kit/text.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/window/app_scaffold.h"
#include "support/app_test.h"

#include <QFile>
#include <QImageReader>

namespace ondrel::test {
namespace {

using Shell = AppTest;

TEST(Redirect, FollowsTheSignInState)
{
    // Three states, not two: no token, a token still being checked, and a real one. While it is
    // checked, routes wait at /splash.
    const std::optional<QString> signedOut, checking(checkingToken), signedIn("token");
    const struct {
        Path route;
        std::optional<QString> token;
        // Empty means that the route may stay. The query matters too: a signed-in user is sent
        // from /login to the main page, but /login?mode=add stays.
        std::optional<Path> target;
    } cases[] = {
        {"/", checking, "/splash"},          {"/login", checking, "/splash"},       {"/splash", checking, {}},
        {"/", signedOut, "/login"},          {"/splash", signedOut, "/login"},      {"/chat?id=7", signedOut, "/login"},
        {"/agreement?key=x", signedOut, {}}, {"/risk_verification", signedOut, {}}, {"/splash", signedIn, "/"},
        {"/login", signedIn, "/"},           {"/register?mode=x", signedIn, "/"},   {"/login?mode=add", signedIn, {}},
        {"/chat?id=7", signedIn, {}},
    };
    for (const auto& [route, token, target] : cases)
        EXPECT_EQ(Router::redirect(route, token), target) << route.toString().toStdString();
}

TEST_F(Shell, StartsOnTheSignInPageOrOnTheMainPage)
{
    launch();
    EXPECT_EQ(location(), "/login");
    EXPECT_EQ(mainWindow()->minimumSize(), QSize(800, 600));
    // The redirect covers pushes as well: signed out, this one ends at the sign-in page.
    routerProvider().push("/scan_qr");
    EXPECT_EQ(location(), "/login");
    quit();

    launchSignedIn(narrowWindow);
    EXPECT_EQ(mainWindow()->size(), narrowWindow);
    EXPECT_FALSE(isShown("退出登录"));
    resizeWindow({720, 600});
    ASSERT_TRUE(sees("退出登录"));
}

TEST_F(Shell, NamesASettingThatIsMissing)
{
    // Removed before the launch, so that start-up meets the gap; the stars let the name match
    // inside a longer message.
    qunsetenv("ONDREL_BODY_KEY");
    launch();
    ASSERT_TRUE(sees("*ONDREL_BODY_KEY*"));
}

TEST_F(Shell, ThemeAndFontScaleApplyAtOnceAndSurviveARestart)
{
    const auto paneColor = [] { return mainWindow()->grab().toImage().pixelColor(900, 650); };
    const auto titleHeight = [] { return find("Ondrel - 精彩沟通每一天").area.height(); };
    launchSignedIn();
    EXPECT_EQ(paneColor(), QColor(0x151622));
    const int ordinaryHeight = titleHeight();

    themeModeProvider().set(ThemeMode::Light);
    fontSizeScaleProvider().set(1.5);
    // The first pass checks the change in the running app, the second what the restart brought
    // back. With a factor of 1.5, asking for 1.3 leaves room for font rounding.
    for (int run = 0; run < 2; ++run) {
        EXPECT_GT(titleHeight(), ordinaryHeight * 1.3);
        EXPECT_EQ(paneColor(), QColor(0xF8F9FA));
        quit();
        launch();
    }
}

// A page with one button that waits for the server and one that closes it with an answer, so a
// test can close it in the middle of a wait.
class AskingPage : public AppScaffold {
public:
    explicit AskingPage(const RouteRequest& request) : m_resumed(request.extra.as<int*>().value_or(nullptr))
    {
        setAppBar(new CustomAppBar(request.query["title"].text()));
        setBody(Column{new Button("询问", [this] { ask(); }),
                       new Button("回答", [this] { ResponsiveUtil::pop(this, 42); })});
    }

private:
    // The counter moves only after the answer, so it shows whether the coroutine was resumed.
    Task<> ask()
    {
        co_await ApiClient::instance().get("/user/self?from=page");
        ++*m_resumed;
    }

    // Belongs to the caller and is null when the page is pushed without one; 询问 may be clicked
    // only on a page that was given a counter.
    int* m_resumed;
};

TEST_F(Shell, APageAnswersItsCallerAndIsNeverResumedOnceClosed)
{
    launchSignedIn();
    routerProvider().addRoutes({{"/asking", [](const RouteRequest& request) { return new AskingPage(request); }}});
    int resumed = 0;
    // The & in the title must be escaped in the route, or the title would end at 甲.
    const auto answer = routerProvider().push(Path("/asking").with("title", "甲&乙"), &resumed);
    ASSERT_TRUE(sees("甲&乙"));
    click("询问");
    WAIT_FOR(resumed == 1);

    server.faults().stall("/user/self");
    click("询问");
    WAIT_FOR(server.faults().stalledCount("/user/self") > 0);
    click("回答");
    EXPECT_EQ(await(answer).json().integer(), 42);
    server.faults().release();
    // A second request to the same path gives the released answer time to arrive; only then does
    // an unchanged count prove that the closed page was not resumed.
    await(ApiClient::instance().get("/user/self"));
    EXPECT_EQ(resumed, 1);

    routerProvider().push("/asking?title=旧");
    // The new page takes the place of the old one: a single Escape leaves nothing to pop, and
    // closing without an answer gives the caller an absent value.
    const auto replaced = routerProvider().replace("/asking?title=新");
    ASSERT_TRUE(sees("新"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(await(replaced).isPresent());
    EXPECT_FALSE(routerProvider().canPop());
}

TEST_F(Shell, AFailedRequestShowsOneToastThatAClickRemoves)
{
    launchSignedIn();
    server.faults().fail("/first", "第一条");
    server.faults().fail("/second", "第二条");
    await(succeeds(ApiClient::instance().get("/first")));
    await(succeeds(ApiClient::instance().get("/second")));
    // The second failure has taken the place of the first toast; they do not pile up.
    EXPECT_FALSE(isShown("第一条"));
    click("第二条", 0);
    EXPECT_FALSE(isShown("第二条"));
}

TEST_F(Shell, PickedPicturesAreReducedAndUnreadableOnesLeftOut)
{
    const QString large = homeDir() + "/large.jpg", small = homeDir() + "/small.png",
                  broken = homeDir() + "/broken.png";
    // Wider than the limit, so it is halved to 1080 by 500 with its proportions kept. The 8 by 8
    // copy needs no change and comes back under its own path.
    QImage picture(2160, 1000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Opening the file for writing creates it without content, so it has a picture's name but
    // cannot be decoded.
    ASSERT_TRUE(picture.save(large) && picture.scaled(8, 8).save(small) && QFile(broken).open(QFile::WriteOnly));
    launch();

    const auto picking = ImagePickerUtil::pickMultiImagesFromGallery(9);
    // The picker has to be open before files can be chosen, so the task is started first and
    // awaited afterwards.
    chooseFiles({large, broken, small});
    const QStringList picked = await(picking);
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(QImageReader(picked[0]).size(), QSize(1080, 500));
    EXPECT_EQ(picked[1], small);
    EXPECT_TRUE(isShown("无法读取图片: *"));
}

} // namespace
} // namespace ondrel::test
