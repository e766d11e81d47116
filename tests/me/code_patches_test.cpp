/*
 * Follows a code patch from the offer in the version file to the start that runs it. The first
 * tests take the rules one by one: the offer and its signature, unpacking and staging a bundle,
 * loading modules, the start structure and the patch tool. The Patches tests then check, download
 * and restart inside the application against the test server, mostly with libraries that cannot be
 * loaded. The Program tests start the installed program on staged folders and read its output.
 * They share the patch folder on disk and the key in ONDREL_PATCH_KEY, so a patch has to be
 * staged, and the key set, before the program starts.
 */
#include "core/platform/modules.h"
#include "core/platform/patch_slots.h"
#include "devserver/patches.h"
#include "features/profile/about/about_rules.h"
#include "patch_maker.h"
#include "services/update/patch_offer.h"
#include "shared/providers/shell_providers.h"
#include "shared/update/update_check.h"
#include "shell/launch.h"
#include "support/staged_patch.h"
#include "support/world_test.h"

#include <QDir>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace ondrel::test {
namespace {

using Fault = devserver::PatchRelease::Fault;

// A file that cannot be opened gives the same empty result as an empty file, so tests that stage
// what they read here assert first that it is not empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// A stand-in for the libraries, for journeys that never load what they download.
const QList<PatchBundle::Entry> standIn{{"libondrel.so", "not really a library"}, {"libondrel_profile.so", "nor this"}};

TEST(AboutRules, TheVersionRowNamesThePatchAndTheBetaOnlyTogether)
{
    // A waiting patch replaces the whole text. Otherwise the patch number must be above 0 to be
    // named, and the beta mark hangs on it: a beta without a number, or with number 0, shows the
    // plain version.
    const struct {
        bool ready;
        std::optional<PatchInfo> info;
        const char* text;
    } cases[] = {
        {false, std::nullopt, "v2.0.3"},
        {false, PatchInfo{}, "v2.0.3"},
        {false, PatchInfo{4, false}, "v2.0.3:4"},
        {false, PatchInfo{4, true}, "v2.0.3:4 (Beta 内测)"},
        {false, PatchInfo{std::nullopt, true}, "v2.0.3"},
        {false, PatchInfo{0, true}, "v2.0.3"},
        {true, PatchInfo{4, true}, "发现新版本 (点击重启)"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(aboutVersionText("2.0.3", each.ready, each.info), each.text) << each.text;
}

TEST(PatchOffer, OnlyAWellFormedOfferSignedByTheKeyIsTaken)
{
    const auto key = patchtool::SigningKey::generate();
    const QByteArray publicKey = QByteArray::fromBase64(key.publicKeyBase64());
    // Both channels also list a patch 99 for version 2.0.2. It would win every comparison by
    // number, so the expected 2, 5 and 6 show that entries for another base version are passed
    // over.
    const auto versionFile = [&](int release, int beta) {
        const auto entry = [&](int number) {
            const QByteArray bundle = PatchBundle::pack(standIn);
            return QJsonObject{{"2.0.3", patchtool::entryFor(bundle, "2.0.3", number, "p.patch", key)},
                               {"2.0.2", patchtool::entryFor(bundle, "2.0.2", 99, "old.patch", key)}};
        };
        return Json(QJsonObject{{"patches", QJsonObject{{"release", entry(release)}, {"beta", entry(beta)}}}});
    };
    // The flag opens the beta channel, and then the higher number wins whichever channel it is in:
    // of 2 and 5 the beta one, of 6 and 5 the release.
    EXPECT_EQ(PatchOffer::of(versionFile(2, 5), false)->number, 2);
    EXPECT_EQ(PatchOffer::of(versionFile(2, 5), true)->number, 5);
    EXPECT_EQ(PatchOffer::of(versionFile(6, 5), true)->number, 6);
    EXPECT_FALSE(PatchOffer::of(Json(QJsonObject{{"version", "2.0.3"}}), true));

    const PatchOffer good = *PatchOffer::of(versionFile(2, 5), false);
    EXPECT_EQ(good.problemWith(publicKey), "");
    EXPECT_EQ(good.problemWith(QByteArray::fromBase64(patchtool::SigningKey::generate().publicKeyBase64())),
              "补丁签名无效");
    EXPECT_EQ(good.problemWith({}), "补丁签名无效");
    // The expected texts also fix an order: a malformed field or an excessive size is reported as
    // such, before the signature is judged. Number, hash and base version are covered by the
    // signature, so changing one to another well-formed value breaks it. The hash is therefore
    // altered in one digit, which keeps its length and form.
    const struct {
        std::function<void(PatchOffer&)> change;
        const char* problem;
    } cases[] = {
        {[](PatchOffer& offer) { offer.number = 3; }, "补丁签名无效"},
        {[](PatchOffer& offer) { offer.sha256[0] = offer.sha256[0] == '0' ? '1' : '0'; }, "补丁签名无效"},
        {[](PatchOffer& offer) { offer.baseVersion = "2.0.4"; }, "补丁签名无效"},
        {[](PatchOffer& offer) { offer.fileName = "../../.profile"; }, "补丁信息有误"},
        {[](PatchOffer& offer) { offer.sha256 = "abc"; }, "补丁信息有误"},
        {[](PatchOffer& offer) { offer.number = 0; }, "补丁信息有误"},
        {[](PatchOffer& offer) { offer.size = PatchBundle::maxBytes + 1; }, "补丁大小超出限制"},
    };
    for (const auto& each : cases) {
        // A fresh copy for each case, or the changes would pile up and an earlier one could cause
        // the later error.
        PatchOffer changed = good;
        each.change(changed);
        EXPECT_EQ(changed.problemWith(publicKey), each.problem) << each.problem;
    }
}

TEST(PatchBundle, OnlyLibrariesWithinTheFolderAreUnpacked)
{
    const QString bundle = homeDir() + "/bundle";
    const QString folder = homeDir() + "/unpacked";
    // Gives an empty text on success and the error otherwise. After an error the target folder
    // must not exist, so the bundles that fail have to be tried before the good one, whose folder
    // stays behind.
    const auto unpacking = [&](const QByteArray& bytes) -> QString {
        QFile file(bundle);
        EXPECT_TRUE(file.open(QFile::ReadWrite | QFile::Truncate) && file.write(bytes) == bytes.size() && file.seek(0));
        try {
            // What an offer names is what a start proves: the hash of the manifest as written.
            const QByteArray hash = PatchBundle::unpack(file, folder);
            const QByteArray manifest = bytesOf(folder + '/' + PatchSlots::manifestName);
            EXPECT_EQ(hash, PatchSlots::sha256(manifest.constData(), manifest.size()));
            return {};
        } catch (const std::exception& error) {
            EXPECT_FALSE(QFileInfo::exists(folder));
            return errorText(error);
        }
    };
    const QByteArray good = PatchBundle::pack(standIn);
    // Cutting the last three bytes leaves the header intact, so the bundle counts as incomplete;
    // bytes with another beginning are a wrong format instead.
    EXPECT_EQ(unpacking(good.left(good.size() - 3)), "补丁不完整");
    EXPECT_EQ(unpacking("PK\x03\x04"), "补丁格式有误");
    EXPECT_EQ(unpacking(PatchBundle::pack({{"../libondrel.so", "x"}})), "补丁含有不允许的文件 ../libondrel.so");
    EXPECT_EQ(unpacking(PatchBundle::pack({{"libondrel.so", "x"}, {"libondrel.so", "y"}})),
              "补丁含有不允许的文件 libondrel.so");
    EXPECT_EQ(unpacking(PatchBundle::pack({{"libondrel_profile.so", "x"}})), "补丁缺少 libondrel.so");
    // Only as the bundle's own form spells it, since its manifest stands for it.
    EXPECT_EQ(unpacking("ONDREL-PATCH 1\nlibondrel.so 01\nx"), "补丁格式有误");
    EXPECT_EQ(unpacking("ONDREL-PATCH 1\nlibondrel.so 1 \nx"), "补丁格式有误");
    EXPECT_EQ(unpacking(good), "");
    EXPECT_EQ(bytesOf(folder + "/libondrel_profile.so"), "nor this");
    EXPECT_EQ(QFile(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther), 0);
}

TEST(PatchBundle, AWriteThatFailsLeavesNothingStaged)
{
    const QString bundle = homeDir() + "/bundle";
    const QString folder = homeDir() + "/unpacked";
    const QByteArray bytes = PatchBundle::pack({{"libondrel.so", QByteArray(6000, 'x')}});
    QFile file(bundle);
    ASSERT_TRUE(file.open(QFile::ReadWrite) && file.write(bytes) == bytes.size() && file.seek(0));
    // A full disk, as far as the library's file goes: its buffered bytes fail only when they are written out.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Lowers just the soft limit, because an unprivileged process could not raise the hard one
    // again. The library of 6000 bytes exceeds the 4096 allowed, and with SIGXFSZ ignored the
    // write fails instead of ending the process. The bundle is larger than the limit too, so it is
    // written beforehand.
    const rlimit small{4096, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString problem;
    try {
        PatchBundle::unpack(file, folder);
    } catch (const std::exception& error) {
        problem = errorText(error);
    }
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(problem, "无法写入补丁");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(PatchBundle, OnlyTheBytesOfferedAreStagedWithTheOffersSignature)
{
    const QByteArray bytes = PatchBundle::pack(standIn);
    QFile file(homeDir() + "/bundle");
    ASSERT_TRUE(file.open(QFile::ReadWrite) && file.write(bytes) == bytes.size() && file.seek(0));
    const QByteArray offered = PatchBundle::manifestHash(file);
    // The word signature passes through stage unproved: stage compares the hash, while the
    // signature is judged by PatchOffer::problemWith before and by the program at its start.
    const auto staging = [&](const QByteArray& sha256) -> QString {
        const PatchOffer offer{"2.0.3", 3, "p.patch", bytes.size(), QString::fromLatin1(sha256), "signature"};
        // All calls share one open file, which earlier reading has left at another position.
        EXPECT_TRUE(file.seek(0));
        try {
            PatchBundle::stage(offer, file);
            return {};
        } catch (const std::exception& error) {
            return errorText(error);
        }
    };
    // As when the file was changed after its hash was checked: what is unpacked is hashed again as it is read.
    EXPECT_EQ(staging(QByteArray(offered).replace(0, 1, offered.startsWith('0') ? "1" : "0")), "补丁校验值不符");
    // Hidden entries are listed as well, so a half-finished folder under a dotted name would not
    // go unnoticed.
    EXPECT_EQ(QDir(PatchSlots::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_EQ(staging(offered), "");
    // The first line joins base version, number and hash, the three fields whose change breaks the
    // signature in the offer test; the second holds the signature in Base64.
    EXPECT_EQ(bytesOf(PatchSlots::folderOf(3) + '/' + PatchSlots::signatureName),
              "2.0.3:3:" + offered + '\n' + QByteArray("signature").toBase64() + '\n');
}

TEST(PatchModules, AModuleIsLoadedAsCheckedAndNoneWithoutTheManifest)
{
    stagePatch(1);
    QByteArray manifest;
    QString problem;
    // Opening the main library also hands back the manifest text that was checked. The module
    // lookup gets that text, so later changes to the manifest's file have no say.
    ASSERT_GE(PatchSlots::openLibrary(1, manifest, problem), 0) << problem.toStdString();
    setModulePatch(1, manifest.constData());
    const auto module = [](const char* name) { return PatchSlots::folderOf(1) + "/libondrel_" + name + ".so"; };
    // QFile::copy does not overwrite, so the old file goes first. This also puts a new file under
    // the name, while a handle that is already open keeps the old contents.
    const auto replace = [](const QString& file, const QString& with) {
        return QFile::remove(file) && QFile::copy(with, file);
    };
    // A library that lacks the expected entry, so finding the entry after the swap proves that the
    // checked file was loaded.
    const QString withoutEntry = ONDREL_LIBRARY_DIR "/libtest_patch_without_entry.so";
    const QString checked = modulePath("ondrel_qr_code");
    ASSERT_FALSE(checked.isEmpty());
    // Replaced at its name between the check and the load: what is loaded is still what was checked.
    ASSERT_TRUE(replace(module("qr_code"), withoutEntry));
    QLibrary loaded(checked);
    EXPECT_TRUE(loaded.resolve("ondrelEncodeQrCode")) << loaded.errorString().toStdString();
    // Asking again gives the same path although the file at the module's name is now another one:
    // the module that was checked stays in use.
    EXPECT_EQ(modulePath("ondrel_qr_code"), checked);
    // Replaced before it is asked for, and its line of the manifest's file with it: the manifest that the start proved
    // is the one that counts.
    ASSERT_TRUE(replace(module("web_view"), withoutEntry));
    const QByteArray replacement = bytesOf(withoutEntry);
    // Rebuilds the manifest with the replacement's own size and hash in the web_view line and the
    // other lines unchanged. File and manifest on disk then agree, which leaves the manifest
    // handed over above as the one thing that can reveal the swap.
    QByteArray lines;
    for (const QByteArray& line : bytesOf(PatchSlots::folderOf(1) + '/' + PatchSlots::manifestName).split('\n'))
        if (!line.isEmpty())
            lines += line.startsWith("libondrel_web_view.so ")
                         ? PatchSlots::manifestLine("libondrel_web_view.so", replacement.size(),
                                                    {PatchSlots::sha256(replacement.constData(), replacement.size())})
                         : line + '\n';
    QFile rewritten(PatchSlots::folderOf(1) + '/' + PatchSlots::manifestName);
    ASSERT_TRUE(rewritten.open(QFile::WriteOnly) && rewritten.write(lines) == lines.size());
    rewritten.close();
    // A refused module gives an empty path and a null entry. It is not replaced by the shipped
    // one, so a patched program does not mix in a module from another build.
    EXPECT_EQ(modulePath("ondrel_web_view"), "");
    EXPECT_EQ(moduleEntry<void()>("ondrel_web_view", "ondrelCreateWebView"), nullptr);
    // A patch number without a manifest leaves nothing to check against, so a module not asked for
    // before is refused as well.
    setModulePatch(1, nullptr);
    EXPECT_EQ(modulePath("ondrel_transfer"), "");
    // Number 0 stands for no patch, and modules come from the shipped folder again. The setting is
    // shared by the process, so this also puts it back for tests that run afterwards.
    setModulePatch(0, nullptr);
    EXPECT_EQ(modulePath("ondrel_transfer"), ONDREL_LIBRARY_DIR "/libondrel_transfer.so");
}

TEST(ModuleEntry, IsFoundOrTheLogAndTheCallerAreToldWhatIsMissing)
{
    // The entry that is found must stay the first case. Its filter below is the bare [Modules]
    // tag, which would also match the lines that the failing cases log.
    const struct {
        const char* module;
        const char* entry;
        /// What the log and the caller are told; empty for an entry that is found.
        QString missing;
    } cases[] = {
        {"ondrel_qr_code", "ondrelEncodeQrCode", ""},
        {"ondrel_qr_code", "ondrelDecodeEverything",
         ONDREL_LIBRARY_DIR "/libondrel_qr_code.so has no entry ondrelDecodeEverything"},
        {"ondrel_nothing", "ondrelEncodeQrCode", "Cannot load library " ONDREL_LIBRARY_DIR "/libondrel_nothing.so"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.entry + std::string(" of ") + each.module);
        QString problem;
        const auto entry = moduleEntry<void(const QString&, int, QImage*)>(each.module, each.entry, &problem);
        EXPECT_EQ(entry == nullptr, !each.missing.isEmpty());
        // Compares just the beginning, since the loader may add its own reason after the path.
        EXPECT_EQ(problem.left(each.missing.size()), each.missing);
        EXPECT_EQ(loggedLines().filter("[Modules] " + each.missing).size(), each.missing.isEmpty() ? 0 : 1);
    }
}

TEST(ProgramStart, TheLibraryTakesEachFieldThatTheProgramsSizeCovers)
{
    void (*const startedUp)() = [] {};
    // Stands for a program built with one field more than the library knows. Its size is larger
    // than the library's own, yet the known fields must still be taken and the rest ignored.
    struct Newer {
        OndrelStart known;
        int later;
    };
    const Newer newer{{sizeof(Newer), 3, startedUp, nullptr, 1}, 7};
    // The size decides, not what lies in memory: here fontsChosen is set to 1 but lies just past
    // the given size, so it reads as 0. In the same way older keeps number 4 but loses its
    // callback, and oldest loses its number 5 too. This works as long as new fields are added at
    // the end.
    const OndrelStart beforeFonts{offsetof(OndrelStart, fontsChosen), 6, startedUp, nullptr, 1};
    const OndrelStart older{offsetof(OndrelStart, startedUp), 4, startedUp};
    const OndrelStart oldest{offsetof(OndrelStart, patchNumber), 5, startedUp};
    const struct {
        const OndrelStart* given;
        int number;
        bool callback;
        int fontsChosen;
    } cases[] = {{nullptr, 0, false, 0},
                 {&newer.known, 3, true, 1},
                 {&beforeFonts, 6, true, 0},
                 {&older, 4, false, 0},
                 {&oldest, 0, false, 0}};
    for (const auto& each : cases) {
        const OndrelStart known = knownStart(each.given);
        // The result carries the library's own size whatever was given, so code behind it can read
        // all known fields without checking again.
        EXPECT_EQ(known.size, sizeof(OndrelStart));
        EXPECT_EQ(known.patchNumber, each.number);
        EXPECT_EQ(known.startedUp != nullptr, each.callback) << each.number;
        // An older program did not choose the fonts, so the library does.
        EXPECT_EQ(known.fontsChosen, each.fontsChosen) << each.number;
    }
}

TEST(PatchTool, RefusesWhatItCannotUseAndSaysWhy)
{
    const QString key = homeDir() + "/key.pem";
    QFile notAKey(key);
    ASSERT_TRUE(notAKey.open(QFile::WriteOnly) && notAKey.write("not a key") > 0);
    notAKey.close();
    const QString out = homeDir() + "/out.patch";
    // The same unusable key serves nearly all cases. That the number, the base and the folder are
    // complained about nevertheless shows that they are checked before the key's content, which
    // the last case reaches with everything else in order.
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{key, "2.0.3", "0", ONDREL_LIBRARY_DIR, out}, "the number must be a positive integer, not \"0\""},
        {{key, "2.0.3", "4x", ONDREL_LIBRARY_DIR, out}, "the number must be a positive integer"},
        {{key, "2.0.3", "-4", ONDREL_LIBRARY_DIR, out}, "the number must be a positive integer"},
        {{key, "latest", "4", ONDREL_LIBRARY_DIR, out}, "the base must be a version such as 2.0.3, not \"latest\""},
        {{key, "2.0.3", "4", homeDir() + "/none", out}, "the folder " + homeDir() + "/none cannot be read"},
        {{homeDir() + "/none.pem", "2.0.3", "4", ONDREL_LIBRARY_DIR, out},
         "the key " + homeDir() + "/none.pem cannot be read"},
        {{key, "2.0.3", "4", ONDREL_LIBRARY_DIR, out}, "the key is no Ed25519 private key"},
    };
    for (const auto& each : cases) {
        QProcess tool;
        tool.start(ONDREL_BIN_DIR "/ondrel-make-patch", each.arguments);
        // Also false when the tool could not be started, so a missing tool fails here and not at
        // the comparison of its words.
        ASSERT_TRUE(tool.waitForFinished());
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 1) << each.error.toStdString();
        EXPECT_TRUE(said.startsWith("ondrel-make-patch: " + each.error)) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

class Patches : public WorldTest {
protected:
    // Sets the test server's public key in the environment from the constructor, so it is there
    // before a test launches the application and patches offered by that server can be verified.
    Patches() { qputenv("ONDREL_PATCH_KEY", devserver::patchKey(server).toLatin1()); }

    void openAbout()
    {
        click("我的");
        click("关于我们");
        ASSERT_TRUE(sees("检查新版本"));
    }

    // Counts hidden entries too, so that comparing with a single number such as "1" also proves
    // that no download or half-unpacked folder was left over.
    static QStringList patchFiles()
    {
        return QDir(PatchSlots::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(Patches, APatchWaitsForTheRestartAndIsNamedAfterTheNextStart)
{
    server.state<devserver::PatchWhitelist>().users = {me};
    launchSynced();
    openAbout();
    ASSERT_TRUE(sees("v2.0.3"));
    // Offered after the launch, so that it is the click below that finds it.
    devserver::offerPatch(server, {.number = 1, .libraries = standIn, .beta = true});

    click("检查新版本");
    ASSERT_TRUE(sees("发现新版本 (点击重启)"));
    EXPECT_TRUE(sees("新版本"));
    EXPECT_EQ(PatchSlots::newest(), 1);
    EXPECT_EQ(PatchSlots::verify(1), "");
    EXPECT_EQ(patchFiles(), QStringList{"1"});

    click("发现新版本 (点击重启)");
    ASSERT_TRUE(sees("我知道了"));
    clickAt({40, mainWindow()->height() - 40});
    ASSERT_TRUE(seesNo("我知道了"));
    // A click outside the dialog just closes it and the patch goes on waiting; the dialog's
    // button, clicked next, ends the waiting.
    EXPECT_TRUE(patchReadyProvider().get());

    click("发现新版本 (点击重启)");
    click("我知道了");
    WAIT_FOR(!patchReadyProvider().get());
    quit();

    // As the program says when it has loaded the patch.
    UpdateService::setRunningPatch(1);
    launchSynced();
    openAbout();
    ASSERT_TRUE(sees("v2.0.3:1 (Beta 内测)"));
    // Nothing newer: a manual check says so.
    click("v2.0.3:1 (Beta 内测)");
    ASSERT_TRUE(sees("当前已是最新版本"));

    // The back control of the panel's first page empties the panel.
    click("返回");
    WAIT_FOR(!selectedMeMenuRouteProvider().get());
}

TEST_F(Patches, ADownloadThatFailsItsChecksIsDeletedAndAManualCheckSaysWhy)
{
    launchSynced();
    const struct {
        Fault fault;
        const char* why;
    } cases[] = {
        {Fault::WrongHash, "补丁校验值不符"},
        {Fault::BadSignature, "补丁签名无效"},
        {Fault::Truncated, "补丁大小不符"},
    };
    for (const auto& each : cases) {
        devserver::offerPatch(server, {.number = 2, .libraries = standIn, .fault = each.fault});
        // The flag marks a check that the user asked for. It tells the reason for a failure and
        // fetches again, while the automatic one further down leaves a refused offer alone.
        await(UpdateService::checkUpdate(mainWindow(), true));
        ASSERT_TRUE(sees(QString("新版本下载失败: ") + each.why));
        EXPECT_EQ(patchFiles(), QStringList()) << each.why;
        EXPECT_FALSE(patchReadyProvider().get());
        // The automatic check does not fetch the same offer again this run.
        const int fetched = server.requestCount("/patches/ondrel-2.0.3-2.patch");
        await(UpdateService::checkUpdate(mainWindow(), false));
        EXPECT_EQ(server.requestCount("/patches/ondrel-2.0.3-2.patch"), fetched) << each.why;
    }
    // Without a key nothing is fetched.
    qunsetenv("ONDREL_PATCH_KEY");
    // This offer has no fault, and with a key a manual check would fetch it, as in the loop above.
    // The user is told the same as when there is nothing new.
    devserver::offerPatch(server, {.number = 2, .libraries = standIn});
    const int fetched = server.requestCount("/patches/ondrel-2.0.3-2.patch");
    await(UpdateService::checkUpdate(mainWindow(), true));
    ASSERT_TRUE(sees("当前已是最新版本"));
    EXPECT_EQ(server.requestCount("/patches/ondrel-2.0.3-2.patch"), fetched);
}

TEST_F(Patches, AWaitingPatchThatFailsItsCheckAtTheRestartIsDroppedAndTheApplicationRunsOn)
{
    launchSynced();
    stagePatch(1, standIn, Signed::Properly, &devserver::patchSigningKey(server));
    patchReadyProvider().set(true);
    // One byte appended after signing is enough: the library no longer matches its manifest,
    // though the signature itself is still good.
    QFile library(PatchSlots::libraryPath(1));
    ASSERT_TRUE(library.open(QFile::Append) && library.write("x") == 1);
    library.close();
    await(UpdateService::restartApp());
    EXPECT_FALSE(patchReadyProvider().get());
    EXPECT_FALSE(QFileInfo::exists(PatchSlots::folderOf(1)));
    EXPECT_FALSE(PatchSlots::isBad(1)) << "the number stays free for the patch as it was signed";
    EXPECT_TRUE(mainWindow()->isVisible());
}

TEST_F(Patches, AFolderPlantedUnderAHigherNumberDoesNotHoldBackTheRealPatch)
{
    launchSynced();
    // Were a folder's number believed before its signature, 99 would be the newest patch and the
    // offered 2 would look outdated. The unsigned folder is removed as well, which the list of
    // patch files shows.
    stagePatch(99, standIn, Signed::Not);
    devserver::offerPatch(server, {.number = 2, .libraries = standIn});
    await(UpdateService::checkUpdate(mainWindow(), true));
    ASSERT_TRUE(sees("新版本已就绪，重启后生效"));
    EXPECT_EQ(PatchSlots::newest(), 2);
    EXPECT_EQ(patchFiles(), QStringList{"2"});
    EXPECT_EQ(PatchSlots::verify(2), "");
}

TEST_F(Patches, TheAgreementsOpenFromTheAboutPage)
{
    launchSynced(narrowWindow);
    openAbout();
    click("用户协议");
    ASSERT_TRUE(sees("欢迎使用 Ondrel"));
    click("返回");
    click("隐私协议");
    ASSERT_TRUE(sees("隐私政策"));
    ASSERT_TRUE(sees("我们如何对待您的信息"));
}

/// The installed program, started as a user starts it, with this test's home folder.
class DemoService : public AppTest {
protected:
    DemoService() : AppTest(Seed::Everything) {}
};

TEST_F(DemoService, TellsThatTheRunningReleaseIsTheNewest)
{
    launchSignedIn();
    click("我的");
    click("关于我们");
    click("检查新版本");
    ASSERT_TRUE(sees("当前已是最新版本"));
}

// Runs the installed program for as long as the object lives. Standard output and errors are
// merged and gathered in m_output by says, stop and ends; output() gives what these have read so
// far, not what still waits in the pipe.
class Program {
public:
    Program()
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(ONDREL_BIN_DIR "/ondrel", QStringList());
    }

    // Waits for the end, so that a program started next does not overlap with this one on the same
    // patch folder. After an orderly end that already happened this does nothing.
    ~Program()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    /// Stops it as the session does, and tells whether it then ends.
    bool stop()
    {
        m_process.terminate();
        const bool ended = m_process.waitForFinished();
        m_output += m_process.readAll();
        return ended;
    }

    /// Whether the program's output comes to hold `line`.
    bool says(const QString& line)
    {
        // Waiting stops when the line appears or the program is gone, so a program that ended
        // early does not use up the whole waiting time. The text is then searched once more, since
        // the end alone is no success.
        return eventually([&] {
                   m_output += m_process.readAll();
                   return QString::fromUtf8(m_output).contains(line) || m_process.state() == QProcess::NotRunning;
               }) &&
               QString::fromUtf8(m_output).contains(line);
    }

    /// Whether it ends by itself.
    bool ends()
    {
        const bool ended = m_process.waitForFinished();
        m_output += m_process.readAll();
        return ended;
    }

    QString output() const { return QString::fromUtf8(m_output); }

private:
    QProcess m_process;
    QByteArray m_output;
};

TEST(Program, StartsAGoodPatchAndTheShippedLibraryInPlaceOfABadOne)
{
    stagePatch(1);
    {
        Program program;
        // The space at the end matters: without it 2.0.3:1 would also match 2.0.3:10, and the
        // plain 2.0.3 looked for below would match any patched version.
        ASSERT_TRUE(program.says("运行版本 2.0.3:1 ")) << program.output().toStdString();
        // The confirmation can come later than the line in the output, and the program must not be
        // ended before it is written.
        WAIT_FOR(PatchSlots::isConfirmed(1));
    }
    {
        // Confirmed: no longer watched, and started again.
        Program program;
        ASSERT_TRUE(program.says("运行版本 2.0.3:1 ")) << program.output().toStdString();
    }

    // Where the system's libraries would be found: a library that the unchecked one needs is not loaded.
    qputenv("LD_LIBRARY_PATH", ONDREL_LIBRARY_DIR);
    const QByteArray withoutEntry = bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_without_entry.so");
    const QByteArray needingLoud = bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_needing_loud.so");
    const QByteArray aborting = bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_aborting.so");
    ASSERT_FALSE(withoutEntry.isEmpty() || aborting.isEmpty());
    // Patches 2 and 3 are intact but fail when started: one has no entry, the other aborts.
    // Patches 4 and 5 are overwritten after staging and must be stopped by the check. Patch 5 is a
    // library with some bytes after it, so opening it before the check would pull in the loud
    // library that it needs.
    const struct {
        int number;
        QByteArray library;
        const char* why;
    } cases[] = {
        {2, withoutEntry, "启动未完成"},
        {3, aborting, "启动中止"},
        {4, "changed after it was staged", "校验未通过"},
        {5, needingLoud + "changed", "校验未通过"},
    };
    // A folder that is not what was signed goes without its number counting as bad; a start that failed counts.
    for (const auto& each : cases) {
        const bool changed = each.number >= 4;
        stagePatch(each.number, {{"libondrel.so", changed ? needingLoud : each.library}});
        if (changed) {
            QFile library(PatchSlots::libraryPath(each.number));
            ASSERT_TRUE(library.open(QFile::WriteOnly));
            library.write(each.library);
        }
        Program program;
        ASSERT_TRUE(program.says(each.why)) << program.output().toStdString();
        // The same start goes on with the shipped library and not with patch 1, although that one
        // is still staged and confirmed; patch 1 gets its turn at the next start.
        ASSERT_TRUE(program.says("运行版本 2.0.3 ")) << program.output().toStdString();
        EXPECT_FALSE(program.output().contains("loud library loaded")) << each.number;
        EXPECT_EQ(PatchSlots::isBad(each.number), !changed) << each.number;
        EXPECT_FALSE(QFileInfo::exists(PatchSlots::folder() + '/' + QString::number(each.number)));
    }
    // The good patch before them runs again, until its library is changed after it was confirmed.
    EXPECT_EQ(PatchSlots::newest(), 1);
    {
        // A confirmed patch is spared the watching but not the check of its files, so one byte
        // more makes this start drop it.
        QFile library(PatchSlots::libraryPath(1));
        ASSERT_TRUE(library.open(QFile::Append));
        library.write("x");
    }
    Program program;
    ASSERT_TRUE(program.says("libondrel.so 校验未通过")) << program.output().toStdString();
    ASSERT_TRUE(program.says("运行版本 2.0.3 ")) << program.output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(PatchSlots::folderOf(1)));
}

TEST(Program, RunsOnlyAPatchSignedByItsKey)
{
    const QByteArray planted = bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_marking.so");
    ASSERT_FALSE(planted.isEmpty());
    const QString mark = homeDir() + "/planted-patch-ran";
    // Leaves the real signature in place and replaces both the library and the manifest. The two
    // agree with each other, so comparing the library with the manifest finds nothing; the
    // manifest's hash no longer being the one signed is what gives it away. Both files are closed
    // when the lambda returns, before the program starts.
    const auto plantedAsSigned = [&](int number) {
        // The real patch's folder with another library in it, and a manifest that agrees with the library.
        stagePatch(number);
        const QString folder = PatchSlots::folderOf(number);
        QFile library(PatchSlots::libraryPath(number));
        QFile manifest(folder + '/' + PatchSlots::manifestName);
        ASSERT_TRUE(library.open(QFile::WriteOnly) && library.write(planted) == planted.size());
        ASSERT_TRUE(manifest.open(QFile::WriteOnly));
        manifest.write(PatchSlots::manifestLine(PatchSlots::libraryName, planted.size(),
                                                {PatchSlots::sha256(planted.constData(), planted.size())}));
    };
    // The first three fail at the signature itself: none, one by another key, one made for another
    // number. In the last the signature is genuine but belongs to another manifest, hence the
    // different message.
    const struct {
        int number;
        std::function<void(int)> plant;
        const char* why;
    } cases[] = {
        {2, [&](int number) { stagePatch(number, {{"libondrel.so", planted}}, Signed::Not); }, "补丁签名无效"},
        {3, [&](int number) { stagePatch(number, {{"libondrel.so", planted}}, Signed::ByAnotherKey); }, "补丁签名无效"},
        {4, [&](int number) { stagePatch(number, {{"libondrel.so", planted}}, Signed::ForAnotherNumber); },
         "补丁签名无效"},
        {5, plantedAsSigned, "补丁与签名不符"},
    };
    for (const auto& each : cases) {
        each.plant(each.number);
        Program program;
        ASSERT_TRUE(program.says(each.why)) << program.output().toStdString();
        ASSERT_TRUE(program.says("运行版本 2.0.3 ")) << program.output().toStdString();
        EXPECT_FALSE(QFileInfo::exists(mark)) << each.why;
        EXPECT_FALSE(QFileInfo::exists(PatchSlots::folderOf(each.number))) << each.why;
        // The number is not held against a later patch: a properly signed one under the same
        // number can still be installed.
        EXPECT_FALSE(PatchSlots::isBad(each.number)) << each.why;
    }

    // Without a key nothing is proved, so nothing runs.
    stagePatch(6, {{"libondrel.so", planted}});
    // The program inherits the environment when it is started, so the key is taken away before and
    // kept for the last part of the test.
    const QByteArray key = qgetenv("ONDREL_PATCH_KEY");
    qunsetenv("ONDREL_PATCH_KEY");
    {
        Program program;
        ASSERT_TRUE(program.says("运行版本 2.0.3 ")) << program.output().toStdString();
        EXPECT_FALSE(QFileInfo::exists(mark));
    }
    qputenv("ONDREL_PATCH_KEY", key);
    // With the key back, patch 6 would count as properly signed and its planted library could run,
    // so it is removed before the next start.
    QDir(PatchSlots::folderOf(6)).removeRecursively();

    // The real patch, as signed, runs and is confirmed.
    stagePatch(7);
    Program program;
    ASSERT_TRUE(program.says("运行版本 2.0.3:7 ")) << program.output().toStdString();
    WAIT_FOR(PatchSlots::isConfirmed(7));
}

TEST(Program, AFirstStartKilledFromOutsideIsTriedOnceMoreBeforeThePatchIsBad)
{
    stagePatch(1, {{"libondrel.so", bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_hanging.so")}});
    // Captures the process id that the hanging library prints. It belongs to the start being
    // watched, which is another process than the one the Program object holds.
    static const QRegularExpression started("hanging in its start (\\d+)");
    const auto killedInItsStart = [](Program& program) {
        // Its line comes in one write.
        ASSERT_TRUE(program.says("hanging in its start")) << program.output().toStdString();
        // The start that the program watches, as an out-of-memory kill ends it.
        ASSERT_EQ(kill(started.match(program.output()).captured(1).toInt(), SIGKILL), 0);
    };
    {
        Program program;
        killedInItsStart(program);
        // After the first kill the program ends as well, without falling back to the shipped
        // library. Nothing reports a running version, and the patch stays the newest and is not
        // marked bad.
        ASSERT_TRUE(program.ends());
        EXPECT_FALSE(program.output().contains("运行版本")) << program.output().toStdString();
        EXPECT_FALSE(PatchSlots::isBad(1));
        EXPECT_EQ(PatchSlots::newest(), 1);
    }
    // The second kill in a row counts against the patch: the program reports signal 9, marks the
    // number bad and goes on with the shipped library in the same run.
    Program program;
    killedInItsStart(program);
    ASSERT_TRUE(program.says("启动中止 (信号 9)")) << program.output().toStdString();
    ASSERT_TRUE(program.says("运行版本 2.0.3 ")) << program.output().toStdString();
    EXPECT_TRUE(PatchSlots::isBad(1));
}

TEST(Program, AFirstStartStoppedByTheSessionKeepsThePatchAndEndsAsAsked)
{
    stagePatch(1, {{"libondrel.so", bytesOf(ONDREL_LIBRARY_DIR "/libtest_patch_hanging.so")}});
    Program program;
    ASSERT_TRUE(program.says("hanging in its start")) << program.output().toStdString();
    // To the program, which passes it on to the start it watches.
    ASSERT_TRUE(program.stop()) << program.output().toStdString();
    // Being asked to stop is no failure of the patch, so the shipped library is not started in its
    // place. The patch is neither bad nor confirmed, which leaves its first start still to be
    // made.
    EXPECT_FALSE(program.output().contains("运行版本")) << program.output().toStdString();
    EXPECT_FALSE(PatchSlots::isBad(1));
    EXPECT_EQ(PatchSlots::newest(), 1);
    EXPECT_FALSE(PatchSlots::isConfirmed(1));
}

} // namespace
} // namespace ondrel::test
