/*
 * Sorts request paths by fixed lists of texts and derives from them how a request is sent and how
 * much time and space its answer gets. A path that matches no list carries the token, goes out in
 * plain form and has the smaller limits.
 */
#include "core/network/endpoint_rules.h"

namespace ondrel::EndpointRules {

namespace {

using Texts = std::initializer_list<QStringView>;

bool isAny(const QString& path, Texts paths)
{
    return std::ranges::any_of(paths, [&](QStringView other) { return path == other; });
}

bool containsAny(const QString& path, Texts parts)
{
    return std::ranges::any_of(parts, [&](QStringView part) { return path.contains(part); });
}

} // namespace

// The first list must match the whole path, so "/login" does not cover "/loginSms"; the second
// matches anywhere in it.
bool carriesToken(const QString& path)
{
    return !isAny(path, {u"/register", u"/login", u"/loginSms", u"/refreshToken"}) &&
           !containsAny(path, {u"/captcha/", u"/qrLogin/generate", u"/qrLogin/status/", u"/qrLogin/exchange"});
}

bool isEnciphered(const QString& path)
{
    // Only the end counts here, so a longer path that merely starts with this text stays plain.
    return path.endsWith(u"/user/update") ||
           containsAny(path, {u"/friend/request/apply", u"/user/payPassword", u"/message/send", u"/group/request/apply",
                              u"/redPacket/send", u"/transfer/send"});
}

bool isSentOnce(const QString& path)
{
    return path.startsWith(u"/goodsOrder/purchase") ||
           isAny(path, {u"/vip/commodity/purchase", u"/memberOrder/purchaseVip"});
}

namespace {

/// The answers that hold a whole account's worth.
bool isBulky(const QString& path)
{
    return containsAny(path, {u"bootstrap", u"/group/members", u"home/sync", u"friend/changes"});
}

} // namespace

std::chrono::seconds timeout(const QString& path)
{
    return std::chrono::seconds(isBulky(path) ? 120 : 20);
}

qint64 maxReplyBytes(const QString& path)
{
    // The shift by 20 turns MiB into bytes: 8 becomes 8388608. Widening to qint64 comes first, so
    // the shift is not done in int.
    return qint64(isBulky(path) ? 64 : 8) << 20;
}

} // namespace ondrel::EndpointRules
