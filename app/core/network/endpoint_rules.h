#pragma once

#include <QString>

#include <chrono>

/// What the protocol demands of a request, by its path without the query.
namespace ondrel::EndpointRules {

bool carriesToken(const QString& path);
bool isEnciphered(const QString& path);
/// A purchase: sent once whatever befalls it, since a second sending could charge twice.
bool isSentOnce(const QString& path);
/// How long the whole exchange may take.
std::chrono::seconds timeout(const QString& path);
/// The largest answer that is read.
qint64 maxReplyBytes(const QString& path);

} // namespace ondrel::EndpointRules

/// The codes of the envelope that mean the same on every path.
namespace ondrel::EnvelopeCode {

inline constexpr int success = 200;
inline constexpr int notSignedIn = 400;
inline constexpr int tokenExpired = 401;

} // namespace ondrel::EnvelopeCode
