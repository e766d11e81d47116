/*
 * Makes the key pair shared with the media server and signs JSON web tokens with it.
 * fromEnvironment() supplies the pair, and signMeetingToken() turns a grant into claims, encodes
 * them and appends a keyed hash that a holder of the same secret can check.
 */
#include "devserver/meeting_token.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace ondrel::devserver {

namespace {

QByteArray base64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// `bytes` counts random bytes, not characters: 9 give 12 characters and 32 give 43.
QByteArray randomText(int bytes)
{
    QByteArray random(bytes, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return base64url(random);
}

} // namespace

MeetingKeys MeetingKeys::fromEnvironment()
{
    MeetingKeys keys{qEnvironmentVariable("ONDREL_MEETING_API_KEY"), qgetenv("ONDREL_MEETING_API_SECRET")};
    // Each half falls back by itself, and a variable set to nothing counts as unset.
    if (keys.key.isEmpty())
        keys.key = "API" + QString::fromLatin1(randomText(9));
    if (keys.secret.isEmpty())
        keys.secret = randomText(32);
    return keys;
}

QString signMeetingToken(const MeetingGrant& grant, const MeetingKeys& keys, qint64 nowMs)
{
    // Token times are whole seconds: 1999 ms becomes 1.
    const qint64 now = nowMs / 1000;
    QJsonObject video{{"room", grant.room}};
    // An admin grant leaves out the participant's rights, whatever canPublish and the like say.
    if (grant.roomAdmin) {
        video["roomAdmin"] = true;
        video["roomCreate"] = true;
    } else {
        video["roomJoin"] = true;
        video["canPublish"] = grant.canPublish;
        video["canSubscribe"] = grant.canSubscribe;
        video["canPublishData"] = grant.canPublishData;
    }
    QJsonObject claims{{"iss", keys.key}, {"nbf", now}, {"exp", now + grant.lifetime.count()}, {"video", video}};
    if (!grant.identity.isEmpty())
        claims["sub"] = grant.identity;
    if (!grant.name.isEmpty())
        claims["name"] = grant.name;
    if (!grant.metadata.isEmpty())
        claims["metadata"] = grant.metadata;
    const QByteArray signedPart = base64url(R"({"alg":"HS256","typ":"JWT"})") + '.' +
                                  base64url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    // The hash covers the encoded text, so exactly this text must go out with it.
    const QByteArray mac = QMessageAuthenticationCode::hash(signedPart, keys.secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(signedPart + '.' + base64url(mac));
}

} // namespace ondrel::devserver
