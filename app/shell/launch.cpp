#include "shell/launch.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/network/app_env.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/fonts.h"
#include "core/platform/memory.h"
#include "core/platform/modules.h"
#include "services/update/update_service.h"
#include "shared/theme/theme.h"
#include "shared/utils/meeting_launch.h"
#include "shared/widgets/window/sub_window.h"
#include "shell/features.h"
#include "shell/meeting_window_start.h"
#include "shell/my_app.h"

#include <QApplication>
#include <QIcon>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cstddef>
#include <functional>

namespace ondrel {

namespace {

/// Qt takes its own options out of the arguments, and would hold this one to the minimum size.
QSize requestedSize(int argc, char** argv)
{
    const QRegularExpression option(R"( --?(?:qwindow)?geometry =?(\d{3,4})x(\d{3,4}))");
    const auto match = option.match(QString::fromLocal8Bit(QByteArrayList(argv, argv + argc).join(' ')));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(1000, 700);
}

/// Runs `then` once the first window has painted, after that paint.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> then) : m_then(std::move(then)) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Any widget of it: a window that opaque children cover all over is not painted itself.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { m_then(); });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

/// The window icon is drawn by Qt's SVG icon plug-in, which costs a millisecond to load: a while after the first
/// paint, so that neither the first frame nor the one with the conversations waits for it.
void setWindowIconSoon()
{
    QTimer::singleShot(std::chrono::seconds(1), qApp,
                       [] { QApplication::setWindowIcon(QIcon(":/assets/images/default/logo.svg")); });
}

/// A process that shows one meeting window and ends with it: "multi_window" and the launch argument's text, or
/// "meeting_subprocess" and its Base64url form.
class MeetingProcess : public QObject {
public:
    MeetingProcess(QString mode, QString argument)
    {
        // From the event loop, which a failure ends.
        QMetaObject::invokeMethod(this, [this, mode, argument] { start(mode, argument); }, Qt::QueuedConnection);
    }

    int exitCode = 0;

private:
    Task<> start(QString mode, QString argument)
    {
        Theme::install();
        registerRoutes();
        co_await SecureStorageHelper::load();
        if (mode == u"multi_window") {
            SubWindow::setMain(startMeetingWindow);
        } else {
            const std::optional<Json> decoded = decode(argument);
            if (!decoded)
                co_return QApplication::exit(exitCode = 1);
            SubWindow::setMain(
                [launch = MeetingLaunch::fromJson(*decoded)](SubWindow& window) { runMeetingWindow(window, launch); });
        }
        const QPointer<SubWindow> window = SubWindow::create(argument);
        if (!window)
            co_return QApplication::quit();
        connect(window, &QObject::destroyed, qApp, &QApplication::quit);
    }

    static std::optional<Json> decode(const QString& argument)
    {
        const auto bytes = QByteArray::fromBase64Encoding(
            argument.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
        const QString failure = !bytes                                    ? QString("不是 Base64url 文本")
                                : error.error != QJsonParseError::NoError ? error.errorString()
                                : !document.isObject()                    ? QString("不是 JSON 对象")
                                                                          : QString();
        if (failure.isEmpty())
            return Json(document.object());
        debugLog("[MeetingSubprocess] 解析启动参数失败，退出子进程: %1", failure);
        return std::nullopt;
    }
};

} // namespace

OndrelStart knownStart(const OndrelStart* given)
{
    OndrelStart known{sizeof(OndrelStart), 0, nullptr, nullptr, 0};
    const auto covers = [given](size_t offset, size_t size) { return given->size >= offset + size; };
    if (given == nullptr)
        return known;
    if (covers(offsetof(OndrelStart, patchNumber), sizeof known.patchNumber))
        known.patchNumber = given->patchNumber;
    if (covers(offsetof(OndrelStart, startedUp), sizeof known.startedUp))
        known.startedUp = given->startedUp;
    if (covers(offsetof(OndrelStart, manifest), sizeof known.manifest))
        known.manifest = given->manifest;
    if (covers(offsetof(OndrelStart, fontsChosen), sizeof known.fontsChosen))
        known.fontsChosen = given->fontsChosen;
    return known;
}

int launch(int argc, char** argv, const OndrelStart& start)
{
    boundHeldMemory();
    // Before anything can open a module.
    setModulePatch(start.patchNumber, start.manifest);
    const QSize windowSize = requestedSize(argc, argv);
    // The program reads the system's font configuration while it loads this library; an older one did not.
    if (start.fontsChosen == 0)
        leaveOutCostlyFonts();
    const QApplication application(argc, argv);
    QApplication::setApplicationName("Ondrel");
    QApplication::setApplicationVersion(AppEnv::getAppVersionForPlatform());
    QApplication::setDesktopFileName("com.ondrel.chat");
    // The store opens on its own thread while the window is built, so the first read of the session waits for nothing.
    db();

    // For the few texts of Qt's own, such as those of the file dialog.
    QTranslator chinese;
    if (chinese.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&chinese);

    UpdateService::setRunningPatch(start.patchNumber);
    int exitCode = 0;
    const QStringList arguments = QApplication::arguments();
    if (const QString mode = arguments.value(1); mode == u"multi_window" || mode == u"meeting_subprocess") {
        const FirstPaintWatch watch(setWindowIconSoon);
        const MeetingProcess meeting(mode, arguments.value(2));
        exitCode = QApplication::exec();
        exitCode = meeting.exitCode != 0 ? meeting.exitCode : exitCode;
    } else {
        const FirstPaintWatch watch([startedUp = start.startedUp] {
            setWindowIconSoon();
            if (startedUp != nullptr)
                startedUp();
        });
        const MyApp app(windowSize);
        exitCode = QApplication::exec();
    }
    shutDownProcessWide();
    return exitCode;
}

} // namespace ondrel
