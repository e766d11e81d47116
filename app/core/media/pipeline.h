#pragma once

// Private to core/media: only its .cpp files include this.

#include "core/common/state.h"
#include "core/common/task.h"
#include "core/media/gst_api.h"

#include <QImage>

namespace ondrel {

namespace gst {

/// Loads GStreamer the first time, which can take seconds: never call it on the UI thread.
void initialise();

struct Unref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};

template <class T>
using Ref = std::unique_ptr<T, Unref>;

template <class T>
Ref<T> own(T* object)
{
    return Ref<T>(object);
}

/// Frees `text`.
QString takeText(gchar* text);

/// Builds the elements of a launch description; a fragment becomes a bin with their open pads. Throws `Error`.
Ref<GstElement> parse(const QString& description);
Ref<GstElement> parseFragment(const QString& description);

Ref<GstElement> child(GstElement* bin, const char* name);

using SampleHandler = std::function<void(GstSample* sample)>;
/// Hands each sample of the appsink `name` in `pipeline` to `handle`, on the streaming thread, for as long as the sink
/// lives.
void handleSamples(GstElement* pipeline, const char* name, SampleHandler handle);
/// The same with a copy of each sample's bytes.
void handleBytes(GstElement* pipeline, const char* name, std::function<void(const QByteArray& bytes)> handle);

/// The end of a description that turns any video into upright pictures for `Pipeline::showFramesOf`.
inline constexpr auto frameSink = "videoconvert ! videoflip video-direction=auto ! videoscale ! "
                                  "video/x-raw,format=BGRx,pixel-aspect-ratio=1/1 ! "
                                  "appsink name=frames max-buffers=1 drop=true enable-last-sample=false";

} // namespace gst

/// A GStreamer pipeline as the UI thread sees it. Every call into GStreamer, from building it to tearing it down, is
/// a job on the thread pool, run in the order given; what the pipeline reports arrives through the event loop.
class Pipeline : public QObject {
public:
    using Build = std::function<gst::Ref<GstElement>()>;
    using Job = std::function<void(GstElement* pipeline)>;
    /// Runs on the streaming thread, for every frame.
    using FrameFilter = std::function<QImage(const QImage&)>;

    explicit Pipeline(Build build);
    explicit Pipeline(const QString& description);
    ~Pipeline() override;

    /// Jobs capture by value. An `Error` that one throws is the pipeline's failure.
    void post(Job job);

    /// What `query` returns. Fails if the pipeline could not be built.
    template <class Query>
    auto ask(Query query)
    {
        const Completer<std::invoke_result_t<Query, GstElement*>> answer;
        enqueue(
            [answer, query](GstElement* pipeline) { answer.completeWith([&] { return query(required(pipeline)); }); });
        return answer.task();
    }

    void setState(GstState state);
    /// Sets the state and waits until it is reached; fails with the pipeline's failure.
    Task<> reach(GstState state);
    /// Ends the streams and waits until the sinks have had everything.
    Task<> drain();
    /// Stops the pipeline and waits until its devices and files are released.
    Task<> close();
    void throwIfFailed() const;

    /// Publishes on `frames` what the `gst::frameSink` inside the element that `find` gives receives. While the UI
    /// thread is busy only the newest frame waits.
    void showFramesOf(std::function<gst::Ref<GstElement>(GstElement* pipeline)> find, FrameFilter filter = {});

    Stream<QImage> frames;
    Stream<> ended;
    /// Published once, for the first error.
    Stream<QString> failed;
    /// Buffering, duration and element messages.
    Stream<GstMessage*> messages;

protected:
    /// Runs `action` once the pipeline has stopped for good.
    void tearDown(std::function<void()> action = {});

private:
    class Worker;
    struct Running;

    static GstElement* required(GstElement* pipeline);
    void enqueue(Job job);
    void handle(GstMessage* message);
    void fail(const QString& reason);
    void abandon();
    Task<> await(Completer<> event);

    std::shared_ptr<Worker> m_worker;
    std::optional<QString> m_failure;
    GstState m_wantedState = GST_STATE_VOID_PENDING;
    Completer<> m_reached;
    Completer<> m_drained;
};

/// A pipeline that writes an MP4 file. The file is deleted unless `finish` has handed it over.
class Recording : public Pipeline {
public:
    /// `streams` are chains of elements that each end in "mux.".
    Recording(const QString& streams, QString path);
    ~Recording() override;

    /// The microphone as AAC-LC, with `filter` on its raw samples.
    static QString soundStream(const QString& filter = "identity");

    /// Completes the file and gives its path.
    Task<QString> finish();

private:
    QString m_path;
};

} // namespace ondrel
