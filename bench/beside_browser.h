#pragma once

#include "devserver/server.h"
#include "report.h"
#include "stall_meter.h"
#include "support/test.h"

namespace ondrel::test {

/// The application's camera as a laptop's gives it, with a picture that moves as a face does. The browsers' fake
/// cameras send at the same size and rate.
inline constexpr QSize cameraSize(1280, 720);
inline constexpr char movingCamera[] = "videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! "
                                       "video/x-raw,width=1280,height=720,framerate=30/1";

/// A foreign peer runs only inside a network of its own, which the small run outside `./dev bench` may lack.
inline bool mayRunABrowser()
{
    return qEnvironmentVariable("ONDREL_TEST_ISOLATION") != "off";
}

/// What this process has worked for the application: all its threads, less the devserver's answers.
inline double applicationMs(const devserver::Server& server)
{
    return workedMs(CLOCK_PROCESS_CPUTIME_ID) - server.answeringMs();
}

/// The application's processor time over the browser's, both over the same `milliseconds` of one call or room, as
/// the row `name`. `detail` says what flowed meanwhile; it is asked once the time has passed.
template <class Browser>
void reportBesideBrowser(const QString& name, const devserver::Server& server, const Browser& browser, int milliseconds,
                         const std::function<QString()>& detail)
{
    QElapsedTimer clock;
    clock.start();
    const double ownBefore = applicationMs(server);
    const double browserBefore = browser.processorMs();
    await(delay(std::chrono::milliseconds(milliseconds)));
    const double own = applicationMs(server) - ownBefore;
    const double foreign = browser.processorMs() - browserBefore;
    const double wall = elapsedMs(clock);
    report({name, own / foreign, 1.0, "x",
            QString::asprintf("%.0f %% of a core against the browser's %.0f %% in %.0f s; ", 100 * own / wall,
                              100 * foreign / wall, wall / 1000) +
                detail()});
}

} // namespace ondrel::test
