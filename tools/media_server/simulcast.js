// The layers of a simulcast video, each received as a track of its own. WebRTC here receives one stream per section,
// so the publisher's offer is rewritten before it is taken: the section that sends layers becomes one receiving
// section per layer, whose mid is the layer's rid, and the rid's header extension is read as the mid's, which routes
// each layer's packets to its own section. The answer is folded back into the one section that the client offered.
// One video of a participant is received so, the first that offers layers: the rids of a second would name the same
// sections, so it is answered without layers and in the formats that the first leaves out, to be told apart by them.
// That takes a client that offers several formats for a video, as the browser client does. The native one offers
// VP8 alone and gives its screen shares layers too: its offers are taken as they come, and wrtc receives the first
// layer of each of its videos only.
'use strict';

const midUri = 'urn:ietf:params:rtp-hdrext:sdes:mid';
const ridUri = 'urn:ietf:params:rtp-hdrext:sdes:rtp-stream-id';
const repairedRidUri = 'urn:ietf:params:rtp-hdrext:sdes:repaired-rtp-stream-id';

// LiveKit's names of its layers, lowest first.
const qualityOfRid = { q: 0, h: 1, f: 2 };

// The session part and the media sections, each without its last line break.
function split(sdp) {
  const [head, ...sections] = sdp.replace(/(\r\n)+$/, '').split(/\r\n(?=m=)/);
  return { head, sections };
}

function join({ head, sections }) {
  return `${[head, ...sections].join('\r\n')}\r\n`;
}

const midOf = (section) => (/^a=mid:(\S+)/m.exec(section) || [])[1];
const ridsOf = (section) => [...section.matchAll(/^a=rid:(\S+) send\b.*$/gm)].map((match) => match[1]);
const extensionId = (section, uri) => (new RegExp(`^a=extmap:(\\d+)(?:/\\S+)? ${uri}$`, 'm').exec(section) || [])[1];
const withoutLines = (section, pattern) => section.split('\r\n').filter((line) => !pattern.test(line)).join('\r\n');

const formatsOf = (section) => (/^m=\S+ \S+ \S+((?: \d+)*)$/m.exec(section) || ['', ''])[1].trim().split(' ');

// With only the formats that `kept` keeps, and their lines.
function keepFormats(section, kept) {
  const formats = formatsOf(section);
  const dropped = formats.filter((format) => format && !kept(format));
  // A section needs one format, even one that nothing is sent in.
  if (dropped.length === 0 || dropped.length === formats.length)
    return section;
  return withoutLines(section, new RegExp(`^a=(rtpmap|fmtp|rtcp-fb):(${dropped.join('|')}) `))
    .replace(/^(m=\S+ \S+ \S+)((?: \d+)*)$/m, (line, start, list) =>
      start + list.split(' ').filter((format) => format && kept(format)).map((format) => ` ${format}`).join(''));
}

const isRtp = (section) => /^m=(audio|video) /.test(section);
const midExtension = (section) => extensionId(section, midUri);

class SimulcastOffers {
  // Disabled, it takes offers, answers and candidates as they are.
  constructor(enabled) {
    this.enabled = enabled;
    // The section received in layers once chosen: { mid, rids, format }.
    this.layered = null;
    // The last offer's mids in order, before and after the rewriting, for candidates, and the id of the client's
    // mid extension in each of its sections.
    this.mids = [];
    this.rewrittenMids = [];
    this.midIds = new Map();
    // The id that each section's mid is read from here, fixed when the section first comes; null for the client's.
    this.readMidFrom = new Map();
    this.ridId = null;
  }

  // The offer as this side takes it. Every offer is rewritten alike, from the first on, since a renegotiation may not
  // move an extension: no section reads the client's mid extension, every video section reads the mid from the
  // rid's extension, and the sections that are no layers are told apart by their SSRCs (or, for another video that
  // offers layers and so names none, by its formats).
  rewrite(sdp) {
    if (!this.enabled)
      return sdp;
    const offer = split(sdp);
    if (!this.layered) {
      const section = offer.sections.find((each) => /^m=video/.test(each) && ridsOf(each).length > 1 &&
        extensionId(each, ridUri) && !this.readMidFrom.has(midOf(each)));
      if (section)
        // The layers come in the client's first format alone: its retransmissions would name their layer in the
        // repaired rid, which nothing reads here, and the sender's probes for more bandwidth would go unheard, which
        // keeps it to its lowest layer.
        this.layered = { mid: midOf(section), rids: ridsOf(section), format: formatsOf(section)[0] };
    }
    const layered = this.layered;
    this.ridId ??= offer.sections.map((section) => extensionId(section, ridUri)).find(Boolean) ?? null;
    this.mids = offer.sections.map(midOf);
    this.midIds = new Map(offer.sections.map((section) => [midOf(section), midExtension(section)]));
    this.rewrittenMids = [];
    const sections = [];
    for (const section of offer.sections) {
      const mid = midOf(section);
      if (!isRtp(section)) {
        sections.push(section);
        this.rewrittenMids.push(mid);
        continue;
      }
      // Whichever section comes last sets the extensions that the transport reads, so each reads the mid alike once
      // the rid's extension is known: a section of the client's own mid before that keeps it.
      if (!this.readMidFrom.has(mid))
        this.readMidFrom.set(mid, this.ridId);
      const readFrom = this.readMidFrom.get(mid);
      let plain = section;
      if (readFrom !== null) {
        plain = withoutLines(section, new RegExp(`^a=extmap:(${readFrom}(/\\S+)? .*|\\d+(/\\S+)? (${midUri}|${repairedRidUri}))$`))
          .replace(/^(a=mid:.*)$/m, `$1\r\na=extmap:${readFrom} ${midUri}`);
      }
      if (!layered || mid !== layered.mid || readFrom === null) {
        // A video in one stream comes in its first format alone, and another that offers layers in the others, so
        // that its formats tell its packets apart: they carry neither a mid nor a rid that is read here, nor the SSRCs
        // that its offer does not name.
        const retransmits = (format) => new RegExp(`^a=fmtp:${format} apt=${layered && layered.format}\\b`, 'm').test(section);
        if (/^m=video/.test(section) && readFrom !== null) {
          const first = formatsOf(section)[0];
          plain = layered && ridsOf(section).length > 0
            ? keepFormats(plain, (format) => format !== layered.format && !retransmits(format))
            : keepFormats(plain, (format) => format === first);
        }
        sections.push(withoutLines(plain, /^a=(rid|simulcast):/));
        this.rewrittenMids.push(mid);
        continue;
      }
      const single = keepFormats(withoutLines(plain, /^a=(rid|simulcast|ssrc|ssrc-group):/), (format) => format === layered.format);
      for (const rid of layered.rids) {
        sections.push(single
          .replace(/^a=mid:\S+$/m, `a=mid:${rid}`)
          .replace(/^a=msid:(\S+) (\S+)$/m, `a=msid:$1 $2|${rid}`));
        this.rewrittenMids.push(rid);
      }
    }
    offer.sections = sections;
    offer.head = offer.head.replace(/^a=group:BUNDLE .*$/m, `a=group:BUNDLE ${this.rewrittenMids.join(' ')}`);
    return join(offer);
  }

  // This side's answer as the client expects it: the client's own extensions, and the layers in one section.
  fold(sdp) {
    if (!this.enabled)
      return sdp;
    const answer = split(sdp);
    const layered = this.layered;
    const sections = [];
    for (const section of answer.sections) {
      const mid = midOf(section);
      const layer = layered && layered.rids.includes(mid);
      if (layer && mid !== layered.rids[0])
        continue;
      if (!isRtp(section)) {
        sections.push(section);
        continue;
      }
      const ownMid = layer ? layered.mid : mid;
      if (this.readMidFrom.get(ownMid) === null) {
        sections.push(section);
        continue;
      }
      const ridId = midExtension(section);
      let own = withoutLines(section, new RegExp(`^a=extmap:\\d+(/\\S+)? ${midUri}$`)).replace(/^a=mid:\S+$/m, `a=mid:${ownMid}`);
      if (layer && ridId)
        own = own.replace(/^(a=mid:.*)$/m, `$1\r\na=extmap:${ridId} ${ridUri}`);
      if (this.midIds.get(ownMid))
        own = own.replace(/^(a=mid:.*)$/m, `$1\r\na=extmap:${this.midIds.get(ownMid)} ${midUri}`);
      if (layer)
        own = `${own}\r\n${layered.rids.map((rid) => `a=rid:${rid} recv`).join('\r\n')}\r\na=simulcast:recv ${layered.rids.join(';')}`;
      sections.push(own);
    }
    answer.sections = sections;
    answer.head = answer.head.replace(/^a=group:BUNDLE .*$/m, `a=group:BUNDLE ${this.mids.join(' ')}`);
    return join(answer);
  }

  // A candidate of the client's, for the rewritten offer.
  candidateIn(init) {
    const offered = init.sdpMid ?? this.mids[init.sdpMLineIndex];
    if (!this.mids.includes(offered))
      return init;
    const mid = this.layered && offered === this.layered.mid ? this.layered.rids[0] : offered;
    return { ...init, sdpMid: mid, sdpMLineIndex: this.rewrittenMids.indexOf(mid) };
  }

  // A candidate of this side's, for the client's offer.
  candidateOut(init) {
    const layer = this.layered && this.layered.rids.includes(init.sdpMid);
    const mid = layer ? this.layered.mid : init.sdpMid;
    const at = this.mids.indexOf(mid);
    return at < 0 ? init : { ...init, sdpMid: mid, sdpMLineIndex: at };
  }
}

// A received track's id and the layer it carries, from the id that its rewritten section gave it.
function layerOf(trackId) {
  const [id, rid] = String(trackId).split('|');
  return { id, rid, quality: rid in qualityOfRid ? qualityOfRid[rid] : null };
}

module.exports = { SimulcastOffers, layerOf };
