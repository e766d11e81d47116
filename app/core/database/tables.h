/*
 * Gives each table its own bit, so that one `Tables` value can name several: Messages | Users is 1
 * | 4 = 5.
 */
#pragma once

#include <QFlags>

namespace ondrel {

enum class Table {
    Messages = 1 << 0,
    Sessions = 1 << 1,
    Users = 1 << 2,
    Friends = 1 << 3,
    FriendGroups = 1 << 4,
    Blacklists = 1 << 5,
    GroupSummaries = 1 << 6,
    GroupMembers = 1 << 7,
    DeletedMessages = 1 << 8,
    GeneralCaches = 1 << 9,
    GroupNoticeCaches = 1 << 10,
    SyncCursors = 1 << 11,
    UserEvents = 1 << 12,
};
Q_DECLARE_FLAGS(Tables, Table)

constexpr Tables operator|(Table a, Table b)
{
    return Tables(a) | b;
}

} // namespace ondrel
