/*
 * Starts and ends the real application for a test, with helpers for a stored session and for forms
 * that refuse their input. The devserver comes up in the constructor and outlasts `quit`, so one
 * test can launch repeatedly against the same data.
 */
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
    // Has to precede the launch, which would otherwise start with nobody signed in.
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

testing::AssertionResult AppTest::refusesBlankThenTheServer(const FormRefusals& form)
{
    fill(form.field, form.blank);
    click(form.button);
    if (testing::AssertionResult seen = sees(form.blankRefusal); !seen)
        return seen;
    // Any request counts, so `form.path` must not have been used earlier in the test.
    if (const int sent = server.requestCount(form.path))
        return testing::AssertionFailure()
               << "the blank entry went to " << form.path.toStdString() << " " << sent << " times";
    server.faults().fail(form.path, form.reason, 500, 1);
    fill(form.field, form.text);
    click(form.button);
    return sees(form.failure);
}

} // namespace ondrel::test
