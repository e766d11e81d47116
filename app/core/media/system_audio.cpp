// The body of core/platform/system_audio.h lives here, beside the pipelines that it runs on.
#include "core/platform/system_audio.h"

#include "core/common/log.h"
#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/media/pipeline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>

namespace ondrel::SystemAudio {

namespace {

// Stereo floats at 48 kHz make 48000 times 2 times 4, or 384000, bytes a second.
constexpr auto capturedFormat = "audio/x-raw,format=F32LE,rate=48000,channels=2,layout=interleaved";

QString unshareable(const QString& reason)
{
    return "Failed to get shareable content: " + reason;
}

// Reads the name from an element made for the device, since that is where the `device` property is
// found. Empty when no element can be made or it has no name.
QString deviceName(GstDevice* device)
{
    GstElement* made = gst_device_create_element(device, nullptr);
    if (!made)
        return {};
    const auto element = gst::own(gst_object_ref_sink(made));
    gchar* name = nullptr;
    g_object_get(element.get(), "device", &name, nullptr);
    return gst::takeText(name);
}

/// The sound server's monitor of its default output, as GStreamer elements. Throws `Error`.
QString defaultMonitor()
{
    gst::initialise();
    const auto provider = gst::own(gst_device_provider_factory_get_by_name("pulsedeviceprovider"));
    if (!provider)
        throw Error(unshareable("GStreamer has no PulseAudio device provider"));
    GList* devices = gst_device_provider_get_devices(provider.get());
    // The list owns a reference to each device. Freeing a null list does nothing, so the guard may
    // stand before the check.
    const auto freed = qScopeGuard([devices] { g_list_free_full(devices, gst_object_unref); });
    if (!devices)
        throw Error(unshareable("no sound server answers"));
    QString output;
    QStringList sources;
    // Sources and the default output may come in any order, so both are gathered before the
    // monitor is looked for.
    for (const GList* item = devices; item; item = item->next) {
        auto* device = static_cast<GstDevice*>(item->data);
        if (gst_device_has_classes(device, "Audio/Source")) {
            sources.append(deviceName(device));
            continue;
        }
        GstStructure* properties = gst_device_get_properties(device);
        gboolean isDefault = false;
        if (properties) {
            gst_structure_get_boolean(properties, "is-default", &isDefault);
            gst_structure_free(properties);
        }
        if (isDefault && gst_device_has_classes(device, "Audio/Sink"))
            output = deviceName(device);
    }
    if (output.isEmpty())
        throw Error(unshareable("the sound server has no default output"));
    // PulseAudio names a monitor after its output: `speakers` has the source `speakers.monitor`.
    const QString monitor = output + ".monitor";
    if (!sources.contains(monitor))
        throw Error(unshareable("the default output " + output + " has no monitor"));
    return QString(R"(pulsesrc device="%1")").arg(monitor);
}

/// The capture of the process; it lives until the process-wide objects end.
class Capture : public QObject {
public:
    static Capture& instance()
    {
        static ProcessWide<Capture> one;
        return one.get();
    }

    ~Capture() override { stop(); }

    // Holders share one pipeline, and those that ask while it starts await the same m_starting. A
    // holder counts once however often it starts, so one `release` is enough.
    Task<bool> start(const void* holder)
    {
        const bool isNew = !m_holders.contains(holder);
        m_holders.insert(holder);
        if (m_pipeline) {
            // Zeroing the known format makes `publish` send the metadata again before the next
            // audio, for the newcomer has not seen it.
            if (isNew)
                m_rate = m_channels = 0;
            co_return true;
        }
        // A run that has ended, also by failing, is not running, so the next start tries again.
        if (!m_starting.isRunning())
            m_starting = run(m_generation);
        bool started = false;
        try {
            started = co_await m_starting;
        } catch (...) {
            // A holder whose start failed holds nothing.
            m_holders.remove(holder);
            throw;
        }
        if (!started)
            m_holders.remove(holder);
        // The holder may have been released during the wait while others kept the capture going.
        co_return started&& m_holders.contains(holder);
    }

    void release(const void* holder)
    {
        if (m_holders.remove(holder) && m_holders.isEmpty())
            stop();
    }

    // The new generation makes a run still in flight give up its pipeline when it resumes.
    // Clearing the link silences buffers already queued for the UI thread, and the zeroed format
    // makes the next capture begin with metadata.
    void stop()
    {
        m_holders.clear();
        ++m_generation;
        m_starting = {};
        if (m_link)
            m_link->capture = nullptr;
        m_link.reset();
        m_rate = m_channels = 0;
        // The pipeline lets the device go on the pool, after it has gone.
        if (std::exchange(m_pipeline, nullptr))
            debugLog("[SystemAudio] 停止系统声音捕获");
    }

    bool isRunning() const { return m_pipeline != nullptr; }

    void broke(const QString& reason)
    {
        debugLog("[SystemAudio] 系统声音捕获中断: %1", reason);
        // Stopped before the news goes out, so a listener sees `isRunning` false and may start
        // anew.
        stop();
        failures.publish(reason);
    }

    Stream<QVariantMap> events;
    Stream<QString> failures;

private:
    /// Between the streaming thread and the UI thread; it forgets the capture once that has stopped.
    struct Link {
        Capture* capture; // UI thread only
        int generation;
    };

    struct Buffer {
        QByteArray bytes;
        int rate;
        int channels;
        bool isFloat;
        bool isBigEndian;
        bool isNonInterleaved;
    };

    Task<bool> run(int generation)
    {
        // When the variable is set, its text stands for the source elements and no device is
        // searched. Set but blank, it ends in the error below; `defaultMonitor` itself throws
        // rather than return nothing.
        const QString source = qEnvironmentVariableIsSet("ONDREL_SYSTEM_AUDIO")
                                   ? qEnvironmentVariable("ONDREL_SYSTEM_AUDIO").trimmed()
                                   : co_await runInBackground(&defaultMonitor);
        if (source.isEmpty())
            throw Error(unshareable("the default output has no monitor"));
        if (!QGuiApplication::primaryScreen())
            throw Error("No display found for audio routing");
        // `sync=false` hands samples over as they come instead of holding them for the pipeline's
        // clock.
        auto pipeline = makeOwned<Pipeline>(
            QString("%1 ! queue ! audioconvert ! audioresample ! %2 ! appsink name=audio sync=false")
                .arg(source, capturedFormat));
        auto link = std::make_shared<Link>(Link{this, generation});
        // Posted before the state change, so the callback is in place when the first sample
        // arrives.
        pipeline->post([link](GstElement* built) { deliver(built, link); });
        try {
            co_await pipeline->reach(GST_STATE_PLAYING);
        } catch (const Error& error) {
            throw Error("Start capture failed: " + error.message());
        }
        // `stop` could not reach this link, which is not yet in m_link, so it is cut here; the
        // local pipeline goes with the return.
        if (generation != m_generation) {
            // Stopped while it started.
            link->capture = nullptr;
            co_return false;
        }
        // Attached only now: a failure while starting is thrown to the waiting holders, not
        // published on `failures`.
        pipeline->failed.listen(this, [this](const QString& reason) { broke(reason); });
        pipeline->ended.listen(this, [this] { broke("the sound source ended"); });
        m_link = std::move(link);
        m_pipeline = std::move(pipeline);
        debugLog("[SystemAudio] 系统声音捕获已开始");
        co_return true;
    }

    /// On the streaming thread: every buffer goes to the UI thread as it is.
    static void deliver(GstElement* pipeline, const std::shared_ptr<Link>& link)
    {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* sink, gpointer kept) {
            GstSample* sample = gst_app_sink_pull_sample(sink);
            if (!sample)
                return GST_FLOW_OK;
            Buffer buffer{{}, 0, 0, false, false, false};
            if (GstCaps* caps = gst_sample_get_caps(sample); caps && gst_caps_get_size(caps) > 0) {
                const GstStructure* format = gst_caps_get_structure(caps, 0);
                gst_structure_get_int(format, "rate", &buffer.rate);
                gst_structure_get_int(format, "channels", &buffer.channels);
                // F32LE gives isFloat true and isBigEndian false; F32BE gives both true.
                const QByteArray name = gst_structure_get_string(format, "format");
                buffer.isFloat = name.startsWith('F');
                buffer.isBigEndian = name.endsWith("BE");
                buffer.isNonInterleaved = QByteArray(gst_structure_get_string(format, "layout")) == "non-interleaved";
            }
            GstMapInfo mapped;
            if (GstBuffer* samples = gst_sample_get_buffer(sample); gst_buffer_map(samples, &mapped, GST_MAP_READ)) {
                // Copied, because the memory goes back with the sample. If mapping fails the bytes
                // stay empty, and `publish` skips the buffer.
                buffer.bytes = QByteArray(reinterpret_cast<const char*>(mapped.data), qsizetype(mapped.size));
                gst_buffer_unmap(samples, &mapped);
            }
            gst_sample_unref(sample);
            // The call holds its own copy of the shared link, so it can still ask whether the
            // capture goes on after sink and pipeline are gone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [link = *static_cast<std::shared_ptr<Link>*>(kept), buffer = std::move(buffer)] {
                    // A capture stopped while it started says nothing.
                    if (link->capture && link->capture->m_generation == link->generation)
                        link->capture->publish(buffer);
                },
                Qt::QueuedConnection);
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(gst::child(pipeline, "audio").get()), &callbacks,
                                   new std::shared_ptr<Link>(link),
                                   [](gpointer kept) { delete static_cast<std::shared_ptr<Link>*>(kept); });
    }

    void publish(const Buffer& buffer)
    {
        if (buffer.bytes.isEmpty())
            return;
        // After a stop both are 0, so a first buffer at 48000 Hz with 2 channels sends metadata
        // before its audio; the next one of the same format sends audio alone.
        if (buffer.rate != m_rate || buffer.channels != m_channels) {
            m_rate = buffer.rate;
            m_channels = buffer.channels;
            events.publish({{"type", "metadata"},
                            {"sampleRate", double(buffer.rate)},
                            {"channels", buffer.channels},
                            {"isFloat", buffer.isFloat},
                            {"isBigEndian", buffer.isBigEndian},
                            {"isNonInterleaved", buffer.isNonInterleaved}});
        }
        events.publish({{"type", "audio"}, {"data", buffer.bytes}});
    }

    // Addresses that only tell holders apart; they are not dereferenced.
    QSet<const void*> m_holders;
    Owned<Pipeline> m_pipeline;
    std::shared_ptr<Link> m_link;
    Task<bool> m_starting;
    // Raised by each `stop`; a run and its link carry the value they began with.
    int m_generation = 0;
    int m_rate = 0;
    int m_channels = 0;
};

} // namespace

Task<bool> start(const void* holder)
{
    return Capture::instance().start(holder);
}

void stop(const void* holder)
{
    Capture::instance().release(holder);
}

// False while a start is still under way, since the pipeline is stored only once it plays.
bool isRunning()
{
    return Capture::instance().isRunning();
}

const Stream<QVariantMap>& events()
{
    return Capture::instance().events;
}

const Stream<QString>& failures()
{
    return Capture::instance().failures;
}

} // namespace ondrel::SystemAudio
