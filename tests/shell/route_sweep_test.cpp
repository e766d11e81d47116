#include "shell/features.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

enum class Trouble { Stalls, Fails, TalksNonsense };
constexpr const char* troubleNames[] = {"Stalls", "Fails", "TalksNonsense"};

/// Opens every registered page and closes it again, in both layouts. A crash, a leak or a Qt warning fails it.
class RouteSweep : public AppTest, public testing::WithParamInterface<Trouble> {
protected:
    RouteSweep() : AppTest(Seed::Everything) {}

    void makeTrouble()
    {
        switch (GetParam()) {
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
        for (const QString& path : routerProvider().paths())
            visit(path, id);
    }
    EXPECT_EQ(location(), "/");
}

using FeatureModules = AppTest;

TEST_F(FeatureModules, EachOpensWithTheRoutesThatTheShellNamesForIt)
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
                         testing::Values(Trouble::Stalls, Trouble::Fails, Trouble::TalksNonsense),
                         [](const auto& trouble) { return troubleNames[trouble.index]; });

} // namespace
} // namespace ondrel::test
