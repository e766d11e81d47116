/*
 * Wraps the sources and tracks that the library holds for this process, each object owning its
 * handle for as long as it lives. Pictures and samples go in through `push`, which does nothing
 * once the handle is no longer live. A track is created over the id of a source, and the ids read
 * through `handle()` are what other requests name.
 */
#pragma once

// Private to the module: local sources and tracks.

#include "client.h"

namespace ondrel::livekit {

class VideoSourceImpl : public VideoSource {
public:
    VideoSourceImpl(QSize size, bool isScreencast, QObject* owner);
    void push(const QImage& picture) override;
    quint64 handle() const { return m_handle.id(); }

private:
    ffi::Handle m_handle;
};

class AudioSourceImpl : public AudioSource {
public:
    AudioSourceImpl(int sampleRate, int channels, QObject* owner);
    ~AudioSourceImpl() override;
    int sampleRate() const override { return m_sampleRate; }
    int channels() const override { return m_channels; }
    void push(const QByteArray& samples) override;
    quint64 handle() const { return m_handle.id(); }

    /// The library is done with the samples of one `push`; on its threads.
    static void captured(quint64 asyncId);

private:
    ffi::Handle m_handle;
    int m_sampleRate;
    int m_channels;
};

class LocalTrackImpl : public LocalTrack {
public:
    LocalTrackImpl(const QString& name, quint64 source, TrackKind kind, QObject* owner);
    TrackKind kind() const override { return m_kind; }
    QString sid() const override { return m_sid; }
    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }
    quint64 handle() const { return m_handle.id(); }
    // Publishing replaces the sid from the track's creation with that of its publication.
    void setSid(const QString& sid) { m_sid = sid; }

private:
    ffi::Handle m_handle;
    TrackKind m_kind;
    QString m_sid;
    bool m_muted = false;
};

} // namespace ondrel::livekit
