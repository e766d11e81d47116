// The page's end of the audio bridge, for tests: a peer connection with the data channel "audioChannel", as the
// script that the meeting view injects opens it, and a note of what the channel receives: "metadata" (the texts),
// "audioMessages", "audioBytes", "firstSamples" (of the first buffer) and "closed".
'use strict';

function openAudioChannel() {
  const received = { metadata: [], audioMessages: 0, audioBytes: 0, firstSamples: [], opened: false, closed: false };
  const connection = new RTCPeerConnection();
  const channel = connection.createDataChannel('audioChannel');
  channel.binaryType = 'arraybuffer';
  channel.onopen = () => { received.opened = true; };
  channel.onclose = () => { received.closed = true; };
  // A busy machine may end the connection before the channel's own close has arrived.
  connection.addEventListener('connectionstatechange', () => {
    if (['disconnected', 'failed', 'closed'].includes(connection.connectionState))
      received.closed = true;
  });
  channel.onmessage = (event) => {
    if (typeof event.data === 'string') {
      received.metadata.push(event.data);
      return;
    }
    received.audioMessages += 1;
    received.audioBytes += event.data.byteLength;
    if (!received.firstSamples.length)
      received.firstSamples = Array.from(new Float32Array(event.data, 0, 4));
  };
  return { connection, received };
}
