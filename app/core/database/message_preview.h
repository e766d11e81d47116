#pragma once

#include <QString>

namespace ondrel::store {

/// What stands in front of the preview of a group message that mentions the account, or everyone.
inline constexpr char mentionMark[] = "[有人@我] ";
inline constexpr char mentionAllMark[] = "[@所有人] ";

/// The mention mark that `marked` adds in front of `unmarked`, if that is all that tells them apart; else empty. The
/// mark is this device's own: the server's copy of the same message comes without it.
QString addedMentionMark(const QString& marked, const QString& unmarked);

/// The conversation list's one-line text for a message of this `type` (a kind's name or its code). Never fails.
QString formatMessagePreview(const QString& type, const QString& content);

/// Whether a preview says nothing about its message: it is empty or the generic stand-in.
bool isPlaceholderPreview(const QString& preview);

/// Whether users compose messages of this `type` (texts, media, cards, money), unlike tips and notices.
bool isUserWrittenType(const QString& type);

} // namespace ondrel::store
