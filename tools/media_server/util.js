'use strict';

const crypto = require('crypto');

const verbose = Boolean(process.env.MEDIA_SERVER_VERBOSE);

function newSid(prefix) {
  return prefix + crypto.randomBytes(9).toString('base64url');
}

function log(...words) {
  if (verbose)
    console.error('[media-server]', ...words);
}

// A signal in one line for the verbose log: its kind and its fields, descriptions cut short.
function describe({ case: kind, value }) {
  if (!verbose)
    return kind;
  let text;
  try {
    text = JSON.stringify(value && typeof value.toJson === 'function' ? value.toJson() : value, (key, field) => {
      if (typeof field === 'bigint')
        return String(field);
      if (key === 'sdp' && typeof field === 'string')
        return `${field.length} chars${/a=ice-ufrag:(\S+)/.test(field) ? ` ufrag ${/a=ice-ufrag:(\S+)/.exec(field)[1]}` : ''}`;
      return field;
    });
  } catch (error) {
    text = String(error);
  }
  return `${kind} ${text && text.length > 600 ? `${text.slice(0, 600)}...` : text}`;
}

function warn(...words) {
  console.error('[media-server]', ...words.map((word) => (word instanceof Error ? word.stack : word)));
}

module.exports = { newSid, log, warn, describe };
