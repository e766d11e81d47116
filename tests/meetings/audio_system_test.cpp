/*
 * Runs the system audio capture on GStreamer test sources named in ONDREL_SYSTEM_AUDIO and checks
 * what reaches the listeners of its events and failures. The capture is shared by the whole
 * process and held by address, so a test sets the variable before the start that should read it
 * and lets go of the holders it gained. Heard must exist before the start, as it records only what
 * is published while it listens; the helpers then pick buffers and formats out of that record.
 */
#include "core/platform/system_audio.h"
#include "support/test.h"

#include <cmath>
#include <cstring>

namespace ondrel::test {
namespace {

/// What the capture published, in order.
struct Heard : QObject {
    // The callback keeps a pointer to this object. A QObject cannot be copied, so the pointer
    // cannot end up meaning a stale copy.
    Heard()
    {
        SystemAudio::events().listen(this, [this](const QVariantMap& event) { events.append(event); });
    }

    // Keeps the order of arrival, so first() of the result is the earliest event of that type.
    QList<QVariantMap> of(const QString& type) const
    {
        QList<QVariantMap> found;
        for (const QVariantMap& event : events)
            if (event["type"] == type)
                found.append(event);
        return found;
    }

    QList<QVariantMap> events;
};

/// The first sample of a buffer heard.
float firstSample(const QVariantMap& audio)
{
    float sample = 0;
    const QByteArray bytes = audio["data"].toByteArray();
    // A buffer too short for one float leaves the 0. The copy avoids reading a float through a
    // pointer that may not be aligned for it.
    if (bytes.size() >= qsizetype(sizeof sample))
        std::memcpy(&sample, bytes.constData(), sizeof sample);
    return sample;
}

/// The buffers heard from `from` on.
QList<QVariantMap> audioFrom(const Heard& heard, qsizetype from)
{
    // `from` counts events of every type, not buffers: with 8 events heard before, 8 skips indexes
    // 0 to 7. If nothing came since, the result is empty.
    QList<QVariantMap> found;
    for (const QVariantMap& event : heard.events.mid(from))
        if (event["type"] == "audio")
            found.append(event);
    return found;
}

TEST(SystemAudio, GivesTheMetadataThenTheSamplesAsCaptured)
{
    // 0.3 has no exact 16-bit form: only floats passed on unchanged keep it.
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=square volume=0.3 samplesperbuffer=480");
    Heard heard;
    // Both are 0 since their values do not matter: the two addresses tell the holders apart.
    const int share = 0;
    const int webMeeting = 0;
    EXPECT_FALSE(SystemAudio::isRunning());
    ASSERT_TRUE(await(SystemAudio::start(&share)));
    EXPECT_TRUE(SystemAudio::isRunning());
    WAIT_FOR(heard.of("audio").size() >= 5);

    ASSERT_EQ(heard.events.first()["type"], "metadata");
    EXPECT_EQ(heard.of("metadata").size(), 1);
    const QVariantMap metadata = heard.events.first();
    EXPECT_EQ(metadata["sampleRate"].toDouble(), 48000.0);
    EXPECT_EQ(metadata["channels"].toInt(), 2);
    EXPECT_TRUE(metadata["isFloat"].toBool());
    EXPECT_FALSE(metadata["isBigEndian"].toBool());
    EXPECT_FALSE(metadata["isNonInterleaved"].toBool());
    for (const QVariantMap& audio : heard.of("audio")) {
        const QByteArray bytes = audio["data"].toByteArray();
        // 480 frames of 2 channels at 4 bytes each make 3840 bytes, 10 ms of sound at 48000 Hz.
        ASSERT_EQ(bytes.size(), 480 * 2 * qsizetype(sizeof(float)));
        for (qsizetype at = 0; at < bytes.size(); at += sizeof(float)) {
            float sample = 0;
            std::memcpy(&sample, bytes.constData() + at, sizeof sample);
            // A square wave swings between 0.3 and -0.3, hence the absolute value. Exact equality
            // is meant: by way of 16 bits, 0.3 would come back as 9830 / 32768, about 0.29999.
            ASSERT_EQ(std::abs(sample), 0.3F) << "at byte " << at;
        }
    }

    // The same holder again changes nothing; a second holder finds it running and hears the format again.
    ASSERT_TRUE(await(SystemAudio::start(&share)));
    // Lets a format that was wrongly sent again arrive before the count is taken.
    processEvents();
    EXPECT_EQ(heard.of("metadata").size(), 1);
    ASSERT_TRUE(await(SystemAudio::start(&webMeeting)));
    WAIT_FOR(heard.of("metadata").size() == 2);

    // The capture runs until its last holder lets go.
    SystemAudio::stop(&share);
    // A repeated stop must not be taken for the other holder's: were holders merely counted, two
    // starts and two stops would end the capture here.
    SystemAudio::stop(&share);
    EXPECT_TRUE(SystemAudio::isRunning());
    SystemAudio::stop(&webMeeting);
    EXPECT_FALSE(SystemAudio::isRunning());
    // Taken after the last stop, this is the index that the new capture's first event will get.
    const qsizetype heardBefore = heard.events.size();

    // It starts again, silent now, and tells the format again: what comes first is the new capture's.
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=silence samplesperbuffer=480");
    ASSERT_TRUE(await(SystemAudio::start(&share)));
    WAIT_FOR(heard.of("metadata").size() == 3 && !audioFrom(heard, heardBefore).isEmpty());
    EXPECT_EQ(heard.events.value(heardBefore)["type"], "metadata");
    // The old capture gave 0.3 or -0.3 and the new one gives 0, so the sample shows which of them
    // a buffer came from.
    EXPECT_EQ(firstSample(audioFrom(heard, heardBefore).first()), 0.0F) << "buffers still arrive after the stop";
    SystemAudio::stop(&share);
}

TEST(SystemAudio, StopsWhileItStarts)
{
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=square volume=0.3");
    Heard heard;
    const int holder = 0;
    // Not awaited here, so that the stop below comes before the start has been waited for. Such a
    // start ends with false, not with an exception.
    const Task<bool> started = SystemAudio::start(&holder);
    SystemAudio::stop(&holder);
    EXPECT_FALSE(await(started));
    EXPECT_FALSE(SystemAudio::isRunning());
    // A silent capture started afterwards is the first heard: the one stopped while it started gave nothing.
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=silence");
    const int later = 0;
    ASSERT_TRUE(await(SystemAudio::start(&later)));
    WAIT_FOR(!heard.of("audio").isEmpty());
    EXPECT_EQ(heard.events.first()["type"], "metadata");
    EXPECT_EQ(firstSample(heard.of("audio").first()), 0.0F);
    SystemAudio::stop(&later);
}

TEST(SystemAudio, ACaptureThatBreaksLetsEveryHolderGoAndSaysSo)
{
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true num-buffers=20");
    // Declared before the listener, so it is destroyed after it: the callback holds a reference to
    // this list.
    QStringList failures;
    QObject listener;
    SystemAudio::failures().listen(&listener, [&failures](const QString& reason) { failures.append(reason); });
    const int holder = 0;
    ASSERT_TRUE(await(SystemAudio::start(&holder)));
    WAIT_FOR(!failures.isEmpty());
    EXPECT_FALSE(SystemAudio::isRunning());
    // The broken capture held nobody: the next start begins a new one.
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true");
    // The same address on purpose: had the broken capture kept it as a holder, this start would
    // change nothing and nothing would run.
    ASSERT_TRUE(await(SystemAudio::start(&holder)));
    SystemAudio::stop(&holder);
    EXPECT_FALSE(SystemAudio::isRunning());
}

TEST(SystemAudio, SaysWhyItCannotStart)
{
    struct Case {
        const char* source;
        QString failure;
    };
    for (const auto& [source, failure] : {
             Case{"", "Failed to get shareable content: the default output has no monitor"},
             Case{"nosuchsource", "Start capture failed: no element \"nosuchsource\""},
             Case{"filesrc location=/nonexistent ! wavparse", "Start capture failed: Resource not found."},
         }) {
        qputenv("ONDREL_SYSTEM_AUDIO", source);
        // Any address serves as a holder, here that of the expected message.
        const Task<bool> started = SystemAudio::start(&failure);
        try {
            await(started);
            // Reached only when the await does not throw; a start that merely returned false would
            // count as a failure too.
            ADD_FAILURE() << source << " started";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), failure) << source;
        }
        // No stop is called in this loop, so a failed start has to drop its holder by itself.
        EXPECT_FALSE(SystemAudio::isRunning()) << source;
    }
}

} // namespace
} // namespace ondrel::test
