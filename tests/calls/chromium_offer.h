#pragma once

#include <QString>

namespace ondrel::test {

/// An offer of Chromium 156 with its fake camera and microphone: many codecs, header extensions, rtx, red. Its lines
/// end in "\r\n", as on the wire.
inline QString chromiumOffer()
{
    // What both sections share: the transport, and a sending track's attributes.
    const QString transport = R"(c=IN IP4 0.0.0.0
a=rtcp:9 IN IP4 0.0.0.0
a=ice-ufrag:axDJ
a=ice-pwd:pk45ruOJ945JfcIvuwCFne5f
a=ice-options:trickle
a=fingerprint:sha-256 24:29:96:9A:F1:5C:7E:34:82:43:90:8B:80:E1:DF:5F:79:90:16:16:AC:D5:DE:BD:2D:11:1A:D6:5A:C5:C5:21
a=setup:actpass
)";
    const auto track = [](const char* id) {
        return QString("a=sendrecv\n"
                       "a=msid:6b34e93d-7b00-4405-8e2b-692f4d85b991 %1\n"
                       "a=rtcp-mux\n"
                       "a=rtcp-rsize\n"
                       "a=rtcp-xr:rcvr-rtt=all\n")
            .arg(id);
    };
    // A video codec with the feedback that Chromium offers for each, and its retransmission.
    const auto codec = [](int type, const char* name, const QString& format, int rtx) {
        QString lines = QString("a=rtpmap:%1 %2/90000\n").arg(type).arg(name);
        for (const char* feedback : {"goog-remb", "transport-cc", "ccm fir", "nack", "nack pli"})
            lines += QString("a=rtcp-fb:%1 %2\n").arg(type).arg(feedback);
        if (!format.isEmpty())
            lines += QString("a=fmtp:%1 %2\n").arg(type).arg(format);
        return lines + QString("a=rtpmap:%1 rtx/90000\na=fmtp:%1 apt=%2\n").arg(rtx).arg(type);
    };
    const auto h264 = [&](int type, int mode, const char* profile, int rtx) {
        const auto format = QString("level-asymmetry-allowed=1;packetization-mode=%1;profile-level-id=%2");
        return codec(type, "H264", format.arg(mode).arg(profile), rtx);
    };
    const QString audio = QString(R"(m=audio 9 UDP/TLS/RTP/SAVPF 111 63 9 0 8 13 110 126
)") + transport + R"(a=mid:0
a=extmap:1 urn:ietf:params:rtp-hdrext:ssrc-audio-level
a=extmap:2 http://www.webrtc.org/experiments/rtp-hdrext/abs-send-time
a=extmap:3 http://www.ietf.org/id/draft-holmer-rmcat-transport-wide-cc-extensions-01
a=extmap:4 urn:ietf:params:rtp-hdrext:sdes:mid
)" + track("6e8e1dfa-2564-4509-a6bd-dfce97d7ddaa") +
                          R"(a=rtpmap:111 opus/48000/2
a=rtcp-fb:111 transport-cc
a=fmtp:111 minptime=10;useinbandfec=1
a=rtpmap:63 red/48000/2
a=fmtp:63 111/111
a=rtpmap:9 G722/8000
a=rtpmap:0 PCMU/8000
a=rtpmap:8 PCMA/8000
a=rtpmap:13 CN/8000
a=rtpmap:110 telephone-event/48000
a=rtpmap:126 telephone-event/8000
a=ssrc:1364589407 cname:0+Jqo8C2H/l9BpdJ
a=ssrc:1364589407 msid:6b34e93d-7b00-4405-8e2b-692f4d85b991 6e8e1dfa-2564-4509-a6bd-dfce97d7ddaa
)";
    const QString video =
        QString(
            R"(m=video 9 UDP/TLS/RTP/SAVPF 96 97 102 103 104 107 108 109 114 115 116 117 39 40 45 46 98 99 100 101 118 119 120
)") + transport +
        R"(a=mid:1
a=extmap:14 urn:ietf:params:rtp-hdrext:toffset
a=extmap:2 http://www.webrtc.org/experiments/rtp-hdrext/abs-send-time
a=extmap:13 urn:3gpp:video-orientation
a=extmap:3 http://www.ietf.org/id/draft-holmer-rmcat-transport-wide-cc-extensions-01
a=extmap:5 http://www.webrtc.org/experiments/rtp-hdrext/playout-delay
a=extmap:6 http://www.webrtc.org/experiments/rtp-hdrext/video-content-type
a=extmap:7 http://www.webrtc.org/experiments/rtp-hdrext/video-timing
a=extmap:8 http://www.webrtc.org/experiments/rtp-hdrext/color-space
a=extmap:4 urn:ietf:params:rtp-hdrext:sdes:mid
a=extmap:10 urn:ietf:params:rtp-hdrext:sdes:rtp-stream-id
a=extmap:11 urn:ietf:params:rtp-hdrext:sdes:repaired-rtp-stream-id
)" + track("3f605805-8b17-4c82-94be-4e587cce7c1a") +
        codec(96, "VP8", {}, 97) + h264(102, 1, "42001f", 103) + h264(104, 0, "42001f", 107) +
        h264(108, 1, "42e01f", 109) + h264(114, 0, "42e01f", 115) + h264(116, 1, "4d001f", 117) +
        h264(39, 0, "4d001f", 40) + codec(45, "AV1", "level-idx=5;profile=0;tier=0", 46) +
        codec(98, "VP9", "profile-id=0", 99) + codec(100, "VP9", "profile-id=2", 101) +
        R"(a=rtpmap:118 red/90000
a=rtpmap:119 rtx/90000
a=fmtp:119 apt=118
a=rtpmap:120 ulpfec/90000
a=ssrc-group:FID 780850495 3332108116
a=ssrc:780850495 cname:0+Jqo8C2H/l9BpdJ
a=ssrc:780850495 msid:6b34e93d-7b00-4405-8e2b-692f4d85b991 3f605805-8b17-4c82-94be-4e587cce7c1a
a=ssrc:3332108116 cname:0+Jqo8C2H/l9BpdJ
a=ssrc:3332108116 msid:6b34e93d-7b00-4405-8e2b-692f4d85b991 3f605805-8b17-4c82-94be-4e587cce7c1a
)";
    const QString session = R"(v=0
o=- 3540980735117535832 2 IN IP4 127.0.0.1
s=-
t=0 0
a=group:BUNDLE 0 1
a=extmap-allow-mixed
a=msid-semantic: WMS 6b34e93d-7b00-4405-8e2b-692f4d85b991
)";
    return QString(session + audio + video).replace("\n", "\r\n");
}

} // namespace ondrel::test
