// One participant of a meeting, for tests: LiveKit's own JavaScript client with the browser's fake camera and
// microphone. The query says where it goes:
//   url    the media server's address   token  its access token
//   peer   the name its reports go by   every  ms between reports (300)
//   publish  "0" to publish nothing, "camera" for the camera alone until a speak request is approved
//   ask    "WxH": the size it asks of every video it receives, as a view of that size would
//   small  "1" to send its camera at 320x180 and 15 fps in one layer, for tests that need media only to flow
// It posts what it has received to /peer/meeting/report, whose answer carries orders: "send" (data packets, each
// {"text", "to": [identities]}) and "leave".
'use strict';

const query = new URLSearchParams(location.search);
const peerName = query.get('peer');
const reportMs = Number(query.get('every') ?? 300);
const { Room, RoomEvent, Track } = LivekitClient;

const report = {
  peer: peerName, stage: 'starting', identity: '', metadata: '', remotes: {}, data: [], events: [], disconnectReason: null,
  error: '',
};
const energyReadings = {};
let room = null;

const fail = catchFailures(report);

function remote(identity) {
  return report.remotes[identity] ??=
    { framesDecoded: 0, frameWidth: 0, frameHeight: 0, picture: '', audioEnergy: 0, tracks: 0, name: '', metadata: '' };
}

async function measure() {
  report.metadata = room.localParticipant.metadata || '';
  for (const participant of room.remoteParticipants.values()) {
    const entry = remote(participant.identity);
    entry.name = participant.name || '';
    entry.metadata = participant.metadata || '';
    entry.tracks = participant.trackPublications.size;
    for (const publication of participant.trackPublications.values()) {
      const track = publication.track;
      if (!track)
        continue;
      const stats = await track.getRTCStatsReport();
      stats?.forEach((stat) => {
        if (stat.type !== 'inbound-rtp')
          return;
        if (stat.kind === 'video') {
          entry.framesDecoded = stat.framesDecoded || 0;
          entry.frameWidth = stat.frameWidth || 0;
          entry.frameHeight = stat.frameHeight || 0;
        } else if (stat.kind === 'audio') {
          entry.audioEnergy = meanAudioEnergy(energyReadings[participant.identity] ??= [], stat);
        }
      });
    }
    entry.picture = samplePicture(document.querySelector(`video[data-identity="${CSS.escape(participant.identity)}"]`));
  }
}

// As a meeting client does: an approved speak request switches the microphone on.
function takeData(payload, participant) {
  const text = new TextDecoder().decode(payload);
  report.data.push({ from: participant ? participant.identity : '', text });
  let message = null;
  try {
    message = JSON.parse(text);
  } catch {
    return;
  }
  if (message && message.type === 'mic_request_response' && message.approved === true)
    room.localParticipant.setMicrophoneEnabled(true).catch(fail);
}

async function obey(orders) {
  for (const packet of orders.send || []) {
    const payload = new TextEncoder().encode(packet.text);
    await room.localParticipant.publishData(payload, { reliable: true, destinationIdentities: packet.to || [] });
  }
  if (orders.leave)
    await room.disconnect();
}

async function tell() {
  try {
    if (room && room.state === 'connected')
      await measure();
  } catch (error) {
    fail(error);
  }
  showState(report);
  try {
    const reply = await fetch('/peer/meeting/report', {
      method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(report),
    });
    const orders = await reply.json();
    await obey(orders.data || {});
  } catch (error) {
    fail(error);
  }
  setTimeout(tell, reportMs);
}

const asked = /^(\d+)x(\d+)$/.exec(query.get('ask') || '');

function attach(track, publication, participant) {
  if (asked && track.kind === Track.Kind.Video)
    publication.setVideoDimensions({ width: Number(asked[1]), height: Number(asked[2]) });
  const element = track.attach();
  element.dataset.identity = participant.identity;
  document.getElementById('media').append(element);
}

async function start() {
  room = new Room({ adaptiveStream: false, dynacast: false });
  room
    .on(RoomEvent.TrackSubscribed, attach)
    .on(RoomEvent.TrackUnsubscribed, (track) => track.detach().forEach((element) => element.remove()))
    .on(RoomEvent.DataReceived, takeData)
    .on(RoomEvent.ParticipantConnected, (participant) => report.events.push('joined:' + participant.identity))
    .on(RoomEvent.ParticipantDisconnected, (participant) => report.events.push('left:' + participant.identity))
    .on(RoomEvent.Reconnecting, () => report.events.push('reconnecting'))
    .on(RoomEvent.SignalReconnecting, () => report.events.push('signalReconnecting'))
    .on(RoomEvent.Reconnected, () => report.events.push('reconnected'))
    .on(RoomEvent.Disconnected, (reason) => {
      report.events.push('disconnected');
      report.disconnectReason = reason ?? null;
      report.stage = 'disconnected';
    });
  try {
    await room.connect(query.get('url'), query.get('token'));
  } catch (error) {
    report.stage = 'refused';
    report.failure = String(error && error.message || error);
    return;
  }
  report.stage = 'connected';
  report.identity = room.localParticipant.identity;
  const publish = query.get('publish');
  const camera = query.get('small') === '1'
    ? [{ resolution: { width: 320, height: 180, frameRate: 15 } }, { simulcast: false }]
    : [];
  if (publish !== '0')
    await room.localParticipant.setCameraEnabled(true, ...camera);
  if (publish !== '0' && publish !== 'camera')
    await room.localParticipant.setMicrophoneEnabled(true);
  if (publish !== '0')
    report.stage = 'published';
}

start().catch(fail);
setTimeout(tell, 0);
