#include "devserver/files.h"
#include "support/app_test.h"
#include "support/web_engine.h"

namespace ondrel::test {
namespace {

using LinkNotice = AppTest;

TEST_F(LinkNotice, OnlyALinkToTheWebOpensInTheWebView)
{
    if (!useBrowserEngine())
        GTEST_SKIP() << "the browser engine does not run under the sanitizers";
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
