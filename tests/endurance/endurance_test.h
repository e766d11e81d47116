#pragma once

#include "chat/chat_test.h"
#include "core/network/secure_storage_helper.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace ondrel::test {

/// Every path that a signed-in client calls in these journeys, as the devserver's request log shows them.
inline const QStringList signedInPaths{"/home/bootstrap",
                                       "/home/sync",
                                       "/friend/bootstrap",
                                       "/friend/changes",
                                       "/group/bootstrap",
                                       "/group/changes",
                                       "/message/system/loadOfflineMessage",
                                       "/message/send",
                                       "/message/history",
                                       "/message/history-with-sender",
                                       "/session/read",
                                       "/user/self",
                                       "/user/find",
                                       "/friend/find",
                                       "/group/find",
                                       "/group/members",
                                       "/group/notice/list",
                                       "/group/invite/request/list",
                                       "/image/upload",
                                       "/user/sticker/save",
                                       "/user/sticker/list",
                                       "/refreshToken"};

/// A journey under faults. ENDURANCE_SEED chooses other ones than the usual.
class Endurance : public ChatTest {
protected:
    int below(qsizetype limit) { return random.bounded(int(limit)); }

    static void closeChat()
    {
        selectedSessionIdProvider().set({});
        WAIT_FOR(descendantsOf<ChatMessageList>(mainWindow()).isEmpty());
    }

    /// Starts a second run of the current test, in which `takeRole` gives `role`.
    static void startOtherRun(QProcess& process, QJsonObject role)
    {
        for (const char* name : addresses)
            role[QLatin1String(name)] = qEnvironmentVariable(name);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(roleVariable, Json(role).encode());
        // A run that is killed cannot tidy up after itself.
        environment.insert("TMPDIR", homeDir());
        process.setProcessEnvironment(environment);
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        process.start(QCoreApplication::applicationFilePath(),
                      {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    }

    /// Absent in the first run. The second is pointed at the server of the first.
    static Json takeRole()
    {
        const Json role = Json::parse(qgetenv(roleVariable));
        if (role.isObject())
            for (const char* name : addresses)
                qputenv(name, role[name].text().toUtf8());
        return role;
    }

    QRandomGenerator random{quint32(qEnvironmentVariableIntValue("ENDURANCE_SEED"))};

private:
    static constexpr char roleVariable[] = "ENDURANCE_ROLE";
    static constexpr const char* addresses[] = {"ONDREL_API_URL", "ONDREL_WS_URL"};
};

} // namespace ondrel::test
