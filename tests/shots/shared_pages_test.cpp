/*
 * Photographs the agreement, QR confirmation, scanner and camera pages in turn.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, SharedPages)
{
    // Set before the launch, so that the app finds it from the start.
    qputenv("ONDREL_WEB_VIEW", "off");
    launchSignedIn(GetParam());
    routerProvider().push("/agreement?title=用户协议&key=TERMS_OF_SERVICE");
    shot("agreement");
    routerProvider().replace("/qr_confirm", "code");
    shot("qr-confirm");
    routerProvider().replace("/scan_qr");
    shot("scan-qr");
    routerProvider().replace("/camera_capture");
    ASSERT_TRUE(sees("闪光灯"));
    shot("camera");
}

} // namespace ondrel::test
