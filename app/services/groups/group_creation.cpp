/*
 * Creates groups, changes their names and pictures, and sends applications to join. Each operation
 * calls the server first and touches the store only when that call has returned, so a failed call
 * leaves the stored rows alone. A creation writes the conversation and the group in one database
 * job and then starts a sync; an edit loads the rows that exist and overwrites just the filled
 * fields. The object that create returns carries the id that sendOwnNames needs.
 */
#include "services/groups/group_creation.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/sync/sync_service.h"

namespace ondrel {

namespace {

// The server's object is the base and the form's values are laid over it, so name and pictures are
// those of the form, while other fields of the answer are kept.
void storeCreated(Db& db, const QString& owner, const QString& groupId, const NewGroup& group, const Json& created)
{
    // The conversation has a single picture: the large one, or the thumbnail when there is no
    // large one.
    const QString avatar = group.headImage.isEmpty() ? group.headImageThumb : group.headImage;
    store::upsertEnteredGroupSession(db, owner, groupId, group.name, avatar);
    QJsonObject row = created.isObject() ? created.object() : QJsonObject();
    row["id"] = groupId;
    row["name"] = group.name;
    row["ownerId"] = owner;
    row["headImage"] = group.headImage;
    row["headImageThumb"] = group.headImageThumb;
    store::updateGroupSummaryFromMap(db, owner, groupId, Json(row));
}

/// Only what changed: the rest of the rows stays as the server last said.
void storeEdited(Db& db, const QString& owner, const GroupEdit& edit)
{
    // The conversation and the group row are looked up separately; one that is not stored is
    // skipped, not created.
    if (auto session = store::getSession(db, owner, SessionIdUtil::ofGroup(edit.groupId))) {
        if (!edit.name.isEmpty()) {
            session->name = edit.name;
            session->title = edit.name;
        }
        // Only the large picture reaches the conversation. A new thumbnail alone changes just the
        // group row.
        if (!edit.headImage.isEmpty()) {
            session->avatar = edit.headImage;
            session->headImage = edit.headImage;
        }
        store::saveSession(db, *session);
    }
    if (auto group = store::getGroupSummary(db, owner, edit.groupId)) {
        if (!edit.name.isEmpty())
            group->name = group->showGroupName = edit.name;
        if (!edit.headImage.isEmpty())
            group->headImage = edit.headImage;
        if (!edit.headImageThumb.isEmpty())
            group->headImageThumb = edit.headImageThumb;
        store::saveGroupSummary(db, *group);
    }
}

// Turns an empty text into an absent one, which leaves the field out of the request.
std::optional<QString> filled(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

GroupCreation& GroupCreation::instance()
{
    static ProcessWide<GroupCreation> one;
    return one.get();
}

Task<Json> GroupCreation::create(NewGroup group)
{
    const QString owner = currentUserId();
    const QJsonArray members = owner.isEmpty() ? QJsonArray() : QJsonArray{owner};
    const Json created =
        co_await GroupApiService::createGroup(group.name, group.headImage, group.headImageThumb, members);
    // The id may come under either name; it is returned as "id" in both cases.
    const QString groupId = created.firstFilled("id", "groupId").text();
    QJsonObject answer = created.isObject() ? created.object() : QJsonObject();
    // Also taken when nobody was signed in: nothing is stored then, and a missing "id" tells the
    // caller so, even if the server named one.
    if (groupId.isEmpty() || owner.isEmpty()) {
        answer.remove("id");
        co_return Json(answer);
    }
    // Awaited, so the rows exist before the sync starts and before the caller gets the group.
    co_await db().write(storeCreated, owner, groupId, group, created);
    SyncService::instance().triggerSync(owner);
    answer["id"] = groupId;
    co_return Json(answer);
}

Task<> GroupCreation::sendOwnNames(Json created, QString remark, QString nickname)
{
    if (remark.isEmpty() && nickname.isEmpty())
        co_return;
    const QString groupId = created["id"].text();
    // Relies on the "id" that create puts in.
    co_await GroupApiService::updateGroup(created.object(), groupId,
                                          {.remarkGroupName = filled(remark), .remarkNickName = filled(nickname)});
}

Task<> GroupCreation::edit(GroupEdit edit)
{
    const QString owner = currentUserId();
    // An empty remark that is present is sent, and can so replace an old one; an empty nickname or
    // picture is left out.
    co_await GroupApiService::updateGroup(edit.loaded, edit.groupId,
                                          {.name = edit.name,
                                           .remarkGroupName = edit.remark,
                                           .remarkNickName = filled(edit.nickname),
                                           .headImage = filled(edit.headImage),
                                           .headImageThumb = filled(edit.headImageThumb)});
    co_await db().write(storeEdited, owner, edit);
}

Task<std::optional<qint64>> GroupCreation::apply(QString groupId, QString remark)
{
    const Json answer = co_await GroupApiService::applyGroup(groupId, remark);
    // Unlike in create the sync is awaited, so the caller gets the status after it.
    if (const QString owner = currentUserId(); !owner.isEmpty())
        co_await SyncService::instance().triggerSync(owner);
    co_return answer["status"].optInteger();
}

} // namespace ondrel
