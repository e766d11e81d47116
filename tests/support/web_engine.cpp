/*
 * Sets up the environment that a real browser engine starts with, and checks the sound a page got
 * over the audio bridge.
 */
#include "support/web_engine.h"

#include "support/test.h"

#include <cmath>

namespace ondrel::test {

bool useBrowserEngine(const QString& chromiumFlags)
{
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    Q_UNUSED(chromiumFlags);
    return false;
#else
    // Both come of loading the engine late and drawing it in software.
    allowWarning("initialized from a plugin");
    allowWarning("No suitable graphics backend");
    // The engine reads its environment when it starts, so this has to run before the first web
    // view exists.
    qunsetenv("ONDREL_WEB_VIEW");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", ("--disable-gpu --disable-background-networking " + chromiumFlags).toUtf8());
    return true;
#endif
}

void expectBridgeSound(const Json& received)
{
    const QList<Json> texts = received["metadata"].items();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first().text(),
              R"({"type":"metadata","sampleRate":48000.0,"channels":2,"isNonInterleaved":false})");
    // Two channels of 4-byte samples make frames of 8 bytes, so a remainder would mean a cut
    // frame.
    EXPECT_EQ(received["audioBytes"].integer() % 8, 0);
    for (const Json& sample : received["firstSamples"].items())
        EXPECT_FLOAT_EQ(float(std::abs(sample.number())), 0.3F);
}

} // namespace ondrel::test
