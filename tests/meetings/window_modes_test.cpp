/*
 * Starts the built program as a child process in its two meeting modes and checks its exit code
 * and log for arguments it has to refuse. runProgram() collects both output channels as one text,
 * and base64Url() encodes an argument the way meeting_subprocess takes it. A subprocess argument
 * that cannot be read ends with 1, while a multi_window launch that is refused closes quietly with
 * 0.
 */
#include "support/test.h"

#include <QProcess>

namespace ondrel::test {
namespace {

/// The program itself, started in one of its meeting modes.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};

ProgramRun runProgram(const QStringList& arguments)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(ONDREL_BIN_DIR "/ondrel", arguments);
    // A program that is still running when the wait gives up is killed and reported as -1, which
    // matches neither expected code, so a hang cannot pass for a quiet exit.
    const bool ended = eventually([&] { return program.state() == QProcess::NotRunning; });
    if (!ended)
        program.kill();
    program.waitForFinished();
    return {ended ? program.exitCode() : -1, QString::fromUtf8(program.readAll())};
}

QString base64Url(const QByteArray& text)
{
    return QString::fromLatin1(text.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TEST(MeetingModes, ABadArgumentEndsTheProcessAndALaunchTextThatIsNoObjectClosesItsWindowUnseen)
{
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* logged;
    };
    const QList<Case> cases{
        {"no Base64url", {"meeting_subprocess", "%%%"}, 1, "[MeetingSubprocess] 解析启动参数失败，退出子进程: "},
        {"no JSON object", {"meeting_subprocess", base64Url("[1,2]")}, 1,
         "[MeetingSubprocess] 解析启动参数失败，退出子进程: "},
        {"no launch text", {"multi_window", "[1,2]"}, 0, "[MeetingWindow] 启动参数不是 JSON 对象，静默关闭"},
        {"a launch id that is not stored",
         {"multi_window", R"({"launchId":"1700000000001","roomId":"9","token":"t","serverUrl":"ws://127.0.0.1:9"})"}, 0,
         "[MeetingWindow] 检测到该会议窗口已退出或失效 (launchId: 1700000000001, active: null)"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const ProgramRun run = runProgram(each.arguments);
        EXPECT_EQ(run.exitCode, each.exitCode);
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(each.logged))) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("\"token\"")) << "the launch text is never logged";
    }
}

} // namespace
} // namespace ondrel::test
