#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/message/chat_message.h"

namespace ondrel {

struct BubbleInputs {
    ChatMessage message;
    ChatType chatType = ChatType::Single;
    QString sessionId;
    bool isGroupOwner = false;
    bool isGroupManager = false;
    bool forbidForward = false;
    bool forbidSave = false;
    bool forbidCollect = false;
    bool isMultiSelectMode = false;
    bool isSelected = false;

    bool isGroup() const { return chatType == ChatType::Group; }
    bool isAdministrator() const { return isGroupOwner || isGroupManager; }
    /// A group's bans bind its ordinary members only.
    bool allowedDespite(bool ban) const { return !ban || !isGroup() || isAdministrator(); }

    bool operator==(const BubbleInputs&) const = default;
};

/// How a bubble asks its chat for a change. What is empty is not offered. A callback may destroy the bubble, and may be
/// called after the bubble has gone (from its menu), but only while the host lives.
struct BubbleCallbacks {
    std::function<void()> recall;
    std::function<void(QString senderName, QString content)> quote;
    std::function<void()> quoteTap;
    std::function<void()> remove;
    std::function<void()> collect;
    std::function<void()> pinTop;
    std::function<void()> forward;
    std::function<void()> toggleSelect;
    std::function<void()> enterMultiSelect;
    /// Refreshes the sender's profile and gives the present avatar.
    std::function<Task<std::optional<QString>>()> avatarRefresh;
    std::function<void(Json invitation)> acceptInvite;
    std::function<void(Json invitation)> rejectInvite;
    std::function<void(Json invitation)> recallInvite;
    /// The address is the one that `messageImage` gives.
    std::function<void(QString imageUrl)> imageTap;
    std::function<void()> avatarLongPress;
    std::function<void()> resend;
    /// A call record was tapped.
    std::function<void(QString peerId, bool video)> callBack;
};

} // namespace ondrel
