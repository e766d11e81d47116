#pragma once

// Private to the module: a connected room and the streams of its tracks.

#include "client.h"

#include <QSet>

#include <vector>

namespace ondrel::livekit {

struct RemoteEntry {
    Participant info;
    ffi::Handle handle;
    /// By publication sid, which is also the sid of its track.
    std::map<QString, ffi::Handle> publications;
    std::map<QString, ffi::Handle> tracks;
};

/// What a connect hands over, in handles that are dropped unless a room takes them.
struct ConnectedRoom {
    explicit ConnectedRoom(const ffi::proto::ConnectCallback::Result& result);

    ffi::Handle room;
    QString name;
    ffi::Handle local;
    Participant localInfo;
    std::vector<RemoteEntry> remotes;
};

class VideoFramesImpl;

class RoomImpl : public Room {
public:
    RoomImpl(ConnectedRoom state, QObject* owner);
    ~RoomImpl() override;

    quint64 handle() const { return m_state.room.id(); }
    /// Lets the library tell the room's events, which it holds until then.
    void start();
    /// Leaves and lets go of every handle, as the library is disposed of; the owner still ends the object.
    void end();
    void take(const ffi::proto::RoomEvent& event);
    /// For the events of a room that has gone.
    static void dropHandlesOf(const ffi::proto::RoomEvent& event);

    QString name() const override { return m_state.name; }
    Participant localParticipant() const override { return m_state.localInfo; }
    QList<Participant> remoteParticipants() const override;
    ConnectionState connectionState() const override { return m_connectionState; }
    Task<> disconnect() override;
    Task<> publishData(QByteArray data, QStringList identities, QString topic) override;
    Task<QString> publishTrack(LocalTrack* track, PublishOptions options) override;
    Task<> unpublishTrack(QString sid) override;
    void setPublicationEnabled(const QString& sid, bool enabled) override;
    void setTrackEnabled(const QString& sid, bool enabled) override;
    VideoFrames* watchVideo(QObject* owner, const QString& sid, QSize size) override;
    RemoteAudio* playAudio(QObject* owner, const QString& sid) override;

private:
    RemoteEntry* remote(const QString& identity);
    /// The participant, local or remote.
    Participant* participant(const QString& identity);
    const ffi::Handle* remoteTrack(const QString& sid) const;
    /// Fills in the event from what the room knows and tells it. False when it must wait for a publish's answer.
    bool apply(const ffi::proto::RoomEvent& event, RoomEvent& told);
    void leave();
    /// Unpublishes without waiting for the answer.
    void unpublish(const QString& sid);
    ffi::proto::FfiRequest unpublishing(const QString& sid) const;
    const ffi::Handle* remotePublication(const QString& sid) const;
    /// Receives a remote video only while it is watched and wanted, at the largest size that it is watched at.
    void settle(const QString& sid);
    struct Received;
    void tellReceived(const ffi::Handle& publication, const Received& received, bool enabled, bool size);
    /// Tells the library once more what the videos changed lately are to be.
    void confirmReceived();

    ConnectedRoom m_state;
    std::map<QString, ffi::Handle> m_localPublications;
    /// Local publications that the room told of before the publish answered.
    QStringList m_publishedEarly;
    /// Remote videos by sid: who watches them, and whether the owner wants them at all (not in the background).
    std::map<QString, QList<QPointer<VideoFramesImpl>>> m_watchers;
    std::map<QString, bool> m_wanted;
    /// What the library was last told of each remote video.
    struct Received {
        bool enabled = true;
        QSize size;
    };
    std::map<QString, Received> m_received;
    QSet<QString> m_unconfirmed;
    Timer m_confirm{[this] { confirmReceived(); }};
    ConnectionState m_connectionState = ConnectionState::Connected;
    bool m_left = false;
};

/// Frames of a video stream; `ffi::Handle` is the stream's.
VideoFrames* watchStream(QObject* owner, ffi::Handle stream, QSize size);

} // namespace ondrel::livekit
