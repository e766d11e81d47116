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

function warn(...words) {
  console.error('[media-server]', ...words.map((word) => (word instanceof Error ? word.stack : word)));
}

module.exports = { newSid, log, warn };
