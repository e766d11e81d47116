// Run in the meeting page's main frame before its own scripts. It gives the page its calls into the client,
// window.ondrelMeeting.callHandler(name, ...arguments), each a promise of the client's answer (through the world that
// holds the web channel, meeting_channel.js), and carries the
// computer's sound into the page's screen shares: the client answers a peer connection whose data channel
// "audioChannel" brings first the sound's format as JSON, then its samples as 32-bit floats.
(() => {
  'use strict';
  if (window.ondrelMeeting)
    return;

  const pending = new Map();
  let nextId = 1;
  document.addEventListener('ondrel-meeting-answer', (event) => {
    const { id, answer } = JSON.parse(event.detail);
    const settle = pending.get(id);
    pending.delete(id);
    if (settle)
      settle(JSON.parse(answer)[0]);
  });
  const callHandler = (handler, ...args) => new Promise((settle) => {
    const id = nextId++;
    pending.set(id, settle);
    document.dispatchEvent(
      new CustomEvent('ondrel-meeting-call', { detail: JSON.stringify({ id, handler, args }) }));
  });
  Object.defineProperty(window, 'ondrelMeeting', { value: Object.freeze({ callHandler }) });

  const devices = navigator.mediaDevices;
  if (!devices || !devices.getDisplayMedia || devices.getDisplayMedia.ondrelWrapped)
    return;
  const capture = devices.getDisplayMedia.bind(devices);

  /// Plays the channel's samples into `destination`, piece after piece.
  function player(context, destination) {
    const format = { sampleRate: 48000, channels: 2, nonInterleaved: true };
    let nextStart = context.currentTime;
    return (data) => {
      if (context.state === 'suspended')
        context.resume();
      if (typeof data === 'string') {
        let message = null;
        try {
          message = JSON.parse(data);
        } catch (error) {
          return;
        }
        if (!message || message.type !== 'metadata')
          return;
        format.sampleRate = message.sampleRate || 48000;
        format.channels = message.channels || 2;
        format.nonInterleaved = message.isNonInterleaved !== false;
        return;
      }
      const samples = new Float32Array(data);
      const frames = Math.floor(samples.length / format.channels);
      if (!frames)
        return;
      const buffer = context.createBuffer(format.channels, frames, format.sampleRate);
      for (let c = 0; c < format.channels; c += 1) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; i += 1)
          out[i] = format.nonInterleaved ? samples[c * frames + i] : samples[i * format.channels + c];
      }
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(destination);
      const start = Math.max(nextStart, context.currentTime);
      source.start(start);
      nextStart = start + buffer.duration;
    };
  }

  async function getDisplayMedia(constraints) {
    try {
      if (constraints && typeof constraints.video === 'object')
        constraints.video.frameRate = { ideal: 15, max: 30 };
      const stream = await capture(constraints);
      const context = new AudioContext();
      const destination = context.createMediaStreamDestination();
      stream.addTrack(destination.stream.getAudioTracks()[0]);
      const connection = new RTCPeerConnection();
      const channel = connection.createDataChannel('audioChannel');
      channel.binaryType = 'arraybuffer';
      const play = player(context, destination);
      channel.onmessage = (event) => play(event.data);
      const end = () => {
        connection.close();
        context.close();
      };
      await connection.setLocalDescription(await connection.createOffer());
      const { sdp, type } = connection.localDescription;
      const answer = await callHandler('localSdpExchange', { sdp, type });
      if (!answer || !answer.sdp) {
        end();
        return stream;
      }
      await connection.setRemoteDescription({ sdp: answer.sdp, type: answer.type });
      const video = stream.getVideoTracks()[0];
      if (video) {
        const stop = video.stop.bind(video);
        video.stop = () => {
          stop();
          callHandler('stopLocalScreenShare');
          end();
        };
      }
      return stream;
    } catch (error) {
      console.error('getDisplayMedia: ' + (error && error.stack || error));
      throw error;
    }
  }
  getDisplayMedia.ondrelWrapped = true;
  devices.getDisplayMedia = getDisplayMedia;
})();
