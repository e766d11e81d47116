#include "core/platform/screen_capture.h"

#include "core/common/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ondrel::ScreenCapture {

namespace {

/// The program and its arguments; the file's path comes last.
QStringList installedTool()
{
    const QList<QStringList> tools{{"spectacle", "--region", "--background", "--nonotify", "--output"},
                                   {"gnome-screenshot", "--area", "--file"},
                                   {"grimshot", "save", "area"}};
    for (const QStringList& tool : tools)
        if (!QStandardPaths::findExecutable(tool.first()).isEmpty())
            return tool;
    throw Error("未找到系统截图工具");
}

} // namespace

bool canGrabScreen()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") != u"wayland" && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

Task<bool> captureWithSystemTool(const QString& path)
{
    const QStringList tool = installedTool();
    const Completer<bool> captured;
    auto* process = new QProcess(QCoreApplication::instance());
    const auto finish = [process, captured, path](bool succeeded) {
        captured.complete(succeeded && QFileInfo(path).size() > 0);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, [finish](int exitCode) { finish(exitCode == 0); });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish] { finish(false); });
    process->start(tool.first(), tool.mid(1) << path);
    return captured.task();
}

} // namespace ondrel::ScreenCapture
