#include "core/media/webrtc.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "services/account/current_user_notifier.h"
#include "services/calls/call_notifiers.h"
#include "shared/kit/buttons.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_entry.h"
#include "shared/widgets/calls/call_overlay_wrapper.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/floating_card.h"
#include "shared/widgets/calls/video_view.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shared/widgets/toast_util.h"
#include "support/app_test.h"

#include <QPaintEvent>
#include <QTest>

namespace ondrel::test {

namespace {

using devserver::demo::chen;
using devserver::demo::me;
using devserver::demo::su;

const QString suId = QString::number(su);
// Written with the user's id first, so it equals sessionOf(su) only as long as `me` is the smaller
// id.
const QString suSession = "p2p_" + QString::number(me) + '_' + suId;

/// The call view: it says what it is and has the view's own minimise button.
QWidget* standInView(const QString& label = "通话画面")
{
    auto* view = new QWidget;
    Column{new Text(label), new Button("最小化通话", [] { CallPipManager::instance().minimize(); })}.attachTo(view);
    return view;
}

/// A camera or a peer that has shown one picture.
class StillStream : public MediaStream {
public:
    explicit StillStream(QColor color)
    {
        m_hasVideo = true;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(color);
        showFrame(picture);
    }

    using MediaStream::wantedFrameSize;
};

// Each test calls start() first: the helpers read the window's navigator and push to the signed-in
// user's socket.
class Overlay : public AppTest {
protected:
    static CallPipManager& calls() { return CallPipManager::instance(); }

    void start(QSize window = wideWindow)
    {
        launchSignedIn(window);
        // Signals are pushed over this socket, so no test may send one before it is online.
        WAIT_FOR(server.sockets().isOnline(me));
        // The stand-in view takes the place of the calls' own pages.
        routerProvider().openModule("calls");
        // Keeps the query of each request, so that a test can tell how a call was opened even when
        // no page was pushed for it.
        const auto standIn = [](const RouteRequest& request) {
            routeRequests.append(request.query);
            return standInView();
        };
        routerProvider().addRoutes({{"/chat_private_video", standIn}, {"/chat_group_video", standIn}});
        // The list is static and outlives a test, so entries of an earlier one would shift the
        // indexes.
        routeRequests.clear();
    }

    // Null as long as the manager has no overlay; cardPlace() does not check for that, so it needs
    // a call to have been shown.
    static FloatingCard* card()
    {
        CallOverlayWrapper* overlay = calls().overlay();
        return overlay ? overlay->card() : nullptr;
    }

    /// The card's place within the window's pages.
    static QPoint cardPlace() { return card()->pos() - calls().overlay()->pos(); }
    static int pagesWidth() { return routerProvider().navigator()->width(); }
    static int pagesHeight() { return routerProvider().navigator()->height(); }

    /// A signal of `from` to the user, as the service relays it.
    void signal(qint64 type, devserver::UserId from, qint64 sendTime = nowMs())
    {
        server.sockets().push(me, SocketCommand::PrivateMessage,
                              QJsonObject{{"type", type},
                                          {"sendId", from},
                                          {"recvId", me},
                                          {"sessionId", sessionOf(from)},
                                          {"content", "{}"},
                                          {"sendTime", sendTime}});
    }

    static QString sessionOf(devserver::UserId peer)
    {
        // The smaller id goes first, whoever sends, so both ends name the same session: 12 and 3
        // give "p2p_3_12".
        return "p2p_" + QString::number(std::min(me, peer)) + '_' + QString::number(std::max(me, peer));
    }

    /// Waits until the dispatcher has handled every signal before this one.
    void flushSignals()
    {
        // Emptied first, or a session left by an earlier signal would end the wait at once. The
        // marker comes from someone no test has a call with, so it sets the notifier and closes
        // nothing. A test that reads this notifier must do so before it flushes.
        CallNotifiers::cancelledSessionNotifier().set(std::nullopt);
        signal(106, devserver::demo::shen);
        ASSERT_TRUE(eventually([] { return CallNotifiers::cancelledSessionNotifier().get().has_value(); }));
    }

    // The route with its query, where location() gives the path alone.
    static QString topRoute() { return routerProvider().navigator()->layers().last()->route; }

    static inline QList<Json> routeRequests;
};

TEST_F(Overlay, HoldsOneCallAtATimeAndPlacesItsCardByKind)
{
    start();
    struct Case {
        const char* kind;
        std::function<void(QWidget*)> show;
        // From the right edge of the pages to the card's left edge. A group's card is placed as a
        // video card is, and the check of isVideo() below relies on 136 standing for both.
        int fromRight;
    };
    const QList<Case> cases{
        {"voice", [](QWidget* view) { calls().showPrivateCall(view, "voice", suId); }, 186},
        {"video", [](QWidget* view) { calls().showPrivateCall(view, "video", suId); }, 136},
        {"group", [](QWidget* view) { calls().showGroupCall(view, "20001"); }, 136},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.kind);
        EXPECT_FALSE(callInProgressProvider().get());
        each.show(standInView("第一个通话"));
        ASSERT_TRUE(calls().isActive());
        EXPECT_TRUE(callInProgressProvider().get());
        ASSERT_TRUE(sees("第一个通话"));

        // A second call changes nothing, and its view does not linger.
        const QPointer<QWidget> second = standInView("第二个通话");
        // The refused view is still the manager's to delete; the QPointer turns null once that has
        // happened.
        calls().showPrivateCall(second, "video", QString::number(chen));
        WAIT_FOR(!second);
        EXPECT_EQ(calls().card().isGroup, each.kind == QString("group"));
        EXPECT_TRUE(isShown("第一个通话"));

        // The place is set when the call is shown, before there is a card to see.
        EXPECT_EQ(calls().card().x, pagesWidth() - each.fromRight);
        EXPECT_EQ(calls().card().y, CallPipManager::topInset + 80);
        click("最小化通话");
        ASSERT_TRUE(seesNo("第一个通话"));
        EXPECT_TRUE(calls().isMinimized());
        // A minimised call is still a call: the flag falls only with close().
        EXPECT_TRUE(callInProgressProvider().get());
        EXPECT_EQ(cardPlace(), QPoint(pagesWidth() - each.fromRight, 80));
        EXPECT_EQ(card()->isVideo(), each.fromRight == 136);

        // Without this the next kind would be refused as a second call.
        calls().close();
        EXPECT_FALSE(calls().isActive());
        EXPECT_FALSE(callInProgressProvider().get());
        ASSERT_TRUE(seesNo("返回通话"));
    }
}

TEST_F(Overlay, CardFollowsDragsPastTheEdgeAndClicksBringTheCallBack)
{
    start();
    calls().showPrivateCall(standInView(), "voice", suId);
    click("最小化通话");
    ASSERT_TRUE(sees("返回通话"));
    const int rightmost = pagesWidth() - FloatingCard::voiceSize.width();
    // Asked anew for each drag, since the card has moved since the last one.
    const auto grab = [] { return card()->geometry().center(); };

    // The stored x sums up the drags without bounds, and only the drawn place is kept inside. With
    // pages 1000 wide: 814 + 90 = 904, then 854, both drawn at the rightmost place, then 754,
    // which fits and is drawn as stored.
    drag(grab(), {90, 0});
    EXPECT_EQ(calls().card().x, pagesWidth() - 186 + 90);
    EXPECT_EQ(cardPlace().x(), rightmost);
    // Back by less than it went past: still at the edge.
    drag(grab(), {-50, 0});
    EXPECT_EQ(cardPlace().x(), rightmost);
    drag(grab(), {-100, 0});
    EXPECT_EQ(cardPlace().x(), pagesWidth() - 186 - 60);
    // Up past the top it stops at the inset.
    drag(grab(), {0, -120});
    // The same holds for y: 80 - 120 leaves -40 in the state while the card stops at the inset.
    EXPECT_EQ(calls().card().y, 80 - 120);
    EXPECT_EQ(cardPlace().y(), CallPipManager::topInset);
    EXPECT_TRUE(calls().isMinimized());
    // A smaller window keeps it inside.
    resizeWindow({800, 600});
    WAIT_FOR(pagesWidth() == 800);
    EXPECT_EQ(cardPlace().x(), 800 - FloatingCard::voiceSize.width());
    // Resizing moves the drawn card only; the stored 754 stays as the drags left it.
    EXPECT_EQ(calls().card().x, 1000 - 186 - 60);

    click("返回通话");
    ASSERT_TRUE(sees("通话画面"));
    EXPECT_FALSE(calls().isMinimized());
    EXPECT_FALSE(card()->isVisible());
    // Esc minimises the full view again.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("通话画面"));
    EXPECT_TRUE(calls().isMinimized());
}

TEST_F(Overlay, CardShowsWhatTheCallTellsAndANewCallForgetsIt)
{
    start();
    const QString avatar =
        devserver::publishPicture(server, "su.png", [] { return devserver::paintLandscape(1, {96, 96}); });
    calls().showPrivateCall(standInView(), "video", suId);
    const auto local = std::make_shared<StillStream>(Qt::green);
    // Both renderers live on the stack and the state merely points to them, so they have to
    // outlast the call; close() below drops the pointers before they go.
    VideoRenderer localRenderer;
    localRenderer.setSource(local);
    VideoRenderer remoteRenderer;
    calls().updateState({.isCameraOff = true,
                         .localRenderer = &localRenderer,
                         .remoteRenderer = &remoteRenderer,
                         .targetAvatar = avatar,
                         .targetName = "苏小妹"});
    // Empty texts do not overwrite: the avatar and the name told before stay, as the next lines
    // and the card's label show.
    calls().updateState({.targetAvatar = "", .targetName = ""});
    EXPECT_EQ(calls().card().targetAvatar, avatar);
    calls().minimize();
    ASSERT_TRUE(sees("苏小妹"));
    EXPECT_TRUE(isShown("呼叫"));
    const auto* picture = descendantsOf<VideoView>(card()).value(0);
    ASSERT_TRUE(picture);
    // The camera is off and the peer sends nothing yet: the avatar.
    EXPECT_FALSE(picture->showsPicture());

    // 3725 seconds are 62 * 60 + 5, hence "62:05". The peer has no source yet, so the own camera
    // fills the card although the call is connected.
    calls().updateState({.callSeconds = 3725, .isCameraOff = false, .isConnected = true});
    ASSERT_TRUE(sees("62:05"));
    EXPECT_TRUE(picture->showsPicture());
    EXPECT_EQ(picture->renderer(), &localRenderer);
    // The card asks for frames in device pixels: at a ratio of 2, twice its size each way.
    EXPECT_EQ(local->wantedFrameSize(), (QSizeF(FloatingCard::videoSize) * card()->devicePixelRatioF()).toSize());

    const auto remote = std::make_shared<StillStream>(Qt::blue);
    remoteRenderer.setSource(remote);
    // Tells nothing new, yet now that the remote renderer has a source it goes before the own
    // camera. The stream no longer shown is left with an empty wanted size.
    calls().updateState({});
    EXPECT_EQ(picture->renderer(), &remoteRenderer);
    EXPECT_TRUE(local->wantedFrameSize().isEmpty());

    // Back to the full view: the hidden card asks for no pictures.
    calls().maximize();
    EXPECT_TRUE(remote->wantedFrameSize().isEmpty());
    calls().close();
    // close() resets the state, so the voice call below starts without the name, avatar or camera
    // state of this one and its card falls back to general labels.
    EXPECT_EQ(calls().card().localRenderer, nullptr);

    calls().showPrivateCall(standInView(), "voice", QString::number(chen));
    EXPECT_EQ(calls().card().targetName, "");
    EXPECT_EQ(calls().card().targetAvatar, "");
    EXPECT_FALSE(calls().card().isCameraOff);
    calls().minimize();
    ASSERT_TRUE(sees("语音通话"));
    EXPECT_TRUE(isShown("呼叫中..."));
}

TEST(VideoPicture, CoversTheViewAndMirrorsTheOwnCamera)
{
    // Twice as wide as the view, which loses its green sides and shows red on the left and blue on the right.
    QImage frame(160, 80, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixelColor(x, y, x < 40 || x >= 120 ? Qt::green : x < 80 ? Qt::red : Qt::blue);
    struct Still : MediaStream {
        explicit Still(const QImage& picture) { showFrame(picture); }
    };
    VideoRenderer renderer;
    renderer.setSource(std::make_shared<Still>(frame));
    for (const bool mirrored : {false, true}) {
        VideoView view;
        view.resize(80, 80);
        view.setRenderer(&renderer);
        view.setMirrored(mirrored);
        const QImage shown = view.grab().toImage();
        SCOPED_TRACE(mirrored);
        // The 160 by 80 frame covers the 80 by 80 view unscaled and loses 40 columns on each side.
        // View column 2 shows frame column 42, which is red, and column 77 shows 117, which is
        // blue; mirroring swaps the two.
        EXPECT_EQ(shown.pixelColor(2, 40), mirrored ? QColor(Qt::blue) : QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(77, 40), mirrored ? QColor(Qt::red) : QColor(Qt::blue));
        // Covered to the edges, top and bottom.
        EXPECT_EQ(shown.pixelColor(2, 0), shown.pixelColor(2, 79));
    }
}

// Thirty frames a second repaint the view alone while its picture covers it; rounded corners show what lies behind.
TEST(VideoPicture, ANewFrameRepaintsWhatLiesBehindOnlyAtRoundedCorners)
{
    struct Camera : MediaStream {
        void show(QColor colour)
        {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(colour);
            showFrame(picture);
        }
    };
    // Counts how often the parent has to paint, which is the cost that the view is to avoid.
    struct Behind : QWidget {
        void paintEvent(QPaintEvent*) override { ++paints; }
        int paints = 0;
    };
    for (const double radius : {0.0, 12.0}) {
        SCOPED_TRACE(radius);
        const auto camera = std::make_shared<Camera>();
        // The first frame comes before the window shows, so the view has a picture to cover itself
        // with before the counting starts.
        camera->show(Qt::red);
        VideoRenderer renderer;
        renderer.setSource(camera);
        Behind behind;
        behind.resize(200, 200);
        auto* view = new VideoView(&behind);
        view->setGeometry(50, 50, 100, 100);
        view->setRadius(radius);
        view->setRenderer(&renderer);
        behind.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
        // Paints still due from showing the window are handled first, or they would count as
        // caused by the new frame.
        processEvents();
        const int before = behind.paints;
        camera->show(Qt::blue);
        WAIT_FOR(view->grab().toImage().pixelColor(50, 50) == QColor(Qt::blue));
        // Lets any paint of the parent that the blue frame asked for arrive before the count is
        // compared.
        processEvents();
        EXPECT_EQ(behind.paints > before, radius > 0);
    }
}

TEST(CallDuration, HasMinutesWithoutBoundAndTwoDigitSeconds)
{
    // Minutes never turn into hours: 6000 / 60 gives "100:00". The pair 59 and 60 marks the step
    // to the first minute.
    const QList<std::pair<int, QString>> cases{
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {3725, "62:05"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CallPipManager::durationText(seconds), text) << seconds;
}

TEST_F(Overlay, MinimisingLeavesOtherPagesAndDialogsAloneAndTheWindowUsable)
{
    start();
    routerProvider().push("/chat_system");
    const QString page = location();
    auto* dialog = new QWidget;
    Column{Padding{24}, new Text("一个对话框"), new Button("关上它", [dialog] { Navigator::close(dialog); })}.attachTo(
        dialog);
    showModal(nullptr, dialog, {.size = {300, 160}});
    ASSERT_TRUE(sees("关上它"));

    // In a wide window the view is built through the route's handler, which records the query, but
    // no page is pushed: location() stays the same to the end of this test.
    startCall(true, "voice", suSession, suId);
    ASSERT_TRUE(sees("通话画面"));
    EXPECT_EQ(routeRequests.value(0)["isHost"].text(), "true");
    EXPECT_EQ(calls().callView()->size(), CallOverlayWrapper::panelSize);
    // The call lies over the dialog, and also over a dialog that opens later.
    auto* later = new Text("后来的对话框");
    showModal(nullptr, later, {.size = {200, 60}});
    ASSERT_TRUE(sees("后来的对话框"));
    settle();
    for (const QString& text : {"关上它", "后来的对话框"}) {
        // childAt() gives the topmost widget at a point. The texts are still found by findAll(),
        // but a click at their centre has to land on the overlay or something in it.
        const QWidget* hit = mainWindow()->childAt(findAll(text).value(0).area.center());
        EXPECT_TRUE(hit && (hit == calls().overlay() || calls().overlay()->isAncestorOf(hit))) << text.toStdString();
    }

    // Only the toasts lie above it.
    ToastUtil::show("一条提示");
    ASSERT_TRUE(sees("一条提示"));
    processEvents();
    const QWidget* toast = mainWindow()->childAt(findAll("一条提示").value(0).area.center());
    EXPECT_TRUE(toast && toast->objectName() == "toast");

    // A click inside the panel that nothing there takes keeps the call; a click on the dim minimises it.
    clickAt(calls().callView()->mapTo(mainWindow(), QPoint(10, 10)));
    processEvents();
    EXPECT_FALSE(calls().isMinimized());
    // Near the left edge at half height, outside the panel and so on the dim.
    clickAt({20, mainWindow()->height() / 2});
    ASSERT_TRUE(sees("返回通话"));
    EXPECT_EQ(location(), page);
    EXPECT_TRUE(isShown("后来的对话框"));
    // The later dialog lies above the first and would take the click meant for its button.
    Navigator::close(later);
    // Outside the card the window takes input again.
    click("关上它");
    ASSERT_TRUE(seesNo("一个对话框"));
    EXPECT_EQ(location(), page);

    // Desktop: back to the full view without a page of its own, and an end removes nothing.
    click("返回通话");
    EXPECT_EQ(location(), page);
    // This call was given no route page, so closing it must leave /chat_system where it is.
    calls().close();
    EXPECT_EQ(location(), page);
}

// The pages beneath the panel repaint with the call view only where they can show through it.
TEST_F(Overlay, AViewThatPaintsAllOfItselfHidesThePagesBeneathFromItsRepaints)
{
    // Counts the paint events of the navigator's pages that touch the panel. It is installed on
    // the application, so it sees the events of all widgets and picks out the pages' own.
    struct PaintsBeneath : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Null for an object that is no widget; isAncestorOf() then says false, and the
            // condition ends before mapTo() is called on it. The order of the tests matters for
            // that.
            auto* widget = qobject_cast<QWidget*>(watched);
            // The region, not its bounding box: a page may repaint all around the panel and nothing under it.
            if (event->type() == QEvent::Paint && routerProvider().navigator()->isAncestorOf(widget) &&
                static_cast<QPaintEvent*>(event)
                    ->region()
                    .translated(widget->mapTo(widget->window(), QPoint()))
                    .intersects(panel))
                ++paints;
            // The event goes on to its widget; the filter only watches.
            return false;
        }
        // In the window's coordinates, to which each paint region is moved before the two are
        // compared.
        QRect panel;
        int paints = 0;
    };
    start();
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque);
        QWidget* view = standInView();
        view->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        calls().showPrivateCall(view, "video", suId);
        ASSERT_TRUE(sees("通话画面"));
        settle();
        PaintsBeneath beneath;
        beneath.panel = QRect(view->mapTo(mainWindow(), QPoint()), view->size());
        // Its label, as the controls over a picture, does not paint all of itself: the window repaints beneath it.
        // Painted at once, after what was due, so that little else paints meanwhile on a busy machine.
        processEvents();
        // Installed around this single repaint(), which paints before it returns, so paints with
        // other causes stay out of the count.
        qApp->installEventFilter(&beneath);
        view->findChild<Text*>()->repaint();
        qApp->removeEventFilter(&beneath);
        // An opaque view vouches for all its pixels, so nothing beneath has to be drawn for its
        // label; any other view needs the pages drawn first.
        EXPECT_EQ(beneath.paints > 0, !opaque);
        // The dim around the panel still takes its clicks.
        clickAt({20, mainWindow()->height() / 2});
        ASSERT_TRUE(sees("返回通话"));
        calls().close();
        ASSERT_TRUE(seesNo("返回通话"));
    }
}

TEST_F(Overlay, RoutePageIsTheOnlyPageThatTheCallRemoves)
{
    start();
    routerProvider().push("/chat_system");
    const QString page = location();
    routerProvider().push("/chat_private_video");
    // The layer just pushed. Handing it to showGroupCall() makes it the call's page, the one to
    // take away on minimising.
    QWidget* routePage = routerProvider().navigator()->layers().last();
    calls().showGroupCall(standInView(), "20001", routePage);
    settle();
    click("最小化通话");
    WAIT_FOR(location() == page);

    // A group call comes back through its route, which is its page from then on.
    click("返回通话");
    // The call was shown without a query, so the route is made from the group's id that the
    // manager kept.
    EXPECT_EQ(topRoute(), "/chat_group_video?groupId=20001");
    press(Qt::Key_Escape);
    WAIT_FOR(location() == page);
    click("返回通话");
    calls().close();
    WAIT_FOR(location() == page);
    // Gives a second, late removal time to happen: it would take /chat_system, which is not the
    // call's page.
    settle();
    EXPECT_EQ(location(), page);
}

TEST_F(Overlay, HangUpEndsTheCallOnTheServerWhateverItAnswers)
{
    start();
    // Gives the hang-up requests an empty answer at first; from the second round of the loop below
    // they fail instead.
    server.faults().answer("/webrtc/", QJsonValue());
    struct Case {
        const char* kind;
        std::function<void()> show;
        const char* path;
        const char* key;
        QString id;
    };
    // A group is left by its id and a private call is ended by the peer's. With an empty peer
    // there is nobody to tell, so the call closes without a request.
    const QList<Case> cases{
        {"group", [] { calls().showGroupCall(standInView(), "20001"); }, "/webrtc/group/quit", "groupId", "20001"},
        {"private", [] { calls().showPrivateCall(standInView(), "video", suId); }, "/webrtc/private/handup", "uid",
         suId},
        {"nobody", [] { calls().showPrivateCall(standInView(), "voice", ""); }, nullptr, nullptr, {}},
    };
    // The failing round has to come last, as the fault stays in force once it is set.
    for (const bool fails : {false, true}) {
        if (fails)
            server.faults().fail("/webrtc/");
        for (const Case& each : cases) {
            SCOPED_TRACE(std::string(each.kind) + (fails ? " failing" : ""));
            // Counts start from zero for each case, so exactly one request belongs to this
            // hang-up.
            server.clearRequests();
            each.show();
            calls().minimize();
            click("挂断");
            WAIT_FOR(!calls().isActive());
            EXPECT_FALSE(callInProgressProvider().get());
            if (!each.path) {
                EXPECT_EQ(server.requestCount("/webrtc/"), 0);
                continue;
            }
            ASSERT_EQ(server.requestCount(each.path), 1);
            EXPECT_EQ(server.lastRequest(each.path).query[each.key].text(), each.id);
        }
    }
}

TEST_F(Overlay, SignOutHangsUpFirst)
{
    start();
    server.faults().answer("/webrtc/", QJsonValue());
    calls().showPrivateCall(standInView(), "voice", suId);
    await(CurrentUserNotifier::instance().logout());
    EXPECT_FALSE(calls().isActive());
    // Checked without waiting: when logout() is done, the hang-up has already reached the server.
    ASSERT_EQ(server.requestCount("/webrtc/private/handup"), 1);
    EXPECT_EQ(server.lastRequest("/webrtc/private/handup").query["uid"].text(), suId);
}

TEST_F(Overlay, EndsAndAnswersElsewhereCloseOnlyTheirOwnCall)
{
    start();
    routerProvider().push("/chat_system");
    const QString page = location();
    calls().showPrivateCall(standInView(), "voice", suId);

    // Another session's end is told, and closes nothing.
    signal(104, chen);
    WAIT_FOR(CallNotifiers::cancelledSessionNotifier().get() == sessionOf(chen));
    EXPECT_TRUE(calls().isActive());

    signal(104, su);
    WAIT_FOR(!calls().isActive());
    EXPECT_EQ(CallNotifiers::cancelledSessionNotifier().get(), suSession);
    EXPECT_EQ(location(), page);

    // Answered on another device of the user, told in an event frame.
    calls().showPrivateCall(standInView(), "video", suId);
    // Here the sender is the user and the peer is `recvId`, and the frame's session is the bare
    // peer id. The notifier still ends up with the full "p2p_" form, so ids of both shapes have to
    // be matched to the call.
    server.sockets().push(
        me, SocketCommand::Event,
        QJsonObject{
            {"eventType", 111},
            {"payload",
             QJsonObject{{"type", 111}, {"sendId", me}, {"recvId", su}, {"sessionId", suId}, {"sendTime", nowMs()}}}});
    WAIT_FOR(!calls().isActive());
    EXPECT_EQ(CallNotifiers::otherDeviceAcceptedNotifier().get(), suSession);
    EXPECT_EQ(location(), page);
}

TEST_F(Overlay, InvitationsStartTheCalleesCallOnlyWhenFreshAndNoCallRuns)
{
    start();
    // Too old.
    signal(101, su, nowMs() - 36'000);
    flushSignals();
    EXPECT_FALSE(calls().isActive());

    // A leftover from an earlier call; a fresh invitation has to clear it, or the new call could
    // be taken for one answered elsewhere.
    CallNotifiers::otherDeviceAcceptedNotifier().set("p2p_1_2");
    signal(101, su);
    WAIT_FOR(calls().isActive());
    EXPECT_FALSE(CallNotifiers::otherDeviceAcceptedNotifier().get());
    EXPECT_EQ(calls().card().mode, "video");
    EXPECT_EQ(calls().card().targetId, suId);
    // One request in all, which also shows that the stale invitation built no view.
    ASSERT_EQ(routeRequests.size(), 1);
    EXPECT_EQ(routeRequests[0]["isHost"].text(), "false");
    EXPECT_EQ(routeRequests[0]["sessionId"].text(), suSession);
    EXPECT_EQ(routeRequests[0]["autoAccept"].text(), "false");

    // During a call neither another invitation nor a group's opens anything.
    const QString route = topRoute();
    signal(100, chen);
    server.sockets().push(me, SocketCommand::GroupMessage,
                          QJsonObject{{"type", 200}, {"sendId", chen}, {"groupId", 20001}, {"sendTime", nowMs()}});
    flushSignals();
    EXPECT_EQ(calls().card().targetId, suId);
    EXPECT_EQ(topRoute(), route);
    EXPECT_EQ(routeRequests.size(), 1);
    // The group's invitation is ignored for as long as this call runs, so it is sent again after
    // the close.
    calls().close();

    server.sockets().push(me, SocketCommand::GroupMessage,
                          QJsonObject{{"type", 200},
                                      {"sendId", chen},
                                      {"groupId", 20001},
                                      {"content", R"([{"userId":"10002"}])"},
                                      {"sendTime", nowMs()}});
    // A group's invitation opens its route as a page even in a wide window, unlike a private one,
    // and passes the signal's content on unchanged as `userInfos`.
    WAIT_FOR(location() == "/chat_group_video");
    const Json query = Path::parse(topRoute()).query();
    EXPECT_EQ(query["groupId"].text(), "20001");
    EXPECT_EQ(query["inviterId"].text(), QString::number(chen));
    EXPECT_EQ(query["isHost"].text(), "false");
    EXPECT_EQ(query["userInfos"].text(), R"([{"userId":"10002"}])");
}

TEST_F(Overlay, AWebMeetingIsBusyAsACallIsAndNeitherEndClearsTheOther)
{
    start();
    // Calls and web meetings have separate managers but share the one flag, which must hold until
    // both have ended.
    MeetingPipManager& meeting = MeetingPipManager::instance();
    // Either may end first.
    for (const bool callEndsFirst : {true, false}) {
        SCOPED_TRACE(callEndsFirst ? "the call ends first" : "the meeting ends first");
        meeting.showMeeting(server.apiUrl() + "/webmeeting/room.html", "7");
        calls().showPrivateCall(standInView(), "voice", suId);
        ASSERT_TRUE(meeting.hasEntry() && calls().isActive());
        if (callEndsFirst)
            calls().close();
        else
            meeting.close();
        // One of the two is still running here, so the flag may not have fallen with the other.
        EXPECT_TRUE(callInProgressProvider().get());
        if (callEndsFirst)
            meeting.close();
        else
            calls().close();
        EXPECT_FALSE(callInProgressProvider().get());
    }

    // An invitation during a web meeting goes unanswered, as during a call.
    meeting.showMeeting(server.apiUrl() + "/webmeeting/room.html", "7");
    signal(100, su);
    flushSignals();
    EXPECT_FALSE(calls().isActive());
    EXPECT_TRUE(routeRequests.isEmpty());
    meeting.close();
    // The same invitation as before the meeting closed: this time it starts a call, so the meeting
    // alone had held it back.
    signal(100, su);
    WAIT_FOR(calls().isActive());
    calls().close();
}

TEST_F(Overlay, NarrowWindowsPushTheCallsRoute)
{
    start(narrowWindow);
    // In a narrow window the invitation only pushes the route; the call becomes active when the
    // page hands its view to the overlay, which the test does by hand below.
    signal(100, su);
    WAIT_FOR(location() == "/chat_private_video");
    const Json query = Path::parse(topRoute()).query();
    EXPECT_EQ(query["mode"].text(), "voice");
    EXPECT_EQ(query["targetId"].text(), suId);
    EXPECT_EQ(query["isHost"].text(), "false");
    // The route's page stands in; the call, put into the overlay by it, fills the window.
    QWidget* routePage = routerProvider().navigator()->layers().last();
    calls().showPrivateCall(standInView(), "voice", suId, routePage);
    ASSERT_TRUE(sees("通话画面"));
    // At the overlay's origin and as large as it, where a wide window shows a panel of fixed size
    // with a dim around it.
    EXPECT_EQ(calls().callView()->mapTo(calls().overlay(), QPoint()), QPoint());
    EXPECT_EQ(calls().callView()->size(), calls().overlay()->size());
    click("最小化通话");
    // Minimising takes the route's page away and leaves the call running, so coming back has to
    // push the route again, with the mode kept.
    WAIT_FOR(location() == "/");
    click("返回通话");
    WAIT_FOR(location() == "/chat_private_video");
    EXPECT_EQ(Path::parse(topRoute()).query()["mode"].text(), "voice");
    calls().close();
    WAIT_FOR(location() == "/");
}

TEST_F(Overlay, ClosingTheWindowHangsUpFirst)
{
    start();
    // The server takes the request and never answers, so a close that waited for the answer
    // without a limit would hang here.
    server.faults().stall("/webrtc/");
    calls().showPrivateCall(standInView(), "voice", suId);
    mainWindow()->close();
    WAIT_FOR(server.requestCount("/webrtc/private/handup") == 1);
    // The service does not answer; the window closes all the same.
    WAIT_FOR(!mainWindow()->isVisible());
}

} // namespace

} // namespace ondrel::test
