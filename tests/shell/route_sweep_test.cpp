#include "shell/features.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

enum class Trouble { Stalls, Fails, TalksNonsense };
constexpr const char* troubleNames[] = {"Stalls", "Fails", "TalksNonsense"};
/// The routes of the shell itself: those that no feature module names.
constexpr char shellGroup[] = "shell";

QStringList groupNames()
{
    QStringList names{shellGroup};
    for (const FeatureModule& module : featureModules())
        names.append(module.name);
    return names;
}

/// Opens every registered page of one group and closes it again, in both layouts. A crash, a leak or a Qt warning
/// fails it. One group at a time, so that each sweep stays short on a busy machine.
class RouteSweep : public AppTest, public testing::WithParamInterface<std::tuple<QString, Trouble>> {
protected:
    RouteSweep() : AppTest(Seed::Everything) {}

    static QStringList groupPaths()
    {
        const QString& group = std::get<0>(GetParam());
        QStringList paths;
        for (const FeatureModule& module : featureModules()) {
            if (module.name == group)
                return module.paths;
            paths += module.paths;
        }
        // Every path that no module names: however the shell grows, no route is left out of the sweep.
        QStringList rest = routerProvider().paths();
        rest.removeIf([&](const QString& path) { return paths.contains(path); });
        return rest;
    }

    void makeTrouble()
    {
        switch (std::get<1>(GetParam())) {
        case Trouble::Stalls: return server.faults().stall(devserver::anyPath);
        case Trouble::Fails: return server.faults().fail(devserver::anyPath);
        case Trouble::TalksNonsense: return server.faults().nonsense(devserver::anyPath);
        }
    }

    void visit(const QString& path, const QString& id)
    {
        SCOPED_TRACE(path.toStdString());
        Path route = Path::parse(path).with("mode", "add").with("url", server.apiUrl() + "/missing.png");
        for (const char* key : {"id", "userId", "friendId", "groupId", "sessionId", "key"})
            route = route.with(key, id);
        makeTrouble();
        routerProvider().push(route, QJsonArray{"an extra of the wrong type"});
        settle();
        mainWindow()->grab();
        routerProvider().go("/");
        EXPECT_FALSE(routerProvider().canPop());
        // The answers that were held back now arrive at a page that has gone.
        server.faults().clear();
        processEvents();
    }
};

TEST_P(RouteSweep, EveryPageOpensAndCloses)
{
    launchSignedIn();
    for (const auto& [size, id] : {std::pair(wideWindow, "10002"), std::pair(narrowWindow, "group_../?")}) {
        resizeWindow(size);
        for (const QString& path : groupPaths())
            visit(path, id);
    }
    EXPECT_EQ(location(), "/");
}

using FeatureModules = AppTest;

// The shell's list is read from the route tables' source by the build: each module, opened, gives those paths.
TEST_F(FeatureModules, EachOpensWithThePathsThatTheBuildListedForIt)
{
    launch();
    for (const FeatureModule& module : featureModules()) {
        SCOPED_TRACE(module.name);
        QStringList opened = routerProvider().openModule(module.name);
        QStringList named = module.paths;
        opened.sort();
        named.sort();
        EXPECT_EQ(opened, named);
    }
}

INSTANTIATE_TEST_SUITE_P(WhileTheServer, RouteSweep,
                         testing::Combine(testing::ValuesIn(groupNames()),
                                          testing::Values(Trouble::Stalls, Trouble::Fails, Trouble::TalksNonsense)),
                         [](const auto& info) {
                             return troubleNames[int(std::get<1>(info.param))] + std::string("_") +
                                    std::get<0>(info.param).toStdString();
                         });

} // namespace
} // namespace ondrel::test
