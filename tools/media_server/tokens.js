// Access tokens: HS256 JSON web tokens signed with the API secret, whose issuer is the API key.
'use strict';

const crypto = require('crypto');

class TokenError extends Error {}

function base64url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}

function sign(claims, secret) {
  const head = base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
  const body = base64url(JSON.stringify(claims));
  const mac = crypto.createHmac('sha256', secret).update(`${head}.${body}`).digest();
  return `${head}.${body}.${base64url(mac)}`;
}

// The claims of a token that `key` issued and `secret` signed and that is valid now; throws TokenError otherwise.
function verify(token, key, secret, now = Date.now() / 1000) {
  const parts = String(token || '').split('.');
  if (parts.length !== 3)
    throw new TokenError('invalid token: malformed');
  let head, claims;
  try {
    head = JSON.parse(Buffer.from(parts[0], 'base64url').toString('utf8'));
    claims = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
  } catch {
    throw new TokenError('invalid token: malformed');
  }
  if (head.alg !== 'HS256' || typeof claims !== 'object' || claims === null)
    throw new TokenError('invalid token: unsupported algorithm');
  const expected = crypto.createHmac('sha256', secret).update(`${parts[0]}.${parts[1]}`).digest();
  const given = Buffer.from(parts[2], 'base64url');
  if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected))
    throw new TokenError('invalid token: signature is invalid');
  if (claims.iss !== key)
    throw new TokenError('invalid token: unknown API key');
  if (typeof claims.exp !== 'number' || claims.exp < now)
    throw new TokenError('invalid token: token is expired (exp)');
  if (typeof claims.nbf === 'number' && claims.nbf > now + 1)
    throw new TokenError('invalid token: token is not valid yet (nbf)');
  return claims;
}

// The bearer token of a request: the "access_token" query value, else the Authorization header.
function tokenOf(request, url) {
  const fromQuery = url.searchParams.get('access_token');
  if (fromQuery)
    return fromQuery;
  const header = request.headers.authorization || '';
  return header.startsWith('Bearer ') ? header.slice(7).trim() : '';
}

module.exports = { TokenError, sign, verify, tokenOf };
