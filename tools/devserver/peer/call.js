// One party of a one-to-one call, for tests: the browser's own WebRTC, signalling through the service's call
// endpoints and socket frames only. The query says who it is and what it does:
//   token  the party's access token      ws    the socket's address
//   role   "caller" or "callee"          peer  the other party's user id
//   mode   "voice" or "video" (caller)   beat  ms between heartbeats, 0 for none (15000)
//   every  ms between reports (500)       camera "WIDTHxHEIGHT" of the picture sent (the browser's own choice)
// It posts what it has received to /peer/report, whose answer may ask it to hang up.
'use strict';

const query = new URLSearchParams(location.search);
const token = query.get('token');
const role = query.get('role');
const peer = query.get('peer');
const beatMs = Number(query.get('beat') ?? 15000);
const reportMs = Number(query.get('every') ?? 500);
let mode = query.get('mode') || 'video';
const cameraSize = /^(\d+)x(\d+)$/.exec(query.get('camera') || '');

const report = {
  role, stage: 'starting', signals: [], beats: 0, candidatesSent: 0, candidatesReceived: 0,
  connectionState: 'new', framesDecoded: 0, frameWidth: 0, framesEncoded: 0, sentWidth: 0, picture: '', audioEnergy: 0,
  audioLevel: 0, failure: '', error: '',
};

let socket = null;
let connection = null;
let localStream = null;
let beatTimer = null;
// Remote candidates that came before the remote description.
const heldCandidates = [];
// Local candidates wait for the offer to have gone; the callee's go out before its answer.
let candidatesMayGo = role === 'callee';
const waitingCandidates = [];
const candidatePosts = [];
const energyReadings = [];
let signals = Promise.resolve();

const fail = catchFailures(report);

async function request(method, path, params, body) {
  const url = new URL(path, location.origin);
  for (const [key, value] of Object.entries(params || {}))
    url.searchParams.set(key, value);
  const reply = await fetch(url, {
    method,
    headers: { accesstoken: token, 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const envelope = await reply.json();
  if (envelope.code !== 200)
    throw new Error(`${path}: ${envelope.message}`);
  return envelope.data;
}

const post = (path, body) => request('POST', path, { uid: peer }, body);

async function openConnection() {
  const servers = await request('GET', '/webrtc/config/iceServers').catch(() => null);
  const camera = cameraSize ? { width: { exact: Number(cameraSize[1]) }, height: { exact: Number(cameraSize[2]) } } : true;
  localStream = await navigator.mediaDevices.getUserMedia({ audio: true, video: mode === 'video' && camera });
  document.getElementById('local').srcObject = localStream;
  connection = new RTCPeerConnection({ iceServers: (servers && servers.iceServers) || [] });
  for (const track of localStream.getTracks()) {
    const sender = connection.addTrack(track, localStream);
    // A size asked for is kept; the rate gives way first.
    if (cameraSize && track.kind === 'video')
      sender.setParameters({ ...sender.getParameters(), degradationPreference: 'maintain-resolution' }).catch(fail);
  }
  connection.onicecandidate = (event) => {
    if (event.candidate)
      sendCandidate(event.candidate.toJSON());
  };
  connection.ontrack = (event) => {
    const view = document.getElementById('remote');
    if (!view.srcObject)
      view.srcObject = event.streams[0] || new MediaStream();
    if (!event.streams[0])
      view.srcObject.addTrack(event.track);
  };
  connection.onconnectionstatechange = () => {
    report.connectionState = connection.connectionState;
    if (connection.connectionState === 'connected')
      report.stage = 'connected';
  };
}

function sendCandidate(candidate) {
  const body = { candidate: candidate.candidate, sdpMid: candidate.sdpMid, sdpMLineIndex: candidate.sdpMLineIndex };
  if (!candidatesMayGo)
    return waitingCandidates.push(body);
  ++report.candidatesSent;
  candidatePosts.push(post('/webrtc/private/candidate', body).catch(fail));
}

function releaseCandidates() {
  candidatesMayGo = true;
  for (const body of waitingCandidates.splice(0))
    sendCandidate(body);
}

async function addRemoteCandidates() {
  for (const candidate of heldCandidates.splice(0))
    await connection.addIceCandidate(candidate).catch(fail);
}

function startBeats() {
  if (beatMs > 0 && !beatTimer)
    beatTimer = setInterval(() => {
      ++report.beats;
      post('/webrtc/private/heartbeat').catch(fail);
    }, beatMs);
}

function end(stage) {
  report.stage = stage;
  clearInterval(beatTimer);
  if (connection)
    connection.close();
  if (localStream)
    localStream.getTracks().forEach((track) => track.stop());
}

// The caller offers once the callee has accepted.
async function offer() {
  await openConnection();
  const description = await connection.createOffer();
  await connection.setLocalDescription(description);
  await post('/webrtc/private/offer', { sdp: description.sdp, type: description.type });
  releaseCandidates();
}

// The callee's first candidates go out before its answer, as a slow answer would let them.
async function answer(description) {
  await connection.setRemoteDescription(description);
  await addRemoteCandidates();
  const first = new Promise((resolve) => {
    connection.addEventListener('icecandidate', resolve, { once: true });
  });
  const reply = await connection.createAnswer();
  await connection.setLocalDescription(reply);
  await first;
  await Promise.all(candidatePosts);
  await post('/webrtc/private/answer', { sdp: reply.sdp, type: reply.type });
}

async function receive(data) {
  if (String(data.sendId) !== peer)
    return;
  const type = Number(data.type);
  report.signals.push(type);
  if (type === 100 || type === 101) {
    mode = type === 100 ? 'voice' : 'video';
    report.stage = 'accepted';
    await openConnection();
    await post('/webrtc/private/accept');
    startBeats();
  } else if (type === 102) {
    report.stage = 'accepted';
    await offer();
  } else if (type === 107) {
    await answer(JSON.parse(data.content));
  } else if (type === 108) {
    await connection.setRemoteDescription(JSON.parse(data.content));
    await addRemoteCandidates();
  } else if (type === 109) {
    ++report.candidatesReceived;
    heldCandidates.push(JSON.parse(data.content));
    if (connection && connection.remoteDescription)
      await addRemoteCandidates();
  } else if (type === 103 || type === 104 || type === 106) {
    end({ 103: 'rejected', 104: 'cancelled', 106: 'hungUp' }[type]);
  } else if (type === 105) {
    report.failure = String(data.content);
    end('failed');
  }
}

async function readStats() {
  if (!connection)
    return;
  const stats = await connection.getStats();
  stats.forEach((entry) => {
    if (entry.type === 'outbound-rtp' && entry.kind === 'video') {
      report.framesEncoded = entry.framesEncoded || 0;
      report.sentWidth = entry.frameWidth || 0;
      report.limitation = entry.qualityLimitationReason || '';
    }
    if (entry.type !== 'inbound-rtp')
      return;
    if (entry.kind === 'video') {
      report.framesDecoded = entry.framesDecoded || 0;
      report.frameWidth = entry.frameWidth || 0;
    } else if (entry.kind === 'audio') {
      report.audioLevel = entry.audioLevel || 0;
      report.audioEnergy = meanAudioEnergy(energyReadings, entry);
    }
  });
}

async function sendReport() {
  await readStats().catch(fail);
  report.picture = samplePicture(document.getElementById('remote'));
  showState(report);
  const orders = await request('POST', '/peer/report', {}, report).catch(fail);
  if (orders && orders.hangUp && report.stage !== 'hungUp' && report.stage !== 'ended') {
    end('ended');
    await post('/webrtc/private/handup').catch(fail);
  }
}

function start() {
  socket = new WebSocket(query.get('ws'));
  socket.onopen = () => socket.send(JSON.stringify({ cmd: 0, data: { accessToken: token } }));
  socket.onmessage = (event) => {
    const frame = JSON.parse(event.data);
    if (Number(frame.cmd) === 0 && role === 'caller' && report.stage === 'starting') {
      report.stage = 'ringing';
      request('POST', '/webrtc/private/setup', { uid: peer, mode }).then(startBeats).catch(fail);
    } else if (Number(frame.cmd) === 0) {
      report.stage = report.stage === 'starting' ? 'waiting' : report.stage;
    } else if (Number(frame.cmd) === 3 && frame.data) {
      // One signal at a time, in the order of the socket.
      signals = signals.then(() => receive(frame.data)).catch(fail);
    }
  };
  setInterval(sendReport, reportMs);
}

start();
