#include "core/media/webrtc_sdp.h"

#include "core/common/error.h"

#include <QRegularExpression>
#include <QUrl>

namespace ondrel::rtc {

namespace {

QString escaped(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QStringList urlsOf(const Json& server)
{
    const Json urls = server["urls"].orElse(server["url"]);
    if (urls.isText())
        return {urls.text()};
    QStringList texts;
    for (const Json& url : urls.items())
        texts.append(url.text());
    return texts;
}

/// "host:port" of a "stun:" or "turn:" address, with its query.
QString addressOf(QString rest)
{
    while (rest.startsWith('/'))
        rest.remove(0, 1);
    const qsizetype query = rest.indexOf('?');
    const QString address = query < 0 ? rest : rest.left(query);
    const bool hasPort = address.contains(QRegularExpression(R"(:\d+$)"));
    return (hasPort ? address : address + ":3478") + (query < 0 ? QString() : rest.mid(query));
}

[[noreturn]] void malformedDescription()
{
    throw Error("无效的会话描述");
}

QStringList linesOf(const QString& sdp)
{
    QStringList lines = sdp.split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

int codecPayload(const QString& line)
{
    static const QRegularExpression rtpmap(R"(^a=rtpmap:(\d+) (OPUS/48000|VP8/90000)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = rtpmap.match(line);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

IceUrls iceUrlsOf(const Json& configuration)
{
    IceUrls urls;
    for (const Json& server : configuration["iceServers"].items()) {
        for (const QString& url : urlsOf(server)) {
            if (url.startsWith("stun:") && urls.stun.isEmpty()) {
                urls.stun = "stun://" + addressOf(url.mid(5));
            } else if (url.startsWith("turn:") || url.startsWith("turns:")) {
                const qsizetype colon = url.indexOf(':');
                urls.turn.append(QString("%1://%2:%3@%4")
                                     .arg(url.left(colon), escaped(server["username"].text()),
                                          escaped(server["credential"].text()), addressOf(url.mid(colon + 1))));
            }
        }
    }
    return urls;
}

QStringList localAddresses()
{
    QStringList addresses = qEnvironmentVariable("ONDREL_ICE_ADDRESSES").split(',', Qt::SkipEmptyParts);
    for (QString& address : addresses)
        address = address.trimmed();
    return addresses;
}

Description Description::read(const Json& description)
{
    Description read{description["type"].text(), description["sdp"].text(), {}, {}};
    static const QStringList types{"offer", "answer", "pranswer", "rollback"};
    if (!types.contains(read.type) || !description["sdp"].isText())
        malformedDescription();
    if (read.type == "rollback")
        return read;
    const QStringList lines = linesOf(read.sdp);
    if (lines.value(0) != "v=0")
        malformedDescription();
    static const QRegularExpression mLine(R"(^m=(\w+) \d+(/\d+)? [\w/]+( \S+)+$)");
    for (const QString& line : lines) {
        if (line.startsWith("m=")) {
            const auto match = mLine.match(line);
            if (!match.hasMatch())
                malformedDescription();
            read.media.append({match.captured(1), {}, -1});
        } else if (line.startsWith("o=")) {
            read.sessionId = line.section(' ', 1, 1);
        } else if (read.media.isEmpty()) {
            continue;
        } else if (line.startsWith("a=mid:")) {
            read.media.last().mid = line.mid(6);
        } else if (const int payload = codecPayload(line); payload >= 0 && read.media.last().payload < 0) {
            read.media.last().payload = payload;
        }
    }
    if (read.media.isEmpty())
        malformedDescription();
    return read;
}

bool yields(const QString& ownOffer, const QString& theirOffer)
{
    // Decimal numbers of up to 20 digits.
    return ownOffer.size() != theirOffer.size() ? ownOffer.size() < theirOffer.size() : ownOffer < theirOffer;
}

QString candidateLine(const Json& candidate)
{
    QString line = candidate["candidate"].text().trimmed();
    if (line.startsWith("a="))
        line.remove(0, 2);
    // foundation, component, transport, priority, address, port, "typ", type
    static const QRegularExpression shape(R"(^candidate:\S+ \d+ \w+ \d+ \S+ \d+ typ \w+( .*)?$)");
    if (!line.isEmpty() && !shape.match(line).hasMatch())
        throw Error("无效的 ICE 候选");
    return line;
}

int mLineOf(const Json& candidate, const QList<Media>& media)
{
    if (candidateLine(candidate).isEmpty())
        return -1;
    qint64 index = candidate["sdpMLineIndex"].integer(-1);
    if (!candidate["sdpMLineIndex"].isPresent()) {
        const QString mid = candidate["sdpMid"].text();
        index =
            std::find_if(media.begin(), media.end(), [&](const Media& one) { return one.mid == mid; }) - media.begin();
    }
    if (index < 0 || index >= media.size())
        throw Error("ICE 候选的媒体行不存在");
    return int(index);
}

QString candidateType(const QString& line)
{
    const QStringList words = line.split(' ');
    const qsizetype typ = words.indexOf("typ");
    return typ >= 0 && typ + 1 < words.size() ? words[typ + 1] : "unknown";
}

} // namespace ondrel::rtc
