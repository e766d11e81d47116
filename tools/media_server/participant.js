// One participant of a room: its signal socket, its two peer connections (it publishes on one and receives on the
// other, which this server offers) and the tracks it publishes.
'use strict';

const { RTCPeerConnection, MediaStream } = require('@roamhq/wrtc');
const lk = require('@livekit/protocol');
const { newSid, log, warn, describe } = require('./util');
const { SimulcastOffers, layerOf } = require('./simulcast');

const { SignalTarget, ParticipantInfo_State: State, DisconnectReason, LeaveRequest_Action: LeaveAction, ConnectionQuality, ReconnectReason } = lk;

function ufragOf(sdp) {
  const match = /^a=ice-ufrag:(\S+)/m.exec(sdp || '');
  return match ? match[1] : '';
}

// Signals kept for a participant whose socket is cut, until it comes back.
const outboxLimit = 2000;

class Participant {
  constructor(room, claims, client = {}) {
    this.room = room;
    this.sid = newSid('PA_');
    this.identity = String(claims.sub);
    this.name = typeof claims.name === 'string' ? claims.name : '';
    this.metadata = typeof claims.metadata === 'string' ? claims.metadata : '';
    const video = claims.video || {};
    this.permission = new lk.ParticipantPermission({
      canSubscribe: video.canSubscribe !== false,
      canPublish: video.canPublish !== false,
      canPublishData: video.canPublishData !== false,
      canUpdateMetadata: video.canUpdateOwnMetadata === true,
    });
    this.joinedAtMs = Date.now();
    this.state = State.JOINED;
    this.version = 1;
    // Published, by track sid: { info, media (the received track, or its highest layer), cid, receivedId, layers (by
    // quality: { media, mid, bytes, live }) }.
    this.tracks = new Map();
    this.simulcast = new SimulcastOffers(Boolean(client.layers));
    // Announced by add_track and not received yet, by the client's track id.
    this.pending = new Map();
    // What this participant receives, by the id of the track it is sent: { publisher, trackSid, sender }.
    this.subscriptions = new Map();
    // What the client last asked of each track it receives, by track sid: { disabled, width, height, quality }.
    this.trackSettings = new Map();
    this.socket = null;
    this.stalled = false;
    // When the signal link was last heard from, and since when it is known to be cut or stalled (null while it is up).
    this.heardAtMs = Date.now();
    this.troubleSinceMs = null;
    this.outbox = [];
    this.departure = null;
    this.gone = false;
    this.offerId = 0;
    this.negotiating = false;
    this.renegotiate = false;
    // Whether the next subscriber offer restarts ICE, and whether one that did still waits for its answer.
    this.iceRestart = false;
    this.restarting = false;
    // The link the waiting subscriber offer went out on, and the client's ICE name in its last answer.
    this.offerLink = null;
    this.answerUfrag = '';
    // The newest of the sequence numbers of the client's reliable data packets, which it tells again on a resume.
    this.lastReliableSequence = 0;
    this.dataQueue = { _reliable: [], _lossy: [] };
    this.publisherWork = Promise.resolve();
    this.subscriberWork = Promise.resolve();
    // Candidates that came before the description they belong to.
    this.early = new Map();
    // The connections that have the client's description. wrtc's description getters read the native description
    // on this thread while WebRTC's own threads change it, which can crash the process, so none is ever read.
    this.described = new Set();
    this.openConnections();
  }

  info(extra = {}) {
    return new lk.ParticipantInfo({
      sid: this.sid,
      identity: this.identity,
      name: this.name,
      metadata: this.metadata,
      state: this.state,
      tracks: [...this.tracks.values()].map((track) => track.info),
      joinedAt: BigInt(Math.floor(this.joinedAtMs / 1000)),
      joinedAtMs: BigInt(this.joinedAtMs),
      version: this.version,
      permission: this.permission,
      isPublisher: this.tracks.size > 0,
      ...extra,
    });
  }

  changed() {
    ++this.version;
    this.room.announce(this);
  }

  // Signalling

  attach(socket) {
    if (this.socket && this.socket !== socket)
      this.socket.terminate();
    clearTimeout(this.departure);
    this.departure = null;
    this.socket = socket;
    this.stalled = false;
    this.heardAtMs = Date.now();
    this.troubleSinceMs = null;
    socket.on('message', (data, isBinary) => {
      if (this.socket !== socket || this.stalled)
        return;
      this.heardAtMs = Date.now();
      try {
        this.receive(lk.SignalRequest.fromBinary(isBinary ? new Uint8Array(data) : Buffer.from(data)));
      } catch (error) {
        warn(`a signal from ${this.identity} failed:`, error);
      }
    });
    socket.on('close', () => {
      if (this.socket !== socket)
        return;
      this.socket = null;
      this.troubleSinceMs = Date.now();
      if (!this.gone)
        this.departure = setTimeout(() => this.room.remove(this, DisconnectReason.SIGNAL_CLOSE), this.room.options.departureMs);
    });
  }

  send(message) {
    const response = new lk.SignalResponse({ message });
    log(`${this.identity} <- ${describe(message)}`);
    if (!this.socket || this.stalled || this.socket.readyState !== 1) {
      if (this.outbox.length < outboxLimit)
        this.outbox.push(response);
      return;
    }
    this.socket.send(response.toBinary());
    if (message.case === 'offer')
      this.offerLink = this.socket;
  }

  flush() {
    for (const response of this.outbox.splice(0))
      this.send(response.message);
  }

  // After a resume, with what waited sent: the subscriber connection is offered again when the waiting offer went out
  // on the lost link (it, or its answer, may be lost with it), and with an ICE restart when the client asks for one
  // or the connection has failed. The publisher's restart is the client's own offer.
  resume(reason) {
    this.flush();
    const restartIce = reason === ReconnectReason.RR_SUBSCRIBER_FAILED || ['failed', 'disconnected'].includes(this.subscriber.connectionState);
    this.subscriberWork = this.subscriberWork.then(() => {
      const lost = this.negotiating && this.offerLink !== this.socket;
      if (lost)
        this.negotiating = false;
      if (lost || restartIce)
        this.negotiate(restartIce);
    });
  }

  // Whether what is sent now arrives: an open socket that is not stalled.
  isReachable() {
    return Boolean(this.socket) && !this.stalled && this.socket.readyState === 1;
  }

  // Sent only while the link is up: a late quality report would be stale.
  sendNow(message) {
    if (this.isReachable())
      this.send(message);
  }

  // What this server knows of the link: up and heard from within the ping times, or cut, stalled or silent, which
  // is poor until the client would give it up and lost after that.
  connectionQuality(nowMs = Date.now()) {
    const { pingInterval, pingTimeout } = this.room.options;
    let since = this.troubleSinceMs;
    // Clients ping once an interval: two missed in a row and the link is in trouble.
    const silentFrom = this.heardAtMs + 2 * pingInterval * 1000;
    if (since === null && nowMs > silentFrom)
      since = silentFrom;
    if (since === null)
      return ConnectionQuality.EXCELLENT;
    return nowMs - since < pingTimeout * 1000 ? ConnectionQuality.POOR : ConnectionQuality.LOST;
  }

  qualityInfo(nowMs) {
    const quality = this.connectionQuality(nowMs);
    const score = { [ConnectionQuality.EXCELLENT]: 4.5, [ConnectionQuality.POOR]: 2 }[quality] || 0;
    return new lk.ConnectionQualityInfo({ participantSid: this.sid, quality, score });
  }

  takeTrackSetting(value) {
    for (const sid of value.trackSids)
      this.trackSettings.set(sid, {
        disabled: value.disabled,
        width: value.width,
        height: value.height,
        quality: value.quality,
      });
    this.chooseLayers();
  }

  // Cuts the signal link as a bad network would: `close` drops the socket without a word, `stall` keeps it open but
  // carries nothing either way until the client connects again.
  cut(mode) {
    if (!this.socket)
      return false;
    this.troubleSinceMs = Date.now();
    if (mode === 'stall')
      this.stalled = true;
    else
      this.socket.terminate();
    return true;
  }

  // Tells the client to go, and closes its socket once that has been written.
  dismiss(reason) {
    this.send({ case: 'leave', value: new lk.LeaveRequest({ canReconnect: false, reason, action: LeaveAction.DISCONNECT }) });
    const socket = this.socket;
    this.socket = null;
    if (socket)
      socket.close(1000, 'leave');
  }

  receive(request) {
    const { case: kind, value } = request.message;
    log(`${this.identity} -> ${describe(request.message)}`);
    switch (kind) {
      case 'offer':
        this.publisherWork = this.publisherWork.then(() => this.answerPublisher(value)).catch((error) => warn('publisher offer:', error));
        break;
      case 'answer':
        this.subscriberWork = this.subscriberWork.then(() => this.takeSubscriberAnswer(value)).catch((error) => warn('subscriber answer:', error));
        break;
      case 'trickle':
        this.addCandidate(value);
        break;
      case 'addTrack':
        this.announceTrack(value);
        break;
      case 'mute':
        this.mute(value.sid, value.muted);
        break;
      case 'leave':
        this.room.remove(this, DisconnectReason.CLIENT_INITIATED);
        break;
      case 'ping':
        this.send({ case: 'pong', value: BigInt(Date.now()) });
        break;
      case 'pingReq':
        this.send({ case: 'pongResp', value: new lk.Pong({ lastPingTimestamp: value.timestamp, timestamp: BigInt(Date.now()) }) });
        break;
      case 'updateMetadata':
        this.updateOwnMetadata(value);
        break;
      case 'trackSetting':
        if (this.lateSetting) {
          setTimeout(() => !this.gone && this.takeTrackSetting(value), this.lateSetting);
          this.lateSetting = 0;
        } else {
          this.takeTrackSetting(value);
        }
        break;
      default:
        // Subscription choices, the publisher's layers and the sync after a resume change nothing here.
        break;
    }
  }

  updateOwnMetadata(request) {
    const allowed = this.permission.canUpdateMetadata;
    if (allowed)
      this.rename(request.name || undefined, request.metadata || undefined);
    this.send({
      case: 'requestResponse',
      value: new lk.RequestResponse({
        requestId: request.requestId,
        reason: allowed ? lk.RequestResponse_Reason.OK : lk.RequestResponse_Reason.NOT_ALLOWED,
        message: allowed ? '' : 'does not have permission to update own metadata',
      }),
    });
  }

  rename(name, metadata) {
    if (name !== undefined)
      this.name = name;
    if (metadata !== undefined)
      this.metadata = metadata;
    this.changed();
  }

  // Media

  openConnections() {
    const configuration = { iceServers: [] };
    this.publisher = new RTCPeerConnection(configuration);
    this.subscriber = new RTCPeerConnection(configuration);
    this.publisher.onicecandidate = (event) => this.sendCandidate(event.candidate, SignalTarget.PUBLISHER);
    this.subscriber.onicecandidate = (event) => this.sendCandidate(event.candidate, SignalTarget.SUBSCRIBER);
    this.publisher.ontrack = (event) => this.trackArrived(event);
    this.publisher.ondatachannel = (event) => {
      const channel = event.channel;
      channel.binaryType = 'arraybuffer';
      channel.onmessage = (message) => this.room.relayData(this, message.data, channel.label);
    };
    this.subscriber.onconnectionstatechange = () => log(`${this.identity} subscriber ${this.subscriber.connectionState}`);
    this.publisher.onconnectionstatechange = () => {
      log(`${this.identity} publisher ${this.publisher.connectionState}`);
      if (this.publisher.connectionState === 'connected' && this.state !== State.ACTIVE) {
        this.state = State.ACTIVE;
        this.changed();
      }
    };
    // The room's data reaches the client on channels of our own, on the connection it receives on.
    this.dataOut = {};
    for (const [label, options] of [['_reliable', { ordered: true }], ['_lossy', { ordered: false, maxRetransmits: 0 }]]) {
      const channel = this.subscriber.createDataChannel(label, options);
      channel.binaryType = 'arraybuffer';
      channel.onopen = () => {
        for (const bytes of this.dataQueue[label].splice(0))
          channel.send(bytes);
      };
      this.dataOut[label] = channel;
    }
  }

  sendCandidate(candidate, target) {
    if (!candidate || !candidate.candidate)
      return;
    let init = { candidate: candidate.candidate, sdpMid: candidate.sdpMid, sdpMLineIndex: candidate.sdpMLineIndex };
    if (target === SignalTarget.PUBLISHER)
      init = this.simulcast.candidateOut(init);
    this.send({ case: 'trickle', value: new lk.TrickleRequest({ candidateInit: JSON.stringify(init), target }) });
  }

  addCandidate(trickle) {
    const toPublisher = trickle.target === SignalTarget.PUBLISHER;
    let init = trickle.candidateInit ? JSON.parse(trickle.candidateInit) : null;
    if (!init || !init.candidate)
      return;
    if (toPublisher)
      init = this.simulcast.candidateIn(init);
    const add = (connection) => () => {
      if (!this.described.has(connection)) {
        this.early.set(connection, [...(this.early.get(connection) || []), init]);
        return undefined;
      }
      return connection.addIceCandidate(init).catch((error) => warn('candidate:', error));
    };
    if (toPublisher)
      this.publisherWork = this.publisherWork.then(add(this.publisher));
    else
      this.subscriberWork = this.subscriberWork.then(add(this.subscriber));
  }

  async addEarlyCandidates(connection) {
    const early = this.early.get(connection) || [];
    this.early.delete(connection);
    for (const init of early)
      await connection.addIceCandidate(init).catch((error) => warn('candidate:', error));
  }

  async answerPublisher(offer) {
    await this.publisher.setRemoteDescription({ type: 'offer', sdp: this.simulcast.rewrite(offer.sdp) });
    this.described.add(this.publisher);
    await this.addEarlyCandidates(this.publisher);
    const answer = await this.publisher.createAnswer();
    await this.publisher.setLocalDescription(answer);
    // The answer as made: its candidates follow by trickle.
    const sdp = this.simulcast.fold(answer.sdp);
    this.send({ case: 'answer', value: new lk.SessionDescription({ type: 'answer', sdp, id: offer.id }) });
    this.dropUnsentTracks(offer.sdp);
  }

  announceTrack(request) {
    if (!this.permission.canPublish)
      return;
    const info = new lk.TrackInfo({
      sid: newSid('TR_'),
      type: request.type,
      name: request.name,
      muted: request.muted,
      width: request.width,
      height: request.height,
      source: request.source,
      layers: request.layers,
      disableDtx: request.disableDtx,
      stereo: request.stereo,
      stream: request.stream,
    });
    this.pending.set(request.cid, info);
    this.send({ case: 'trackPublished', value: new lk.TrackPublishedResponse({ cid: request.cid, track: info }) });
  }

  trackArrived(event) {
    const media = event.track;
    const { id, quality, rid } = layerOf(media.id);
    const layered = [...this.tracks.entries()].find(([, track]) => quality !== null && track.receivedId === id);
    if (layered)
      return this.addLayer(layered[0], quality, rid, media);
    let cid = id;
    if (!this.pending.has(cid)) {
      // A client whose track ids are not the ones it announced: the oldest announced track of the same kind.
      const type = media.kind === 'audio' ? lk.TrackType.AUDIO : lk.TrackType.VIDEO;
      cid = [...this.pending.keys()].find((key) => this.pending.get(key).type === type);
      if (cid === undefined)
        return warn(`${this.identity} sent a ${media.kind} track it did not announce`);
    }
    const info = this.pending.get(cid);
    this.pending.delete(cid);
    info.mid = quality === null ? (event.transceiver ? event.transceiver.mid || '' : '') : this.simulcast.layered.mid;
    this.tracks.set(info.sid, { info, media, cid, receivedId: id, layers: new Map() });
    if (quality !== null)
      this.addLayer(info.sid, quality, rid, media);
    log(`${this.identity} publishes ${info.sid} (${media.kind})`);
    this.changed();
    this.room.forward(this, info.sid);
  }

  addLayer(sid, quality, mid, media) {
    const track = this.tracks.get(sid);
    track.layers.set(quality, { media, mid, bytes: 0, live: false });
    track.media = track.layers.get(Math.max(...track.layers.keys())).media;
    this.layerTimer ??= setInterval(() => this.watchLayers().catch((error) => warn('layer statistics:', error)), 500);
  }

  // Which layers arrive: a sender holds its upper layers back until its bandwidth allows them, and may drop one.
  async watchLayers() {
    const received = new Map();
    (await this.publisher.getStats()).forEach((stat) => {
      if (stat.type === 'inbound-rtp' && stat.kind === 'video' && stat.mid)
        received.set(stat.mid, stat.bytesReceived || 0);
    });
    let changed = false;
    for (const track of this.tracks.values())
      for (const layer of track.layers.values()) {
        const bytes = received.get(layer.mid) || 0;
        const live = bytes > layer.bytes;
        changed = changed || live !== layer.live;
        Object.assign(layer, { bytes, live });
      }
    if (changed)
      for (const other of this.room.participants.values())
        if (other !== this)
          other.chooseLayers();
  }

  // The layer of a published track that fits what a subscriber asked, as a LiveKit server picks it: the smallest
  // that covers the size asked, else the quality asked, else the highest. Of the layers that arrive (or, before any
  // does, of those announced), the nearest below it, else the lowest.
  layerFor(trackSid, settings) {
    const track = this.tracks.get(trackSid);
    if (!track || track.layers.size === 0)
      return track && track.media;
    let wanted = lk.VideoQuality.HIGH;
    if (settings && settings.width > 0 && settings.height > 0) {
      const covering = track.info.layers
        .filter((layer) => layer.width >= settings.width && layer.height >= settings.height)
        .sort((a, b) => a.width - b.width)[0];
      if (covering)
        wanted = covering.quality;
    } else if (settings && settings.quality <= lk.VideoQuality.HIGH) {
      wanted = settings.quality;
    }
    const live = [...track.layers.keys()].filter((quality) => track.layers.get(quality).live);
    const qualities = (live.length ? live : [...track.layers.keys()]).sort((a, b) => a - b);
    const below = qualities.filter((quality) => quality <= wanted);
    return track.layers.get(below.length ? below[below.length - 1] : qualities[0]).media;
  }

  // A track whose section the client's newest offer no longer sends on has been unpublished.
  dropUnsentTracks(sdp) {
    const sending = new Map();
    for (const section of sdp.split(/\r?\n(?=m=)/)) {
      const mid = /^a=mid:(\S+)/m.exec(section);
      if (mid)
        sending.set(mid[1], /^a=(sendrecv|sendonly)\b/m.test(section));
    }
    for (const [sid, track] of [...this.tracks]) {
      if (track.info.mid && sending.get(track.info.mid) === false)
        this.unpublish(sid);
    }
  }

  unpublish(sid) {
    if (!this.tracks.delete(sid))
      return;
    this.room.stopForwarding(this, sid);
    this.send({ case: 'trackUnpublished', value: new lk.TrackUnpublishedResponse({ trackSid: sid }) });
    this.changed();
  }

  mute(sid, muted) {
    const track = this.tracks.get(sid) || [...this.pending.values()].find((info) => info.sid === sid);
    if (!track)
      return;
    (track.info || track).muted = muted;
    this.changed();
  }

  // Receiving

  subscribe(publisher, trackSid) {
    const track = publisher.tracks.get(trackSid);
    const subscribed = [...this.subscriptions.values()].some((each) => each.publisher === publisher && each.trackSid === trackSid);
    if (!track || !this.permission.canSubscribe || subscribed)
      return;
    const media = publisher.layerFor(trackSid, this.trackSettings.get(trackSid));
    const sender = this.subscriber.addTrack(media, new MediaStream());
    this.subscriptions.set(media.id, { publisher, trackSid, sender });
    this.negotiate();
    this.chooseLayers();
  }

  // Sends each video received in layers in the one that fits what was asked of it, and nothing of a track that the
  // client disabled (a tile it does not show), as a LiveKit server pauses it. The sender's track changes, not the
  // connection: nothing is offered again.
  chooseLayers() {
    for (const [id, subscription] of [...this.subscriptions]) {
      const settings = this.trackSettings.get(subscription.trackSid);
      const paused = Boolean(settings && settings.disabled);
      const media = subscription.publisher.layerFor(subscription.trackSid, settings);
      if (!media || (media.id === id && paused === Boolean(subscription.paused)))
        continue;
      this.subscriptions.delete(id);
      this.subscriptions.set(media.id, subscription);
      subscription.paused = paused;
      log(`${this.identity} receives ${subscription.trackSid} ${paused ? 'paused' : `as ${media.id}`}`);
      subscription.sender.replaceTrack(paused ? null : media).catch((error) => warn('switching a layer:', error));
    }
  }

  unsubscribe(publisher, trackSid) {
    for (const [id, subscription] of this.subscriptions) {
      if (subscription.publisher === publisher && subscription.trackSid === trackSid) {
        this.subscriptions.delete(id);
        try {
          this.subscriber.removeTrack(subscription.sender);
        } catch (error) {
          warn('removing a forwarded track:', error);
        }
        this.negotiate();
      }
    }
  }

  // Offers the subscriber connection: at once, or after the answer to the offer that waits.
  negotiate(iceRestart = false) {
    if (this.gone)
      return;
    this.iceRestart = this.iceRestart || iceRestart;
    if (this.negotiating) {
      this.renegotiate = true;
      return;
    }
    this.negotiating = true;
    this.renegotiate = false;
    this.subscriberWork = this.subscriberWork.then(() => this.offerSubscriber()).catch((error) => {
      this.negotiating = false;
      warn('subscriber offer:', error);
    });
  }

  async offerSubscriber() {
    if (this.gone)
      return;
    const iceRestart = this.iceRestart;
    this.iceRestart = false;
    const offer = await this.subscriber.createOffer({ iceRestart });
    await this.subscriber.setLocalDescription(offer);
    if (this.gone)
      return;
    this.restarting = this.restarting || iceRestart;
    const { sdp, midToTrackId } = this.nameStreams(offer.sdp);
    this.send({ case: 'offer', value: new lk.SessionDescription({ type: 'offer', sdp, id: ++this.offerId, midToTrackId }) });
  }

  async takeSubscriberAnswer(answer) {
    if (this.subscriber.signalingState !== 'have-local-offer')
      return;
    // An answer to an earlier offer, late over the new link: clients that number them say so, and one that answers
    // an ICE restart names new credentials.
    if ((answer.id && answer.id !== this.offerId) || (this.restarting && ufragOf(answer.sdp) === this.answerUfrag))
      return log(`${this.identity}: an answer to an earlier offer is dropped`);
    await this.subscriber.setRemoteDescription({ type: 'answer', sdp: answer.sdp });
    this.answerUfrag = ufragOf(answer.sdp);
    this.restarting = false;
    this.described.add(this.subscriber);
    await this.addEarlyCandidates(this.subscriber);
    this.negotiating = false;
    if (this.renegotiate)
      this.negotiate();
  }

  // Clients find the publisher and the track of what they receive by the stream id "participantSid|trackSid".
  nameStreams(sdp) {
    const names = new Map();
    const midToTrackId = {};
    for (const transceiver of this.subscriber.getTransceivers()) {
      const track = transceiver.sender && transceiver.sender.track;
      const subscription = track && this.subscriptions.get(track.id);
      if (subscription && transceiver.mid) {
        names.set(transceiver.mid, [`${subscription.publisher.sid}|${subscription.trackSid}`, subscription.trackSid]);
        midToTrackId[transceiver.mid] = subscription.trackSid;
      }
    }
    const sections = sdp.split(/\r\n(?=m=)/).map((section) => {
      const mid = /^a=mid:(\S+)/m.exec(section);
      const name = mid && names.get(mid[1]);
      if (!name)
        return section;
      const [stream, track] = name;
      let named = section
        .replace(/^a=msid:.*$/gm, `a=msid:${stream} ${track}`)
        .replace(/^(a=ssrc:\d+ msid:).*$/gm, `$1${stream} ${track}`);
      if (!/^a=msid:/m.test(named))
        named = named.replace(/^(a=mid:.*)$/m, `$1\r\na=msid:${stream} ${track}`);
      return named;
    });
    return { sdp: sections.join('\r\n'), midToTrackId };
  }

  sendData(bytes, label) {
    const channel = this.dataOut[label] || this.dataOut._reliable;
    const queue = this.dataQueue[channel.label];
    // Until the open event has flushed what waits, later packets wait behind it: the native state may read open
    // before the event has run.
    if (channel.readyState === 'open' && queue.length === 0)
      channel.send(bytes);
    else if (channel.readyState === 'connecting' || channel.readyState === 'open')
      queue.push(bytes);
  }

  close() {
    this.gone = true;
    clearInterval(this.layerTimer);
    clearTimeout(this.departure);
    for (const connection of [this.publisher, this.subscriber]) {
      try {
        connection.close();
      } catch (error) {
        warn('closing a connection:', error);
      }
    }
  }
}

module.exports = { Participant, State };
