// Run in a world of its own in the meeting page's main frame, the only one that holds the web channel: no script of
// the page, nor of a frame within it, reaches the client but through the page's window.ondrelMeeting, whose calls and
// answers pass as events on the main frame's document, in JSON text.
(() => {
  'use strict';
  const waiting = [];
  let bridge = null;
  new QWebChannel(qt.webChannelTransport, (channel) => {
    bridge = channel.objects.meeting;
    bridge.answered.connect((id, answer) => {
      document.dispatchEvent(new CustomEvent('ondrel-meeting-answer', { detail: JSON.stringify({ id, answer }) }));
    });
    for (const call of waiting.splice(0))
      bridge.call(...call);
  });
  document.addEventListener('ondrel-meeting-call', (event) => {
    let call = null;
    try {
      call = JSON.parse(event.detail);
    } catch (error) {
      return;
    }
    if (!call || !Number.isInteger(call.id) || typeof call.handler !== 'string')
      return;
    const made = [call.id, call.handler, Array.isArray(call.args) ? call.args : []];
    if (bridge)
      bridge.call(...made);
    else
      waiting.push(made);
  });
})();
