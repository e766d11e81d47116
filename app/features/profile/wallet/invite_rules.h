#pragma once

#include "core/common/json.h"

namespace ondrel {

/// One page of "/user/myTeam", whatever shape it came in.
struct TeamPage {
    /// Only the objects among the records.
    QList<Json> records;
    /// All records, objects or not: a page of 20 is full.
    qsizetype received = 0;
    /// None where the answer gives no integer.
    std::optional<qint64> total;
};

TeamPage teamPageOf(const Json& answer);

/// The nickname, else the user name, else the phone (an 11-digit one masked as "138****5678"), else "未知用户".
QString inviteeName(const Json& record);
/// The friendly time of "createTime", which may also be {"year", "monthValue", "dayOfMonth"}; empty when none.
QString inviteTime(const Json& createTime);

} // namespace ondrel
