/*
 * Brings the application up in two stages. The constructor does what the window needs, such as
 * theme, routes and navigator, and shows it; the coroutine `initApp` then loads the stored state,
 * restores appearance, session and chats, and sends the router to "/". Later changes of font
 * scale, theme and application state are handled by listeners set up on the way.
 */
#include "shell/my_app.h"

#include "core/common/log.h"
#include "core/network/app_env.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/web_socket_manager.h"
#include "services/account/current_user_notifier.h"
#include "services/app_lifecycle.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/message/message_providers.h"
#include "services/settings/font_scale.h"
#include "shared/kit/painted_parts.h"
#include "shared/kit/start_pictures.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/window/sub_window.h"
#include "shell/app_window.h"
#include "shell/features.h"
#include "shell/meeting_window_start.h"

#include <QGuiApplication>

namespace ondrel {

namespace {

/// In the order of `ThemeMode`.
const QStringList themeModeNames{"dark", "light", "system"};

} // namespace

MyApp::MyApp(QSize windowSize)
{
    // Drawn on another thread while this one builds the window.
    StartPictures::prepare(StartPictures::listFile(), std::chrono::seconds(1));
    // Only once that thread is made: no thread can be while a library loads.
    WebSocketManager::prepare();
    Theme::install();
    installAccessibility();
    // Routes and the meeting window's start function are registered before the navigator and the
    // main window exist.
    registerRoutes();
    SubWindow::setMain(startMeetingWindow);
    m_navigator = new Navigator;
    m_window = makeOwned<AppWindow>(m_navigator, windowSize);
    routerProvider().attach(m_navigator);
    m_window->show();
    // Comes last, since the coroutine uses the router, which must have its navigator by then.
    m_started = initApp();
}

MyApp::~MyApp()
{
    // Pages stop listening before the first of their parts is destroyed.
    dispose(m_window.get());
}

Task<> MyApp::initApp()
{
    startFeatures(this);
    observeLifecycle();
    // A failing step skips those after it, but the error is only logged: the code below still
    // runs, so the user is not left on the splash page.
    try {
        // Read meanwhile: the first rows are drawn with their frames.
        const Task<> frames = UserAvatarFrameHelper::loadCache();
        // Has to finish first, because `restoreAppearance` reads the store without waiting.
        co_await SecureStorageHelper::load();
        restoreAppearance();
        co_await CurrentUserNotifier::instance().restoreSession();
        co_await loadInitialSessions();
        co_await frames;
    } catch (const std::exception& error) {
        debugLog("MyApp initialization error: %1", errorText(error));
    }
    // If the restoring failed before the token was settled, it would stay at "checking"; it
    // becomes "none" before the router moves on.
    if (authTokenProvider().get() == checkingToken)
        authTokenProvider().set(std::nullopt);
    routerProvider().go("/");
    reportSettings();
}

void MyApp::restoreAppearance()
{
    const auto stored = [](const char* key) { return SecureStorageHelper::readNow(key).value_or(QString()); };
    fontSizeScaleProvider().set(FontScale::parse(SecureStorageHelper::readNow(FontScale::storageKey)));
    // A missing or unknown name gives -1, which is raised to 0 and so means "dark"; "system" gives
    // 2. The cast needs the names in the order of the enum.
    themeModeProvider().set(ThemeMode(std::max<qsizetype>(0, themeModeNames.indexOf(stored("theme_mode")))));

    // Listening starts after the stored values are set, so restoring them is not taken for a
    // change to be saved.
    fontSizeScaleProvider().listen(this, [](double scale) { FontScale::save(scale); });
    themeModeProvider().listen(
        this, [](ThemeMode mode) { SecureStorageHelper::write("theme_mode", themeModeNames[int(mode)]); });
}

void MyApp::observeLifecycle()
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        // Every state but active counts as paused, also when the window is visible but has lost
        // the focus.
        appLifecycleProvider().set(state == Qt::ApplicationActive ? AppLifecycle::Resumed : AppLifecycle::Paused);
    });
    appLifecycleProvider().listen(this, [](AppLifecycle state) {
        if (state == AppLifecycle::Resumed)
            WebSocketManager::instance().checkAndReconnectOnResumed();
    });
}

void MyApp::reportSettings()
{
    const QStringList problems = AppEnv::problems();
    if (problems.isEmpty())
        return;
    // Made before the button, whose callback holds the pointer in order to close it.
    auto* dialog = new QWidget;
    auto* understood = new Button("知道了", [dialog] { Navigator::close(dialog); });
    dialogLayout("配置有误", new Text(problems.join('\n'), styles::secondary, wrapped), {understood}).attachTo(dialog);
    showModal(nullptr, dialog, {.size = {440, 0}});
}

} // namespace ondrel
