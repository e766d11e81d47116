/*
 * Plays one party of a private or group call with real WebRTC media: it signals by HTTP requests
 * to the devserver and hears the others through a web socket. `receive` keeps the frames and hands
 * signals of the current call to `react` or `reactInGroup`, which start the offers and answers as
 * coroutines under `run`. These share one capture of the devices and one connection for each other
 * user, kept in `m_links`. Since a call can end while any of them is suspended, they look links up
 * again after waiting. `endMedia` takes all of it down and leaves the party ready for another
 * call.
 */
#include "support/call_party.h"

#include "core/common/error.h"
#include "core/common/owned.h"
#include "core/media/webrtc.h"
#include "core/network/socket_command.h"
#include "services/calls/ice_servers.h"
#include "support/test.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>

namespace ondrel::test {

namespace {

constexpr auto heartbeatInterval = 15s;

// A group asks for at least 480x480 at 25 frames, a private call for 640x480 at 30. Audio is
// always asked for; a voice call gets a plain false in place of the video object.
Json constraints(bool video, bool forGroup)
{
    const QJsonObject size{
        {"minWidth", forGroup ? 480 : 640}, {"minHeight", 480}, {"minFrameRate", forGroup ? 25 : 30}};
    return QJsonObject{
        {"audio", true},
        {"video", video ? QJsonValue(QJsonObject{{"facingMode", "user"}, {"mandatory", size}}) : QJsonValue(false)}};
}

Path privatePath(const QString& step, qint64 peer)
{
    return Path("/webrtc/private").segment(step).with("uid", peer);
}

Path groupPath(const QString& step, qint64 groupId)
{
    return Path("/webrtc/group").segment(step).with("groupId", groupId);
}

} // namespace

// The values are GStreamer elements that need no hardware: two cameras told apart by their
// pattern, a sine tone, and a sink that discards sound at the pace of the clock. The loopback
// address keeps the media on this machine.
void useTestMediaDevices()
{
    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true pattern=smpte|videotestsrc is-live=true pattern=red");
    qputenv("ONDREL_MICROPHONE", "audiotestsrc is-live=true wave=sine");
    qputenv("ONDREL_SPEAKER", "fakesink sync=true");
    qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
}

CallParty::CallParty(devserver::Server& server, UserId user)
    : m_server(server),
      m_user(user),
      m_token(server.accounts().issueTokens(user).accessToken),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_socket(std::make_unique<QWebSocket>())
{
    // Both listeners are in place before the socket opens, so neither the connection nor the first
    // frame can be missed.
    QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &CallParty::receive);
    QObject::connect(m_socket.get(), &QWebSocket::connected, this, [this] {
        m_socket->sendTextMessage(
            Json(socketFrame(SocketCommand::Login, QJsonObject{{"accessToken", m_token}})).encode());
    });
    m_socket->open(QUrl(server.sockets().url()));
    // Blocks until the login is confirmed, so a test may place a call right after construction. A
    // failed login is recorded as a test failure, but the object is still made.
    if (!eventually([this] { return m_loggedIn; }))
        ADD_FAILURE() << "the socket of party " << user << " did not log in";
}

CallParty::~CallParty()
{
    endLife(this);
    // Comes before the abort, whose signals would otherwise reach a party that is being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

// Looks through all frames kept since the login, in order of arrival, so signals of earlier calls
// are found too.
QList<CallSignal> CallParty::signalsOf(qint64 type) const
{
    QList<CallSignal> found;
    for (const Json& frame : m_frames) {
        const auto signal = CallSignal::privateOf(frame) ? CallSignal::privateOf(frame) : CallSignal::groupOf(frame);
        if (signal && signal->type == type)
            found.append(*signal);
    }
    return found;
}

// The arguments are taken by value because the coroutine outlives the caller's expressions
// whenever its task is not awaited.
Task<Json> CallParty::send(QByteArray method, Path path, Json body)
{
    QNetworkRequest request(QUrl(m_server.apiUrl() + path.toString()));
    request.setRawHeader("accesstoken", m_token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const std::unique_ptr<QNetworkReply> reply(
        m_network->sendCustomRequest(request, method, body.isPresent() ? body.toUtf8() : QByteArray()));
    const Completer<> answered;
    QObject::connect(reply.get(), &QNetworkReply::finished, reply.get(), [answered] { answered.complete(); });
    // A timeout does not throw here. What has arrived by then is read, and an empty body has no
    // code of 200, so silence counts as a refusal.
    co_await succeeds(withTimeout(answered.task(), 20s));
    const Json envelope = Json::parse(reply->readAll());
    // A refusal without a readable body is noted by its path, so that it can still be told which
    // request it was.
    if (envelope["code"].integer() != 200)
        m_refusals.append(envelope.isPresent() ? envelope : Json(QJsonObject{{"path", path.path()}}));
    co_return envelope;
}

Json CallParty::request(const QByteArray& method, const Path& path, const Json& body)
{
    return await(send(method, path, body));
}

// The timer reads the path at each beat, so another call to this one moves the heartbeats to the
// new path.
void CallParty::beat(const Path& path)
{
    m_heartbeat = path;
    m_beatTimer.every(scaled(heartbeatInterval));
}

void CallParty::stopHeartbeats()
{
    m_beatTimer.stop();
}

void CallParty::receive(const QString& text)
{
    const Json frame = Json::parse(text);
    // A refused login leaves the flag false, and the constructor then reports it after its wait.
    if (commandOf(frame) == SocketCommand::Login)
        m_loggedIn = frame["code"].integer() == 200;
    if (commandOf(frame) == SocketCommand::Login || commandOf(frame) == SocketCommand::Heartbeat)
        return;
    // Kept before the sender is looked at: an invitation comes while no peer is set yet, and
    // `accept` finds it here afterwards.
    m_frames.append(frame);
    // Signals from anyone but the current peer are kept but not acted upon. In a group the party's
    // own signals are skipped as well, or it would try to connect to itself.
    if (const auto signal = CallSignal::privateOf(frame); signal && signal->senderId == QString::number(m_peer))
        react(*signal);
    else if (const auto inGroup = CallSignal::groupOf(frame); inGroup && m_group &&
                                                              inGroup->groupId() == QString::number(m_group) &&
                                                              inGroup->senderId != QString::number(m_user))
        reactInGroup(*inGroup);
}

void CallParty::sendHeartbeat()
{
    // Counts the beats sent, whether or not they are answered.
    ++m_beats;
    send("POST", *m_heartbeat);
}

void CallParty::call(UserId peer, const QString& mode)
{
    // Set before the request goes out, because `receive` compares senders with the peer and the
    // mode decides which media are opened.
    m_peer = peer;
    m_mode = mode;
    post(privatePath("setup", peer).with("mode", mode));
    beat(privatePath("heartbeat", peer));
}

void CallParty::accept()
{
    // Goes from the newest frame back and stops at the first invitation. With a 101 from user 2
    // and then a 100 from user 3, the peer is 3 and the mode "voice". A peer that is already set
    // is kept, with its mode.
    for (qsizetype i = m_frames.size() - 1; i >= 0 && !m_peer; --i)
        if (const auto signal = CallSignal::privateOf(m_frames[i]);
            signal && (signal->type == 100 || signal->type == 101)) {
            m_peer = signal->senderId.toLongLong();
            m_mode = signal->type == 100 ? "voice" : "video";
        }
    if (!m_peer)
        ADD_FAILURE() << "party " << m_user << " has no invitation to accept";
    run(acceptCall());
}

Task<> CallParty::acceptCall()
{
    // Opening comes before accepting, since `react` ignores an offer as long as no capture has
    // been started. The heartbeats wait until the acceptance has been answered.
    co_await openMedia(m_mode == "video", false);
    co_await send("POST", privatePath("accept", m_peer));
    beat(privatePath("heartbeat", m_peer));
}

void CallParty::reject()
{
    post(privatePath("reject", m_peer));
}

void CallParty::cancel()
{
    // Stopped first, so that no beat for this call follows its end.
    stopHeartbeats();
    post(privatePath("cancel", m_peer));
    endMedia();
}

void CallParty::hangUp()
{
    stopHeartbeats();
    post(privatePath("handup", m_peer));
    endMedia();
}

void CallParty::hostGroup(qint64 groupId)
{
    m_group = groupId;
    // The host counts as in the call at once and sends no join; only the media and the heartbeats
    // are started here.
    m_inGroupCall = true;
    run(openMedia(true, true));
    beat(groupPath("heartbeat", groupId));
}

void CallParty::joinGroup(qint64 groupId)
{
    m_group = groupId;
    run(joinCall());
}

Task<> CallParty::joinCall()
{
    co_await openMedia(true, true);
    // Set before the join is sent: the others' signals can arrive ahead of its reply, and
    // `reactInGroup` drops everything until this is true.
    m_inGroupCall = true;
    co_await send("POST", groupPath("join", m_group));
    beat(groupPath("heartbeat", m_group));
}

void CallParty::quitGroup()
{
    stopHeartbeats();
    // Cleared before the links go, or a late signal from the group would build a new one.
    m_inGroupCall = false;
    post(groupPath("quit", m_group));
    endMedia();
}

void CallParty::sendDevices(bool isCamera, bool isMicroPhone)
{
    // Without a capture only the message is sent, and no track is switched.
    if (m_local) {
        m_local->setVideoEnabled(isCamera);
        m_local->setAudioEnabled(isMicroPhone);
    }
    post("/webrtc/group/device",
         QJsonObject{
             {"groupId", m_group}, {"isCamera", isCamera}, {"isMicroPhone", isMicroPhone}, {"isShareScreen", false}});
}

QList<CallParty::UserId> CallParty::connectedTo() const
{
    QList<UserId> connected;
    for (const auto& [other, link] : m_links)
        if (link.state == "connected")
            connected.append(other);
    return connected;
}

// Without `from` this asks about the peer of the private call. It gives 0 for an unknown user and
// until a remote stream has arrived.
int CallParty::framesDecoded(UserId from) const
{
    const Link* link = linkOf(from ? from : m_peer);
    return link && link->remote ? link->remote->framesDecoded() : 0;
}

double CallParty::audioEnergy(UserId from) const
{
    const Link* link = linkOf(from ? from : m_peer);
    return link && link->remote ? link->remote->audioEnergy() : 0;
}

// A 102 makes this party offer, a 107 carries an offer to answer, a 108 the answer to its own
// offer, and a 109 a candidate. The types 103 to 106 end the call here. Content that cannot be
// read as a description or candidate is passed over.
void CallParty::react(const CallSignal& signal)
{
    const UserId from = m_peer;
    switch (signal.type) {
    case 102: run(offer(from)); break;
    case 107:
        // Only a party that has accepted answers.
        if (m_opening)
            if (const auto description = sdpOf(signal.content()))
                run(answer(from, *description));
        break;
    case 108:
        // An answer counts only where a connection exists, as there must have been an offer from
        // here.
        if (const auto description = sdpOf(signal.content()); description && linkOf(from) && linkOf(from)->connection)
            run(takeAnswer(linkOf(from)->connection, from, *description));
        break;
    case 109:
        if (const auto candidate = candidateOf(signal.content()))
            holdCandidate(from, *candidate);
        break;
    case 103:
    case 104:
    case 105:
    case 106:
        stopHeartbeats();
        endMedia();
        break;
    default: break;
    }
}

// The same exchange as in a private call, one link for each sender: 207 asks for an offer, 208
// brings one, 209 an answer and 210 a candidate. On 202 or 205 only the sender's link goes, and
// the others carry on.
void CallParty::reactInGroup(const CallSignal& signal)
{
    const UserId from = signal.senderId.toLongLong();
    if (!m_inGroupCall)
        return;
    switch (signal.type) {
    case 207: run(offer(from)); break;
    case 208:
        if (const auto description = sdpOf(signal.content()))
            run(answer(from, *description));
        break;
    case 209:
        if (const auto description = sdpOf(signal.content()); description && linkOf(from) && linkOf(from)->connection)
            run(takeAnswer(linkOf(from)->connection, from, *description));
        break;
    case 210:
        if (const auto candidate = candidateOf(signal.content()))
            holdCandidate(from, *candidate);
        break;
    case 202:
    case 205: drop(from); break;
    default: break;
    }
}

Task<> CallParty::openMedia(bool video, bool forGroup)
{
    // The first caller starts the capture and later ones wait for the same task, so several offers
    // at once open the devices once. Its constraints hold until `endMedia` resets the task.
    if (!m_opening)
        m_opening = capture(constraints(video, forGroup));
    co_await *m_opening;
}

Task<> CallParty::capture(Json constraints)
{
    m_local = co_await LocalMediaStream::getUserMedia(constraints);
}

Task<RtcPeerConnection*> CallParty::connect(UserId to)
{
    Link& link = m_links[to];
    if (link.connection)
        co_return link.connection;
    // Two signals from one user in quick succession find the same task here and end up with the
    // same connection.
    if (!link.connecting)
        link.connecting = makeConnection(to);
    // A copy, because `drop` may erase the link while this waits, and the reference to it would
    // then dangle.
    const Task<RtcPeerConnection*> pending = *link.connecting;
    co_return co_await pending;
}

Task<RtcPeerConnection*> CallParty::makeConnection(UserId to)
{
    // The capture comes first, as its stream is added to the connection below.
    co_await openMedia(m_mode != "voice", m_group != 0);
    // Fetched for the first connection and reused for the later ones of this party.
    if (!m_configuration) {
        const Json reply = co_await send("GET", "/webrtc/config/iceServers");
        m_configuration = IceServers::configuration(IceServers::normalise(IceServers::readReply(reply["data"])));
    }
    Owned<RtcPeerConnection> made = co_await RtcPeerConnection::create(*m_configuration);
    const auto link = m_links.find(to);
    // The call may have ended during any of the waits above. Throwing lets `made` destroy the
    // unused connection, and `run` notes the message among the failures.
    if (link == m_links.end() || !m_local)
        throw Error("the call ended while its connection was made");
    RtcPeerConnection* connection = made.release();
    // From here the party owns the connection as its parent; the link holds a plain pointer that
    // `drop` passes on for closing.
    connection->setParent(this);
    link->second.connection = connection;
    connection->addStream(m_local);
    connection->iceCandidate.listen(connection, [this, to](const Json& candidate) { sendCandidate(to, candidate); });
    // The listeners look the link up by user each time, since the connection can still report
    // after its link has been erased.
    connection->track.listen(connection, [this, to](const QString&, const std::shared_ptr<MediaStream>& stream) {
        if (const auto found = m_links.find(to); found != m_links.end())
            found->second.remote = stream;
    });
    connection->connectionState.listen(connection, [this, to](const QString& state) {
        if (const auto found = m_links.find(to); found != m_links.end())
            found->second.state = state;
    });
    co_return connection;
}

// Candidates can turn up as soon as the local description is set. They are held until the offer
// has been posted, so the other side does not get them ahead of it.
Task<> CallParty::offer(UserId to)
{
    RtcPeerConnection* connection = co_await connect(to);
    const Json description = co_await connection->createOffer();
    co_await connection->setLocalDescription(description);
    co_await postSignal(to, "offer", description);
    letCandidatesGo(to);
}

Task<> CallParty::answer(UserId from, Json description)
{
    RtcPeerConnection* connection = co_await connect(from);
    co_await connection->setRemoteDescription(description);
    // Marks that candidates may now be added directly; those that came earlier are added next, in
    // their order of arrival.
    m_links[from].hasRemoteDescription = true;
    co_await addHeldCandidates(connection, from);
    const Json reply = co_await connection->createAnswer();
    co_await connection->setLocalDescription(reply);
    co_await postSignal(from, "answer", reply);
    letCandidatesGo(from);
}

Task<> CallParty::takeAnswer(RtcPeerConnection* connection, UserId from, Json description)
{
    co_await connection->setRemoteDescription(description);
    m_links[from].hasRemoteDescription = true;
    co_await addHeldCandidates(connection, from);
}

// A candidate may overtake the description it belongs to, or come before there is a connection. It
// is always queued, with a new link if need be, and added only once both are there.
void CallParty::holdCandidate(UserId from, const Json& candidate)
{
    Link& link = m_links[from];
    link.heldCandidates.append(candidate);
    if (link.connection && link.hasRemoteDescription)
        run(addHeldCandidates(link.connection, from));
}

Task<> CallParty::addHeldCandidates(RtcPeerConnection* connection, UserId from)
{
    // The link is looked up anew after each wait, as it may be gone by then. Each candidate leaves
    // the queue before the wait, so two runs at once cannot add the same one twice.
    for (auto link = m_links.find(from); link != m_links.end() && !link->second.heldCandidates.isEmpty();
         link = m_links.find(from)) {
        const Json candidate = link->second.heldCandidates.takeFirst();
        co_await connection->addCandidate(candidate);
    }
}

void CallParty::sendCandidate(UserId to, const Json& candidate)
{
    Link& link = m_links[to];
    if (link.mayTrickle)
        run(postSignal(to, "candidate", candidate));
    else
        link.unsentCandidates.append(candidate);
}

void CallParty::letCandidatesGo(UserId to)
{
    Link& link = m_links[to];
    // From now on new candidates are sent directly; the loop sends those that had gathered, taken
    // out of the link so that none goes twice.
    link.mayTrickle = true;
    for (const Json& candidate : std::exchange(link.unsentCandidates, {}))
        run(postSignal(to, "candidate", candidate));
}

// In a private call the receiver is in the path and the object is the body. In a group both ids go
// in the body and the object becomes text under the name of its kind, so an "offer" has the fields
// groupId, userId and offer.
Task<> CallParty::postSignal(UserId to, QString kind, Json object)
{
    if (!m_group) {
        co_await send("POST", privatePath(kind, to), object);
        co_return;
    }
    const QString text = kind == "candidate" ? candidateText(object) : sdpText(object);
    co_await send("POST", Path("/webrtc/group").segment(kind),
                  QJsonObject{{"groupId", m_group}, {"userId", to}, {kind, text}});
}

void CallParty::drop(UserId other)
{
    const auto link = m_links.find(other);
    if (link == m_links.end())
        return;
    // The closing runs on by itself while the link is erased at once, so signals that come
    // meanwhile no longer find the old connection.
    if (RtcPeerConnection* connection = link->second.connection)
        run(closeConnection(connection));
    m_links.erase(link);
}

void CallParty::endMedia()
{
    // Each `drop` erases its link, so the loop starts from the beginning again until none is left.
    while (!m_links.empty())
        drop(m_links.begin()->first);
    // Clears the member before the stream has stopped, which is how a connection still being made
    // notices that the call is over.
    if (m_local)
        run(stopCapture(std::exchange(m_local, nullptr)));
    // Lets the next call capture anew with its own constraints.
    m_opening.reset();
}

Task<> CallParty::closeConnection(RtcPeerConnection* connection)
{
    co_await connection->close();
    // Only after the closing has finished, which still needs the object.
    dispose(connection);
}

Task<> CallParty::stopCapture(std::shared_ptr<LocalMediaStream> stream)
{
    co_await stream->stop();
}

// Callers do not await this, so an exception would have nobody to catch it; its text is kept in
// `m_failures` instead.
Task<> CallParty::run(Task<> step)
{
    try {
        co_await step;
    } catch (const std::exception& error) {
        m_failures.append(errorText(error));
    }
}

// Unlike indexing `m_links`, this creates no link for an unknown user. The pointer holds only
// until that user is dropped.
const CallParty::Link* CallParty::linkOf(UserId other) const
{
    const auto found = m_links.find(other);
    return found == m_links.end() ? nullptr : &found->second;
}

} // namespace ondrel::test
