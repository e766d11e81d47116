#pragma once

// Private to core/media: one peer connection's pipeline, as its UI-thread half and the sending chains.

#include "core/common/owned.h"
#include "core/media/pipeline.h"
#include "core/media/webrtc.h"
#include "core/media/webrtc_receiver.h"
#include "core/media/webrtc_sdp.h"

#include <QCoreApplication>

namespace ondrel {

namespace rtc {

class Feed;

/// Off the UI thread: adds the chain that sends `kind` ("audio" or "video"), linked to a new sink of webrtcbin.
void addSender(GstElement* pipeline, GstElement* webrtc, const QString& kind);

/// Off the UI thread, before the first offer is set: webrtcbin pairs an offered m-line with a transceiver of ours only
/// when their codecs meet, else it answers with the offer's first codec. So each sender takes the payload type that the
/// offer gives Opus or VP8, and a kind that we do not send is received through a transceiver of its own.
void meetOffer(GstElement* pipeline, const QList<Media>& media);

/// Off the UI thread: `feed` hands its media to the senders from now on.
void feed(GstElement* pipeline, Feed& feed, const void* connection);

} // namespace rtc

/// The UI thread's half of a connection: its pipeline around one webrtcbin, its descriptions and the candidates that
/// wait for the remote one.
class RtcPeerConnection::Session {
public:
    /// What reaches the UI thread from GStreamer's threads; it forgets its session when that ends.
    class Relay : public std::enable_shared_from_this<Relay> {
    public:
        explicit Relay(Session* session) : m_session(session) {}
        void detach() { m_session = nullptr; }
        /// UI thread only: null once the session has gone or been rebuilt.
        Session* session() const { return m_session; }

        void tell(std::function<void(Session&)> news)
        {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self = shared_from_this(), news = std::move(news)] {
                    if (self->m_session)
                        news(*self->m_session);
                },
                Qt::QueuedConnection);
        }

        /// For a signal handler's data, freed with the element.
        gpointer keep() { return new std::shared_ptr<Relay>(shared_from_this()); }
        static void release(gpointer kept, GClosure*) { delete static_cast<std::shared_ptr<Relay>*>(kept); }
        static Relay& of(gpointer kept) { return **static_cast<std::shared_ptr<Relay>*>(kept); }

    private:
        Session* m_session; // UI thread only
    };

    Session(RtcPeerConnection& owner, const Json& configuration);
    ~Session();

    /// A new webrtcbin in a new pipeline, with the senders that the connection has.
    void build();
    /// Drops the webrtcbin and its offer for a new one: webrtcbin cannot roll an offer back.
    void rebuild();
    void addSenders();
    /// Lets the ICE agent release what it holds before the pipeline stops.
    void retirePipeline();

    static void connectHandlers(GstElement* webrtc, const std::shared_ptr<Relay>& relay);
    /// Off the UI thread: a data channel that the other side has opened (webrtc_data.cpp).
    static void adoptDataChannel(GstWebRTCDataChannel* channel, const std::shared_ptr<Relay>& relay);
    /// This side's description with the candidates gathered so far, or null.
    Task<Json> currentLocalDescription();
    Task<Json> describe(const char* signal, const char* field);
    Task<> apply(const char* signal, const rtc::Description& description);
    void addCandidateNow(int mLine, const QString& line);
    /// Media flow into webrtcbin only once this side's description is set: before, the caps of a running sender
    /// would bind the answer to our payload types instead of the offer's.
    void startSending();
    /// The other side's sound, once it arrives, to a speaker of its own.
    void playSound();
    void throwIfUnusable() const;

    RtcPeerConnection& owner;
    const rtc::IceUrls urls;
    const QStringList addresses;
    std::shared_ptr<Relay> relay;
    std::shared_ptr<rtc::RemoteStream> remote = rtc::RemoteStream::make();
    Owned<Pipeline> pipeline;
    Owned<PcmPlayback> speaker;
    std::shared_ptr<rtc::Feed> feed;
    bool sendsAudio = false;
    bool sendsVideo = false;
    /// The session id of this side's offer while it waits for its answer.
    QString pendingOffer;
    QList<rtc::Media> localMedia;
    QList<rtc::Media> remoteMedia;
    /// The data channels that the other side has opened.
    QList<std::shared_ptr<RtcDataChannel>> channels;
    bool hasRemote = false;
    bool sending = false;
    bool closed = false;

    struct Held {
        Json candidate;
        Completer<> added;
    };
    QList<Held> held;
};

} // namespace ondrel
