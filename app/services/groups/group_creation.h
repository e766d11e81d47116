#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What the create form gives.
struct NewGroup {
    QString name;
    QString headImage;
    QString headImageThumb;
};

/// What the edit form gives, trimmed; an absent text is not sent.
struct GroupEdit {
    QString groupId;
    /// The group as the server sent it, which the change repeats; empty when it could not be loaded.
    QJsonObject loaded;
    QString name;
    std::optional<QString> remark;
    QString nickname;
    QString headImage;
    QString headImageThumb;
};

/// The creation of a group, the changes of its own card, and applications to join one. Each runs to its end when its
/// page has closed, and fails with the error to show.
class GroupCreation : public AccountBound {
public:
    static GroupCreation& instance();

    /// Creates the group with the user as its only member, and stores it and its conversation. Gives the server's
    /// group with its id put in, or with no id when the server named none.
    Task<Json> create(NewGroup group);
    /// The remark and the user's nickname that the create form was given, for the group just created.
    Task<> sendOwnNames(Json created, QString remark, QString nickname);

    /// On the server, then the name and the picture in the stored group and its conversation.
    Task<> edit(GroupEdit edit);

    /// Sends the application and catches up with the server, which may have let the user in. Gives the answer's
    /// "status": 2 when the user is a member now.
    Task<std::optional<qint64>> apply(QString groupId, QString remark);
};

} // namespace ondrel
