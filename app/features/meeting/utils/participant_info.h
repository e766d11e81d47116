#pragma once

#include "core/media/livekit_client.h"

#include <QString>

#include <optional>

namespace ondrel {

/// What a meeting shows of a participant, read from the name and metadata texts that the service wrote into its
/// token: each is plain text or a JSON object with "name", "nickname", "displayName" or "username", "avatarUrl" and
/// "role". Both are other people's input; every text is parsed once and remembered.
struct ParticipantInfo {
    QString name;
    /// "host", "admin" or "member", or whatever other text the server wrote.
    QString role = "member";
    std::optional<QString> avatarUrl;

    /// `joinedName` is the name text that the participant joined with: a rename changes the name shown, never the
    /// role. Without it the current name text counts.
    static ParticipantInfo fromParticipant(const livekit::Participant& participant,
                                           const std::optional<QString>& joinedName = std::nullopt);
    static ParticipantInfo fromTexts(const QString& identity, const QString& name, const QString& metadata,
                                     const std::optional<QString>& joinedName = std::nullopt);

    bool operator==(const ParticipantInfo&) const = default;
};

/// The avatar of a chat line: the metadata's "avatarUrl" when the metadata is a JSON object and that is a text.
std::optional<QString> metadataAvatarUrl(const QString& metadata);

} // namespace ondrel
