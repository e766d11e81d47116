// A meeting room: who is in it, and what each of them receives.
'use strict';

const lk = require('@livekit/protocol');
const { Participant, State } = require('./participant');
const { newSid, log, warn } = require('./util');

const { DisconnectReason } = lk;

function qualityReport(participants, nowMs = Date.now()) {
  const updates = participants.map((each) => each.qualityInfo(nowMs));
  return { case: 'connectionQuality', value: new lk.ConnectionQualityUpdate({ updates }) };
}

// What clients may do here: resume after a lost link, over any kind of candidate.
function clientConfiguration() {
  return new lk.ClientConfiguration({ resumeConnection: lk.ClientConfigSetting.ENABLED, forceRelay: lk.ClientConfigSetting.DISABLED });
}

class Room {
  constructor(name, { maxParticipants = 0, options }) {
    this.name = name;
    this.sid = newSid('RM_');
    this.maxParticipants = maxParticipants;
    this.createdAtMs = Date.now();
    this.options = options;
    this.participants = new Map();
    // Connection quality goes to everyone every few seconds, as the service's own servers send it.
    this.qualityTimer = setInterval(() => this.reportQuality(), options.qualityInterval * 1000);
    this.qualityTimer.unref();
  }

  info() {
    return new lk.Room({
      sid: this.sid,
      name: this.name,
      maxParticipants: this.maxParticipants,
      creationTime: BigInt(Math.floor(this.createdAtMs / 1000)),
      creationTimeMs: BigInt(this.createdAtMs),
      numParticipants: this.participants.size,
      numPublishers: [...this.participants.values()].filter((each) => each.tracks.size > 0).length,
    });
  }

  serverInfo() {
    return new lk.ServerInfo({ edition: lk.ServerInfo_Edition.Standard, version: this.options.version, protocol: 16, nodeId: 'ND_loopback' });
  }

  // Everyone's current info: a resumed client takes anyone this leaves out as gone.
  everyone() {
    return new lk.ParticipantUpdate({ participants: [...this.participants.values()].map((each) => each.info()) });
  }

  // Why `identity` may not join now, or null.
  refusal(identity) {
    const others = [...this.participants.keys()].filter((each) => each !== identity).length;
    if (this.maxParticipants > 0 && others >= this.maxParticipants)
      return { status: 403, message: 'room has exceeded its max participants' };
    return null;
  }

  // `client.layers`: whether the client's simulcast video is received in its layers (SimulcastOffers).
  join(socket, claims, client = {}) {
    const earlier = this.participants.get(String(claims.sub));
    if (earlier)
      this.remove(earlier, DisconnectReason.DUPLICATE_IDENTITY);
    const participant = new Participant(this, claims, client);
    const others = [...this.participants.values()];
    this.participants.set(participant.identity, participant);
    participant.attach(socket);
    const options = this.options;
    participant.send({
      case: 'join',
      value: new lk.JoinResponse({
        room: this.info(),
        participant: participant.info(),
        otherParticipants: others.map((each) => each.info()),
        serverVersion: options.version,
        subscriberPrimary: false,
        pingInterval: options.pingInterval,
        pingTimeout: options.pingTimeout,
        iceServers: [],
        clientConfiguration: clientConfiguration(),
        serverInfo: this.serverInfo(),
      }),
    });
    log(`${participant.identity} joins ${this.name}`);
    this.announce(participant);
    this.reportQualityOf(participant);
    for (const other of others)
      for (const trackSid of other.tracks.keys())
        participant.subscribe(other, trackSid);
    // Offered even without tracks, for the data channels.
    participant.negotiate();
    return participant;
  }

  // A client that lost its socket takes its place again, tracks and connections kept; false when it has none here.
  // The others hear nothing of it but its link's quality.
  resume(socket, claims, sid, reason) {
    const participant = this.participants.get(String(claims.sub));
    if (!participant || participant.sid !== sid)
      return false;
    participant.attach(socket);
    participant.send({
      case: 'reconnect',
      value: new lk.ReconnectResponse({
        iceServers: [],
        clientConfiguration: clientConfiguration(),
        serverInfo: this.serverInfo(),
        lastMessageSeq: participant.lastReliableSequence,
      }),
    });
    participant.resume(reason);
    participant.send({ case: 'update', value: this.everyone() });
    this.reportQualityOf(participant);
    log(`${participant.identity} resumes in ${this.name}`);
    return true;
  }

  // Tells the others of a participant's change.
  announce(participant, info = participant.info()) {
    const update = { case: 'update', value: new lk.ParticipantUpdate({ participants: [info] }) };
    for (const other of this.participants.values())
      if (other !== participant)
        other.send(update);
  }

  // Tells everyone, the participant included (a rename by the service).
  announceToAll(participant) {
    participant.send({ case: 'update', value: new lk.ParticipantUpdate({ participants: [participant.info()] }) });
    this.announce(participant);
  }

  // Each participant hears of everyone's link, its own included; a link that is down hears nothing.
  reportQuality() {
    const everyone = qualityReport([...this.participants.values()]);
    for (const each of this.participants.values())
      each.sendNow(everyone);
  }

  // A participant that joins or comes back hears of everyone at once, and the others of it, so that nobody's first
  // value is a guess.
  reportQualityOf(participant) {
    participant.sendNow(qualityReport([...this.participants.values()]));
    const own = qualityReport([participant]);
    for (const other of this.participants.values())
      if (other !== participant)
        other.sendNow(own);
  }

  remove(participant, reason) {
    if (participant.gone || this.participants.get(participant.identity) !== participant)
      return;
    this.participants.delete(participant.identity);
    if (reason !== DisconnectReason.CLIENT_INITIATED && reason !== DisconnectReason.SIGNAL_CLOSE)
      participant.dismiss(reason);
    else if (participant.socket)
      participant.socket.close(1000, 'leave');
    participant.close();
    for (const trackSid of participant.tracks.keys())
      this.stopForwarding(participant, trackSid);
    participant.state = State.DISCONNECTED;
    ++participant.version;
    this.announce(participant, participant.info({ disconnectReason: reason, tracks: [] }));
    log(`${participant.identity} leaves ${this.name}`);
  }

  end(reason = DisconnectReason.ROOM_DELETED) {
    clearInterval(this.qualityTimer);
    for (const participant of [...this.participants.values()])
      this.remove(participant, reason);
  }

  forward(publisher, trackSid) {
    for (const other of this.participants.values())
      if (other !== publisher)
        other.subscribe(publisher, trackSid);
  }

  stopForwarding(publisher, trackSid) {
    for (const other of this.participants.values())
      if (other !== publisher)
        other.unsubscribe(publisher, trackSid);
  }

  // A data packet from a participant goes to the identities it names, or else to everyone else; from the service
  // (no sender) likewise.
  relayData(sender, data, label) {
    let packet;
    try {
      packet = lk.DataPacket.fromBinary(new Uint8Array(data));
    } catch (error) {
      return warn('a data packet that does not decode:', error);
    }
    if (sender && !sender.permission.canPublishData)
      return;
    // A client sends again, after a resume, the reliable packets it cannot know arrived.
    if (sender && label === '_reliable' && packet.sequence > 0) {
      if (packet.sequence <= sender.lastReliableSequence)
        return log(`${sender.identity}: reliable packet ${packet.sequence} again, dropped`);
      sender.lastReliableSequence = packet.sequence;
    }
    log(`${sender ? sender.identity : 'the service'} sends ${packet.value.case} ${packet.sequence} on ${label}`);
    packet.participantIdentity = sender ? sender.identity : '';
    packet.participantSid = sender ? sender.sid : '';
    let targets = packet.destinationIdentities;
    if (packet.value.case === 'user') {
      const user = packet.value.value;
      user.participantIdentity = packet.participantIdentity;
      user.participantSid = packet.participantSid;
      if (targets.length === 0)
        targets = user.destinationIdentities;
    }
    const bytes = packet.toBinary();
    for (const other of this.participants.values())
      if (other !== sender && (targets.length === 0 || targets.includes(other.identity)))
        other.sendData(bytes, label);
  }
}

module.exports = { Room };
