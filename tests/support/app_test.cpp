#include "support/app_test.h"

#include "core/common/process_wide.h"
#include "shell/my_app.h"

namespace ondrel::test {

AppTest::AppTest(Seed seed) : server(startDevserver(seed)) {}

AppTest::~AppTest() = default;

void AppTest::launch(QSize size)
{
    m_app = makeOwned<MyApp>(size);
    await(m_app->started());
    m_app->window()->activateWindow();
    WAIT_FOR(m_app->window()->isActiveWindow());
}

void AppTest::launchSignedIn(QSize size, devserver::UserId user)
{
    storeSession(server, user);
    launch(size);
    WAIT_FOR(location() == "/");
}

void AppTest::quit()
{
    m_app.reset();
    shutDownProcessWide();
}

QString AppTest::location()
{
    return routerProvider().location().path();
}

} // namespace ondrel::test
