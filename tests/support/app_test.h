#pragma once

#include "core/common/owned.h"
#include "shared/navigation/responsive_util.h"
#include "support/devserver.h"
#include "support/ui.h"

namespace ondrel {
class MyApp;
}

namespace ondrel::test {

inline constexpr QSize wideWindow(1000, 700);
inline constexpr QSize narrowWindow(420, 800);

/// A journey: the real application in its real window, against a devserver of its own.
class AppTest : public testing::Test {
protected:
    explicit AppTest(Seed seed = Seed::Accounts);
    ~AppTest() override;

    /// Opens the window and waits until the splash page has gone. Nobody is signed in unless an earlier start was.
    void launch(QSize size = wideWindow);
    void launchSignedIn(QSize size = wideWindow, devserver::UserId user = devserver::demo::me);
    /// Ends the application as closing its window does. The server and the files stay, for another `launch`.
    void quit();

    /// The path of the topmost page of the app router.
    static QString location();

    /// A form whose `field` is sent to `path` by clicking `button`.
    struct FormRefusals {
        QString field, button, path;
        /// Refused with `blankRefusal` before anything is sent.
        QString blank = "   ", blankRefusal;
        /// Refused once by the server with `reason`, which shows as `failure`.
        QString text, reason, failure;
    };
    /// Sends the blank entry and then the text, and sees each refused in its turn.
    [[nodiscard]] testing::AssertionResult refusesBlankThenTheServer(const FormRefusals& form);

    devserver::Server& server;

private:
    Owned<MyApp> m_app;
};

} // namespace ondrel::test
