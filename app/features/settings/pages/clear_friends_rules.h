#pragma once

#include <QString>

namespace ondrel {

/// What "/clear_friends?type=" lists.
struct AbnormalKind {
    QString title;
    /// Of "/friend/status/page"; empty for the users who blocked `me`, who come from their own list.
    QString category;
    /// Only looked at: no ticks and no clean-up.
    bool readOnly = false;
};

/// "banned", "unregistered", "deleted_me" or "blacklisted_me"; any other type lists the banned friends under a title
/// of its own.
AbnormalKind abnormalKindOf(const QString& type);

} // namespace ondrel
