/*
 * Holds a group's rules for its ordinary members as nine plain switches, with a table that ties
 * each switch to its server key and its store column. Code that walks the table can read or write
 * the switches through the member pointers, without naming them one by one.
 */
#pragma once

#include <array>

namespace ondrel {

/// What a group's owner and managers allow or forbid its ordinary members.
struct GroupPermissions {
    // The defaults are the permissive state: nothing muted or forbidden, inviting and card sharing
    // allowed.
    bool isAllMuted = false;
    bool isAllowInvite = true;
    bool isAllowShareCard = true;
    bool isForbidForward = false;
    bool isForbidSave = false;
    bool isForbidCollect = false;
    bool isForbidViewMembers = false;
    bool isForbidAddFriend = false;
    bool isForbidModifyNick = false;

    bool operator==(const GroupPermissions&) const = default;

    struct Flag {
        /// The key in the server's group objects.
        const char* key;
        /// The store's column.
        const char* column;
        bool GroupPermissions::* member;
    };
    static const std::array<Flag, 9> flags;
};

// The size 9 stands here and in the declaration. A tenth switch has to raise both and add a row,
// since missing rows would be filled with null pointers.
inline constexpr std::array<GroupPermissions::Flag, 9> GroupPermissions::flags{{
    {"isAllMuted", "is_all_muted", &GroupPermissions::isAllMuted},
    {"isAllowInvite", "is_allow_invite", &GroupPermissions::isAllowInvite},
    {"isAllowShareCard", "is_allow_share_card", &GroupPermissions::isAllowShareCard},
    {"isForbidForward", "is_forbid_forward", &GroupPermissions::isForbidForward},
    {"isForbidSave", "is_forbid_save", &GroupPermissions::isForbidSave},
    {"isForbidCollect", "is_forbid_collect", &GroupPermissions::isForbidCollect},
    {"isForbidViewMembers", "is_forbid_view_members", &GroupPermissions::isForbidViewMembers},
    {"isForbidAddFriend", "is_forbid_add_friend", &GroupPermissions::isForbidAddFriend},
    {"isForbidModifyNick", "is_forbid_modify_nick", &GroupPermissions::isForbidModifyNick},
}};

} // namespace ondrel
