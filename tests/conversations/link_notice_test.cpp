#include "devserver/files.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

using LinkNotice = AppTest;

TEST_F(LinkNotice, OnlyALinkToTheWebOpensInTheWebView)
{
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the browser engine does not run under the sanitizers";
#endif
    // Both come of loading the engine late and drawing it in software.
    allowWarning("initialized from a plugin");
    allowWarning("No suitable graphics backend");
    qunsetenv("ONDREL_WEB_VIEW");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    launchSignedIn();
    const auto open = [this](const QString& link) {
        server.faults().answer("/message/system/content", QJsonObject{{"contentType", "1"}, {"externLink", link}});
        routerProvider().push("/chat_system_content?id=1");
    };
    open("file:///etc/passwd");
    ASSERT_TRUE(sees("无法打开此链接*"));
    routerProvider().pop();

    open(devserver::publish(server, "news.html", "<h1>News</h1><script>fetch('/script-ran')</script>"));
    WAIT_FOR(server.requestCount("/script-ran") == 1);
    routerProvider().pop();
}

} // namespace
} // namespace ondrel::test
