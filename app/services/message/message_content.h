#pragma once

#include "core/common/json.h"
#include "services/message/chat_message.h"

// Reading what a message holds. Its content is another person's input, so it never chooses a file of this machine.

namespace ondrel {

/// A web or "data:" address as it is, and anything else as a path on the server. Empty stays empty.
QString remoteAddress(const QString& address);

/// Whether this client wrote the message. Not so for a forwarded copy, nor for one from another device.
bool wasSentFromHere(const ChatMessage& message);

/// `address` as a local path when the message was sent from here and that regular file is still there.
std::optional<QString> ownLocalFile(const ChatMessage& message, const QString& address);

/// The own local file at `address`, else `remoteAddress`.
QString mediaAddress(const ChatMessage& message, const QString& address);

/// The remote address in a value of the content or, when that is absent, in a content that is a bare address.
QString contentAddress(const ChatMessage& message, const Json& value);

/// For a skin or a quote's thumbnail, which are never local files: one of our assets, else `remoteAddress`.
QString decorationAddress(const QString& address);

/// The name on a user's or a group's card; empty without one.
QString cardName(const Json& content);

/// The picture of an image message: the file that was sent while it is there, else the remote address. Empty when the
/// content names no picture.
QString messageImage(const ChatMessage& message);

/// The frame that the storage makes of a remote video.
QString videoSnapshotUrl(const QString& videoUrl);

/// The text of a tip, or none when it shows nothing.
std::optional<QString> systemTipContent(const ChatMessage& message);
/// Whether a message of this type is a centred tip.
bool isSystemTip(const QString& type);

} // namespace ondrel
