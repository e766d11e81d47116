/*
 * Runs GStreamer pipelines without blocking the UI thread. A Pipeline turns calls into jobs, which
 * its Worker runs one at a time on the thread pool; bus messages and frames travel back as queued
 * calls on the application object and are dropped there once the Pipeline is gone. The first job
 * builds the elements and a later one stops them, so the worker outlives the Pipeline while jobs
 * remain. The first failure is kept and ends the waits for a state or for the end of the stream.
 * Recording adds a file that stays only after a complete drain and close.
 */
#include "core/media/pipeline.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/media/media_devices.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <deque>
#include <mutex>
#include <set>

namespace ondrel {

namespace {

/// Devices and decoders run in real time, so this is not scaled.
constexpr auto longestWait = 45s;

QString takeMessage(GError* error)
{
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message;
}

// Takes over both results of a parse, because GStreamer can return an element together with an
// error. The element is owned before the throw, so it is released then too.
gst::Ref<GstElement> checked(GstElement* element, GError* error)
{
    auto owned = gst::own(element ? GST_ELEMENT(gst_object_ref_sink(element)) : nullptr);
    if (error)
        throw Error(takeMessage(error));
    return owned;
}

/// An image on the sample's own memory, which it keeps mapped for as long as it lives.
QImage takeImage(GstSample* sample)
{
    if (!sample)
        return {};
    const auto release = [](GstSample* owned) { gst_sample_unref(owned); };
    const std::unique_ptr<GstSample, decltype(release)> owned(sample, release);
    GstVideoInfo info;
    auto frame = std::make_unique<GstVideoFrame>();
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(frame.get(), &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    const auto* pixels = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0));
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0);
    // The mapping holds its own reference to the buffer, so the sample may be released on return.
    // Qt calls this when the last copy of the image goes, on whatever thread that happens.
    const auto unmap = [](void* mapped) {
        const std::unique_ptr<GstVideoFrame> released(static_cast<GstVideoFrame*>(mapped));
        gst_video_frame_unmap(released.get());
    };
    return {pixels, info.width, info.height, stride, QImage::Format_RGB32, unmap, frame.release()};
}

} // namespace

void* gst::symbol(const char* name)
{
    // The list is made once and the handles stay open. A library that cannot be opened is passed
    // over; only a name found in none of the others is an error.
    static const std::vector<void*> libraries = [] {
        std::vector<void*> opened;
        for (const char* file : {"libgstreamer-1.0.so.0", "libgstapp-1.0.so.0", "libgstvideo-1.0.so.0",
                                 "libgstwebrtc-1.0.so.0", "libgstsdp-1.0.so.0", "libgobject-2.0.so.0", "libnice.so.10"})
            if (void* library = dlopen(file, RTLD_NOW | RTLD_GLOBAL))
                opened.push_back(library);
        return opened;
    }();
    for (void* library : libraries)
        if (void* function = dlsym(library, name))
            return function;
    throw Error(QString("无法加载媒体组件 %1").arg(name));
}

void gst::initialise()
{
    // It takes a lock and returns at once from the second call on.
    if (GError* error = nullptr; !gst_init_check(nullptr, nullptr, &error))
        throw Error(takeMessage(error));
    static const bool preferred = [] {
        // Stopped during a request that hangs, the libsoup source of GStreamer 1.22 crashes in its own thread.
        if (GstRegistry* registry = gst_registry_get();
            GstPluginFeature* curl = gst_registry_lookup_feature(registry, "curlhttpsrc")) {
            gst_plugin_feature_set_rank(curl, GST_RANK_PRIMARY + 1);
            gst_object_unref(curl);
        }
        return true;
    }();
    Q_UNUSED(preferred)
}

QString gst::takeText(gchar* text)
{
    const QString copy = QString::fromUtf8(text);
    g_free(text);
    return copy;
}

gst::Ref<GstElement> gst::parse(const QString& description)
{
    GError* error = nullptr;
    GstElement* element = gst_parse_launch(qUtf8Printable(description), &error);
    return checked(element, error);
}

gst::Ref<GstElement> gst::parseFragment(const QString& description)
{
    GError* error = nullptr;
    GstElement* element = gst_parse_bin_from_description(qUtf8Printable(description), true, &error);
    return checked(element, error);
}

gst::Ref<GstElement> gst::child(GstElement* bin, const char* name)
{
    return own(gst_bin_get_by_name(GST_BIN(bin), name));
}

void gst::handleSamples(GstElement* pipeline, const char* name, SampleHandler handle)
{
    GstAppSinkCallbacks callbacks{};
    // The sample is borrowed: a handler that keeps it must take its own reference. The sink owns
    // the copied handler and deletes it through the last argument below.
    callbacks.new_sample = [](GstAppSink* sink, gpointer handle) {
        if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
            (*static_cast<SampleHandler*>(handle))(sample);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(child(pipeline, name).get()), &callbacks,
                               new SampleHandler(std::move(handle)),
                               [](gpointer kept) { delete static_cast<SampleHandler*>(kept); });
}

void gst::handleBytes(GstElement* pipeline, const char* name, std::function<void(const QByteArray& bytes)> handle)
{
    handleSamples(pipeline, name, [handle = std::move(handle)](GstSample* sample) {
        GstMapInfo mapped;
        if (GstBuffer* buffer = gst_sample_get_buffer(sample);
            buffer && gst_buffer_map(buffer, &mapped, GST_MAP_READ)) {
            handle(QByteArray(reinterpret_cast<const char*>(mapped.data), qsizetype(mapped.size)));
            gst_buffer_unmap(buffer, &mapped);
        }
    });
}

/// The half that lives off the UI thread. It outlives its `Pipeline` until the last job has torn the elements down.
class Pipeline::Worker : public std::enable_shared_from_this<Worker> {
public:
    explicit Worker(Pipeline* owner) : m_owner(owner) {}

    void detach() { m_owner = nullptr; }

    void enqueue(Job job)
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // At most one work loop exists, which keeps the jobs in order: of three jobs queued before
        // the first has finished, the first starts the loop and the others only join the queue.
        if (!std::exchange(m_working, true))
            detail::runOnThreadPool([self = shared_from_this()] { self->work(); });
    }

    void build(const Build& make)
    {
        gst::initialise();
        m_pipeline = make();
        // Called on whichever thread posts the message. GST_BUS_DROP keeps it off the bus queue,
        // which nothing here reads, and leaves its reference to this handler, so the shared
        // pointer releases it.
        const auto onMessage = [](GstBus*, GstMessage* message, gpointer self) {
            static_cast<Worker*>(self)->forward({message, [](GstMessage* owned) { gst_message_unref(owned); }});
            return GST_BUS_DROP;
        };
        gst_bus_set_sync_handler(GST_ELEMENT_BUS(m_pipeline.get()), onMessage, this, nullptr);
    }

    // Going to GST_STATE_NULL waits for the streaming threads to stop, so no callback uses its raw
    // pointer to this worker after the job. A second teardown, as by `close` and then the
    // destructor, finds no pipeline and does nothing.
    void destroy()
    {
        if (!m_pipeline)
            return;
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
        gst_bus_set_sync_handler(GST_ELEMENT_BUS(m_pipeline.get()), nullptr, nullptr, nullptr);
        m_pipeline.reset();
    }

    void pullFramesFrom(GstElement* sink, FrameFilter filter)
    {
        m_filter = std::move(filter);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_preroll = [](GstAppSink* from, gpointer self) {
            return static_cast<Worker*>(self)->offer(takeImage(gst_app_sink_pull_preroll(from)));
        };
        callbacks.new_sample = [](GstAppSink* from, gpointer self) {
            return static_cast<Worker*>(self)->offer(takeImage(gst_app_sink_pull_sample(from)));
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    }

private:
    // A job that throws does not end the loop, so the teardown still runs after a failed build or
    // start.
    void work()
    {
        while (const Job job = nextJob()) {
            try {
                job(m_pipeline.get());
            } catch (const Error& error) {
                tell([reason = error.message()](Pipeline& owner) { owner.fail(reason); });
            }
        }
    }

    Job nextJob()
    {
        const std::lock_guard lock(m_mutex);
        // Cleared under the lock that guards the queue: a job enqueued at this moment is either
        // seen here or starts a new loop, and none is left lying.
        m_working = !m_jobs.empty();
        if (!m_working)
            return {};
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }

    // The worker is held until the call has run, and the owner is looked up only then, since the
    // Pipeline may go while the news is queued.
    void tell(std::function<void(Pipeline&)> news)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = shared_from_this(), news = std::move(news)] {
                if (self->m_owner)
                    news(*self->m_owner);
            },
            Qt::QueuedConnection);
    }

    void forward(const std::shared_ptr<GstMessage>& message)
    {
        // Extended types share low bits with ordinary ones and must be excluded:
        // GST_MESSAGE_DEVICE_ADDED is the extended bit plus 1, and 1 is GST_MESSAGE_EOS. The
        // elements inside report their own state changes too, so only those of the whole pipeline
        // pass.
        constexpr auto wanted = GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_BUFFERING | GST_MESSAGE_ELEMENT |
                                GST_MESSAGE_DURATION_CHANGED | GST_MESSAGE_ASYNC_DONE;
        const GstMessageType type = message->type;
        const bool isOwnState = type == GST_MESSAGE_STATE_CHANGED && message->src == GST_OBJECT(m_pipeline.get());
        if (!isOwnState && (!(type & wanted) || (type & GST_MESSAGE_EXTENDED)))
            return;
        tell([message](Pipeline& owner) { owner.handle(message.get()); });
    }

    GstFlowReturn offer(QImage frame)
    {
        if (frame.isNull())
            return GST_FLOW_OK;
        if (m_filter)
            frame = m_filter(frame);
        // An empty slot means that no publish is queued. If A, B and C arrive while the UI thread
        // is busy, A queues the call, B and C replace it in the slot, and the call publishes C and
        // empties the slot.
        if (swapFrame(std::move(frame)).isNull())
            tell([this](Pipeline& owner) { owner.frames.publish(swapFrame({})); });
        return GST_FLOW_OK;
    }

    QImage swapFrame(QImage frame)
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_waitingFrame, std::move(frame));
    }

    Pipeline* m_owner; // UI thread only
    gst::Ref<GstElement> m_pipeline;
    FrameFilter m_filter;

    // Guards the queue, m_working and the waiting frame, which pool, UI and streaming threads
    // share.
    std::mutex m_mutex;
    std::deque<Job> m_jobs;
    bool m_working = false;
    QImage m_waitingFrame;
};

/// The pipelines that still exist when the process shuts down, because what owns them waits for something that will
/// not come any more (a device that opens after its call has ended). They stop then, and what waits on them ends:
/// their threads must not run on into the process's exit, nor the waiting coroutines outlive it.
struct Pipeline::Running {
    std::set<Pipeline*> all;
    /// None before the first pipeline and after the shut-down, when a pipeline that goes need not be taken off.
    static inline Running* current = nullptr;

    Running() { current = this; }
    ~Running()
    {
        // One at a time, in case one going takes others with it: they take themselves off.
        while (!all.empty()) {
            Pipeline* left = *all.begin();
            all.erase(all.begin());
            left->abandon();
        }
        current = nullptr;
    }
};

Pipeline::Pipeline(Build build) : m_worker(std::make_shared<Worker>(this))
{
    static ProcessWide<Running> running;
    running.get().all.insert(this);
    enqueue([worker = m_worker.get(), build = std::move(build)](GstElement*) { worker->build(build); });
}

Pipeline::Pipeline(const QString& description) : Pipeline([description] { return gst::parse(description); }) {}

Pipeline::~Pipeline()
{
    if (Running::current)
        Running::current->all.erase(this);
    // Detached first, so news already queued finds no owner. The destructor does not wait: the
    // elements go later, on the pool.
    m_worker->detach();
    tearDown();
}

void Pipeline::abandon()
{
    tearDown();
    // Only the waits end, through the event loop: at the shut-down whoever listens may be going too.
    if (!m_failure)
        m_failure = "媒体组件已停止";
    // m_failure is set by now, so a wait that wakes throws instead of taking this for success.
    m_reached.complete();
    m_drained.complete();
}

// Goes through `enqueue`, not `post`, because `action` must also run when the build failed and
// there is no pipeline. It runs on the pool thread.
void Pipeline::tearDown(std::function<void()> action)
{
    enqueue([worker = m_worker.get(), action = std::move(action)](GstElement*) {
        worker->destroy();
        if (action)
            action();
    });
}

GstElement* Pipeline::required(GstElement* pipeline)
{
    if (!pipeline)
        throw Error("媒体组件不可用");
    return pipeline;
}

void Pipeline::enqueue(Job job)
{
    m_worker->enqueue(std::move(job));
}

void Pipeline::post(Job job)
{
    enqueue([job = std::move(job)](GstElement* pipeline) { job(required(pipeline)); });
}

void Pipeline::setState(GstState state)
{
    post([state](GstElement* pipeline) {
        // The element at fault has usually posted its own, better words by now.
        if (gst_element_set_state(pipeline, state) == GST_STATE_CHANGE_FAILURE)
            throw Error("无法启动媒体设备");
    });
}

Task<> Pipeline::reach(GstState state)
{
    m_wantedState = state;
    setState(state);
    // An earlier `reach` may have completed the old completer. Replacing it after `setState` is
    // early enough, since the state message arrives through the event loop.
    return await(m_reached = {});
}

Task<> Pipeline::drain()
{
    post([](GstElement* pipeline) { gst_element_send_event(pipeline, gst_event_new_eos()); });
    // Not renewed as in `reach`: when the stream has already ended, the wait is over at once.
    return await(m_drained);
}

Task<> Pipeline::close()
{
    const Completer<> closed;
    tearDown([closed] { closed.complete(); });
    return closed.task();
}

Task<> Pipeline::await(Completer<> event)
{
    // After a failure `reach` still puts in a fresh completer, which `fail` will not complete a
    // second time; waiting on it would last the full 45 seconds.
    if (!m_failure)
        co_await withTimeout(event.task(), longestWait);
    throwIfFailed();
}

void Pipeline::throwIfFailed() const
{
    if (m_failure)
        throw Error(*m_failure);
}

void Pipeline::showFramesOf(std::function<gst::Ref<GstElement>(GstElement*)> find, FrameFilter filter)
{
    post([worker = m_worker.get(), find = std::move(find), filter = std::move(filter)](GstElement* pipeline) {
        worker->pullFramesFrom(gst::child(find(pipeline).get(), "frames").get(), filter);
    });
}

void Pipeline::handle(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        fail(takeMessage(error));
        break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
        GstState state = GST_STATE_NULL;
        gst_message_parse_state_changed(message, nullptr, &state, nullptr);
        if (state == m_wantedState)
            m_reached.complete();
        break;
    }
    case GST_MESSAGE_EOS:
        m_drained.complete();
        ended.publish();
        break;
    default: messages.publish(message);
    }
}

void Pipeline::fail(const QString& reason)
{
    if (m_failure)
        return;
    // Only the first reason counts, as later errors tend to follow from it. It is stored before
    // the waits end, because they read it on waking.
    m_failure = reason;
    m_reached.complete();
    m_drained.complete();
    failed.publish(reason);
}

// `async=false` lets the file sink change state without a first buffer: with faststart the muxer
// passes nothing on until the stream ends.
Recording::Recording(const QString& streams, QString path)
    // The index goes to the front, so that the receiver can play the file while it downloads.
    : Pipeline("mp4mux name=mux faststart=true ! filesink name=file async=false " + streams), m_path(std::move(path))
{
    // Set as properties, so that no character of the path is read as launch syntax. For `a.mp4`
    // the muxer collects the media in `a.mp4.part`.
    post([path = m_path](GstElement* pipeline) {
        g_object_set(gst::child(pipeline, "file").get(), "location", QFile::encodeName(path).constData(), nullptr);
        g_object_set(gst::child(pipeline, "mux").get(), "faststart-file", QFile::encodeName(path + ".part").constData(),
                     nullptr);
    });
}

Recording::~Recording()
{
    // The file is removed only once the elements have stopped and closed it. The base destructor
    // queues a second teardown, which finds nothing left.
    if (!m_path.isEmpty())
        tearDown([path = m_path] { QFile::remove(path); });
}

QString Recording::soundStream(const QString& filter)
{
    // The second queue is left with its byte limit alone, so compressed sound can wait longer than
    // the default of one second while the muxer waits for another stream.
    return MediaDevices::microphone() +
           " ! queue ! audioconvert ! audioresample ! audio/x-raw,rate=44100,channels=2 ! " + filter +
           " ! voaacenc bitrate=128000 ! queue max-size-time=0 max-size-buffers=0 ! mux. ";
}

// The end of the stream makes the muxer write its index, and closing releases the file. If either
// step throws, m_path stays set and the destructor deletes the file; on success the exchange
// empties it.
Task<QString> Recording::finish()
{
    co_await drain();
    co_await close();
    co_return std::exchange(m_path, {});
}

} // namespace ondrel
