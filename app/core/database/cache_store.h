#pragma once

#include <QString>

#include <optional>

// JSON texts that let a screen show at once what it showed last time. The store never looks into them.

namespace ondrel {

class Db;

/// Every key of the general cache.
namespace CacheKey {
inline constexpr char newFriends[] = "new_friends";
inline constexpr char systemNotice[] = "system_notice";
inline constexpr char groupApplications[] = "group_applications";
inline constexpr char safetySchool[] = "safety_school";
inline constexpr char momentsFirstPage[] = "orbiel_page1";
inline constexpr char claimedPackets[] = "fund_claimed_packets";
inline constexpr char claimedTransfers[] = "fund_claimed_transfers";

/// A group's pinned message; the empty text for none.
inline QString topMessage(const QString& groupId)
{
    return "top_msg_" + groupId;
}
} // namespace CacheKey

namespace store {

std::optional<QString> getGeneralCache(Db& db, const QString& owner, const QString& key);
void saveGeneralCache(Db& db, const QString& owner, const QString& key, const QString& text);

std::optional<QString> getGroupNoticeCache(Db& db, const QString& owner, const QString& groupId);
void saveGroupNoticeCache(Db& db, const QString& owner, const QString& groupId, const QString& text);

} // namespace store
} // namespace ondrel
