/*
 * Drives the update check against a test server that holds both the version file and the
 * installer. `offer` publishes a version with the SHA-256 of `installer`, and the bytes under
 * /downloads decide whether that hash matches. The outcome is read from the window's texts and
 * from `opened`, which lists the paths that were opened.
 */
#include "core/platform/app_paths.h"
#include "shared/update/update_check.h"
#include "support/app_test.h"
#include "support/opened_files.h"

#include <QCryptographicHash>
#include <QDir>

namespace ondrel::test {
namespace {

class Update : public AppTest {
protected:
    // The hash is that of `installer` whatever /downloads holds, so a test spoils a download by
    // publishing other bytes there.
    void offer(const QString& version, const QString& fileName = "ondrel.deb")
    {
        const QString sha256 = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        const QJsonObject file{{"version", version}, {"notes", "更快了"}, {"fileName", fileName}, {"sha256", sha256}};
        devserver::publishAt(server, "/check/version/linux.json", Json(file).toUtf8());
    }

    const QByteArray installer = "the real installer";
    OpenedFiles opened;
};

TEST_F(Update, OnlyAManualCheckTellsThatThereIsNothingToDo)
{
    launch();
    offer("2.0.3.0");
    await(UpdateService::checkUpdate(mainWindow(), false));
    EXPECT_FALSE(isShown("*版本*"));
    await(UpdateService::checkUpdate(mainWindow(), true));
    EXPECT_TRUE(isShown("当前已是最新版本"));

    offer("soon");
    await(UpdateService::checkUpdate(mainWindow(), true));
    EXPECT_TRUE(isShown("检查更新失败: 版本信息有误"));
}

TEST_F(Update, AnInstallerIsOpenedOnlyWhenItsHashMatches)
{
    launch();
    offer("2.0.10");
    devserver::publishAt(server, "/downloads/ondrel.deb", "something else");
    UpdateService::checkUpdate(mainWindow(), false);
    click("立即更新");
    ASSERT_TRUE(sees("更新失败: 安装包校验未通过，已删除"));
    // The trailing star also catches names that go on after the extension, such as
    // ondrel.deb.part.
    EXPECT_EQ(QDir(AppPaths::temporary()).entryList({"*.deb*"}), QStringList());
    EXPECT_EQ(opened.paths, QStringList());

    // The offer is still open after the failure, so the same button tries again, now with matching
    // bytes.
    devserver::publishAt(server, "/downloads/ondrel.deb", installer);
    click("立即更新");
    ASSERT_TRUE(seesNo("发现新版本"));
    EXPECT_EQ(opened.paths, QStringList{AppPaths::temporary() + "/ondrel.deb"});
}

TEST_F(Update, TheInstallersNameCannotLeaveItsFolder)
{
    launch();
    offer("3", "../../.profile");
    UpdateService::checkUpdate(mainWindow(), false);
    click("立即更新");
    ASSERT_TRUE(sees("更新失败: 版本信息缺少安装包或其校验值"));
}

} // namespace
} // namespace ondrel::test
