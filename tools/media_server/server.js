// A stand-in meeting media server for development and tests, on loopback. See README.md.
'use strict';

const http = require('http');
const { WebSocketServer } = require('ws');
const lk = require('@livekit/protocol');
const { Room } = require('./room');
const tokens = require('./tokens');
const { log, warn } = require('./util');

function readOptions(argv) {
  const options = {
    port: 0,
    fd: null,
    key: process.env.MEDIA_SERVER_API_KEY || '',
    secret: process.env.MEDIA_SERVER_API_SECRET || '',
    pingInterval: 5,
    pingTimeout: 15,
    qualityInterval: 2,
    departureMs: 20000,
    exitWithStdin: false,
    version: '1.9.0',
  };
  for (let i = 2; i < argv.length; ++i) {
    const [name, value] = argv[i].split('=', 2);
    const number = Number(value);
    switch (name) {
      case '--port': options.port = number; break;
      case '--fd': options.fd = number; break;
      case '--ping-interval': options.pingInterval = number; break;
      case '--ping-timeout': options.pingTimeout = number; break;
      case '--quality-interval': options.qualityInterval = number; break;
      case '--departure-ms': options.departureMs = number; break;
      case '--exit-with-stdin': options.exitWithStdin = true; break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  if (!options.key || !options.secret)
    throw new Error('MEDIA_SERVER_API_KEY and MEDIA_SERVER_API_SECRET must be set');
  return options;
}

const options = readOptions(process.argv);
const rooms = new Map();

class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

// The claims and room of a client's connection, or a Refusal as the service gives it.
function admit(request, url) {
  const token = tokens.tokenOf(request, url);
  if (!token)
    throw new Refusal(401, 'no authorization token');
  let claims;
  try {
    claims = tokens.verify(token, options.key, options.secret);
  } catch (error) {
    throw new Refusal(401, error.message);
  }
  const video = claims.video || {};
  if (!claims.sub)
    throw new Refusal(401, 'invalid token: identity cannot be empty');
  if (video.roomJoin !== true || !video.room)
    throw new Refusal(401, 'permissions denied');
  const room = rooms.get(video.room);
  if (!room)
    throw new Refusal(404, 'requested room does not exist');
  const refusal = room.refusal(String(claims.sub));
  if (refusal)
    throw new Refusal(refusal.status, refusal.message);
  return { claims, room };
}

function answer(response, status, body) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  // Browser clients ask /rtc/validate from the page's origin.
  response.writeHead(status, {
    'content-type': typeof body === 'string' ? 'text/plain' : 'application/json',
    'content-length': Buffer.byteLength(text),
    'access-control-allow-origin': '*',
  });
  response.end(text);
}

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      try {
        resolve(chunks.length ? JSON.parse(Buffer.concat(chunks).toString('utf8')) : {});
      } catch (error) {
        reject(new Refusal(400, `body is no JSON: ${error.message}`));
      }
    });
    request.on('error', reject);
  });
}

function participantJson(participant) {
  return {
    sid: participant.sid,
    identity: participant.identity,
    name: participant.name,
    metadata: participant.metadata,
    connected: Boolean(participant.socket) && !participant.stalled,
    tracks: [...participant.tracks.values()].map(({ info }) => ({
      sid: info.sid, kind: info.type === lk.TrackType.AUDIO ? 'audio' : 'video', source: lk.TrackSource[info.source], muted: info.muted,
    })),
    trackSettings: Object.fromEntries(participant.trackSettings),
  };
}

function roomOf(body) {
  const room = rooms.get(String(body.room || ''));
  if (!room)
    throw new Refusal(404, 'requested room does not exist');
  return room;
}

function participantOf(room, body) {
  const participant = room.participants.get(String(body.identity || ''));
  if (!participant)
    throw new Refusal(404, 'participant does not exist');
  return participant;
}

// The service's orders, each a POST of a JSON object with a token of the API key that grants roomAdmin.
const adminCalls = {
  createRoom(body) {
    const name = String(body.room || '');
    if (!name)
      throw new Refusal(400, 'room name is required');
    if (!rooms.has(name))
      rooms.set(name, new Room(name, { maxParticipants: Number(body.maxParticipants) || 0, options }));
    return { room: name, sid: rooms.get(name).sid };
  },
  deleteRoom(body) {
    const room = roomOf(body);
    rooms.delete(room.name);
    room.end(lk.DisconnectReason.ROOM_DELETED);
    return {};
  },
  listParticipants(body) {
    return { participants: [...roomOf(body).participants.values()].map(participantJson) };
  },
  removeParticipant(body) {
    const room = roomOf(body);
    room.remove(participantOf(room, body), lk.DisconnectReason.PARTICIPANT_REMOVED);
    return {};
  },
  updateParticipant(body) {
    const room = roomOf(body);
    const participant = participantOf(room, body);
    if (typeof body.name === 'string')
      participant.name = body.name;
    if (typeof body.metadata === 'string')
      participant.metadata = body.metadata;
    ++participant.version;
    room.announceToAll(participant);
    return participantJson(participant);
  },
  sendData(body) {
    const packet = new lk.DataPacket({
      kind: lk.DataPacket_Kind.RELIABLE,
      destinationIdentities: body.destinationIdentities || [],
      value: { case: 'user', value: new lk.UserPacket({ payload: Buffer.from(String(body.data || ''), 'utf8'), destinationIdentities: body.destinationIdentities || [] }) },
    });
    roomOf(body).relayData(null, packet.toBinary(), '_reliable');
    return {};
  },
  // A fault: the participant's next track setting takes effect `ms` later, after those sent behind it.
  delayTrackSetting(body) {
    participantOf(roomOf(body), body).lateSetting = Math.max(1, Number(body.ms) || 0);
    return {};
  },
  // A fault for reconnection tests: "stall" or "close" (see Participant.cut).
  cutSignal(body) {
    const room = roomOf(body);
    if (!participantOf(room, body).cut(body.mode === 'stall' ? 'stall' : 'close'))
      throw new Refusal(409, 'participant has no signal connection');
    return {};
  },
};

async function serveAdmin(request, response, call) {
  if (request.method !== 'POST' || !Object.hasOwn(adminCalls, call))
    throw new Refusal(404, 'not found');
  let claims;
  try {
    claims = tokens.verify(tokens.tokenOf(request, new URL('http://x')), options.key, options.secret);
  } catch (error) {
    throw new Refusal(401, error.message);
  }
  if (!claims.video || claims.video.roomAdmin !== true)
    throw new Refusal(403, 'permissions denied');
  answer(response, 200, adminCalls[call](await readBody(request)));
}

async function serveHttp(request, response) {
  const url = new URL(request.url, 'http://localhost');
  try {
    if (url.pathname === '/rtc/validate') {
      admit(request, url);
      return answer(response, 200, 'success');
    }
    if (url.pathname.startsWith('/admin/'))
      return await serveAdmin(request, response, url.pathname.slice('/admin/'.length));
    if (url.pathname === '/')
      return answer(response, 200, 'OK');
    throw new Refusal(404, 'not found');
  } catch (error) {
    if (!(error instanceof Refusal))
      warn(`${request.method} ${url.pathname}:`, error);
    answer(response, error.status || 500, error.message);
  }
}

function refuseUpgrade(socket, status, message) {
  const reason = http.STATUS_CODES[status] || 'Error';
  socket.end(`HTTP/1.1 ${status} ${reason}\r\nContent-Type: text/plain\r\nContent-Length: ${Buffer.byteLength(message)}\r\nConnection: close\r\n\r\n${message}`);
}

const sockets = new WebSocketServer({ noServer: true, maxPayload: 16 * 1024 * 1024 });
const server = http.createServer((request, response) => {
  serveHttp(request, response).catch((error) => warn('answering:', error));
});

// Only the older path: clients that try the newer one first fall back to it on a 404.
server.on('upgrade', (request, socket, head) => {
  const url = new URL(request.url, 'http://localhost');
  if (url.pathname !== '/rtc')
    return refuseUpgrade(socket, 404, 'not found');
  let admitted;
  try {
    admitted = admit(request, url);
  } catch (error) {
    if (!(error instanceof Refusal))
      warn('admitting:', error);
    return refuseUpgrade(socket, error.status || 500, error.message);
  }
  sockets.handleUpgrade(request, socket, head, (ws) => {
    const { claims, room } = admitted;
    const shown = new URLSearchParams(url.searchParams);
    shown.delete('access_token');
    log(`${claims.sub} connects with ${shown}`);
    const sid = url.searchParams.get('sid');
    if (url.searchParams.get('reconnect') === '1' && sid && room.resume(ws, claims, sid, Number(url.searchParams.get('reconnect_reason')) || 0))
      return;
    if (url.searchParams.get('reconnect') === '1') {
      // Nothing to resume: the client joins afresh.
      const leave = new lk.LeaveRequest({ canReconnect: true, reason: lk.DisconnectReason.STATE_MISMATCH, action: lk.LeaveRequest_Action.RECONNECT });
      ws.send(new lk.SignalResponse({ message: { case: 'leave', value: leave } }).toBinary());
      return ws.close();
    }
    room.join(ws, claims, { layers: url.searchParams.get('sdk') === 'js' });
  });
});

server.listen(options.fd !== null ? { fd: options.fd } : { port: options.port, host: '127.0.0.1' }, () => {
  console.log(`Listening on ws://127.0.0.1:${server.address().port}`);
});

if (options.exitWithStdin) {
  process.stdin.on('end', () => process.exit(0));
  process.stdin.on('error', () => process.exit(0));
  process.stdin.resume();
}
process.on('SIGTERM', () => process.exit(0));
