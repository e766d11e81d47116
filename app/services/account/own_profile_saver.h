#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

#include <QJsonObject>

namespace ondrel {

/// What the profile editor holds when the user saves.
struct ProfileDraft {
    /// The own profile as "/user/self" gave it; empty while none has been loaded.
    QJsonObject loaded;
    QString nickName;
    /// 1 male, 0 female; none while the user has chosen neither and nothing was loaded.
    std::optional<int> sex;
    QString signature;
    /// Each empty one keeps the loaded value.
    QString headImage;
    QString headImageThumb;
    QString background;
};

inline constexpr int nickNameLimit = 20;

/// Whether an answer of "/user/self" is a profile: an object with an "id" or a "userId". An empty answer gives the
/// whole envelope, which must not count as loaded.
bool isOwnProfile(const QJsonObject& answer);

/// Why the draft cannot be saved ("昵称不能为空"), or none.
std::optional<QString> draftRefusal(const ProfileDraft& draft);

/// The body of the update: the loaded profile with the draft's values over it. Before a profile has loaded, a sex and
/// a signature go only when the user gave them, so that a failed or empty load cannot overwrite them with blanks.
QJsonObject updateBody(const ProfileDraft& draft);

/// Saves the own profile. It belongs to no page, so that a save finishes, and the session takes up the new profile,
/// also when the editor has closed meanwhile.
class OwnProfileSaver : public AccountBound {
public:
    struct Run {
        /// Finishes when the server has taken the update, or throws its refusal.
        Task<> sent;
        /// True once the profile has been loaded again after a success; false after a refusal. Never fails.
        Task<bool> done;
    };

    static OwnProfileSaver& instance();

    /// The draft must have passed `draftRefusal`.
    Run save(const ProfileDraft& draft);

private:
    Task<> send(QJsonObject body);
    Task<bool> reloadAfter(Task<> sent);
};

} // namespace ondrel
