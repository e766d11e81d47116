#include "services/account/own_profile_saver.h"

#include "core/common/json.h"
#include "core/common/process_wide.h"
#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"

namespace ondrel {

std::optional<QString> draftRefusal(const ProfileDraft& draft)
{
    const QString name = draft.nickName.trimmed();
    if (name.isEmpty())
        return "昵称不能为空";
    if (name.size() > nickNameLimit)
        return "昵称长度不能超过20个字符";
    return std::nullopt;
}

bool isOwnProfile(const QJsonObject& answer)
{
    const Json profile(answer);
    return profile["id"].isPresent() || profile["userId"].isPresent();
}

QJsonObject updateBody(const ProfileDraft& draft)
{
    const bool loaded = isOwnProfile(draft.loaded);
    QJsonObject body = loaded ? draft.loaded : QJsonObject();
    body["nickName"] = draft.nickName.trimmed();
    const QString signature = draft.signature.trimmed();
    if (loaded) {
        body["sex"] = draft.sex.value_or(0) == 1 ? 1 : 0;
        body["signature"] = signature;
    } else {
        if (draft.sex)
            body["sex"] = *draft.sex == 1 ? 1 : 0;
        if (!signature.isEmpty())
            body["signature"] = signature;
    }
    const std::pair<const char*, const QString&> pictures[] = {
        {"headImage", draft.headImage}, {"headImageThumb", draft.headImageThumb}, {"background", draft.background}};
    for (const auto& [key, url] : pictures)
        if (!url.isEmpty())
            body[key] = url;
    return body;
}

OwnProfileSaver& OwnProfileSaver::instance()
{
    static ProcessWide<OwnProfileSaver> one;
    return one.get();
}

OwnProfileSaver::Run OwnProfileSaver::save(const ProfileDraft& draft)
{
    Task<> sent = send(updateBody(draft));
    return {sent, reloadAfter(sent)};
}

Task<> OwnProfileSaver::send(QJsonObject body)
{
    co_await AuthApiService::updateProfile(std::move(body));
}

Task<bool> OwnProfileSaver::reloadAfter(Task<> sent)
{
    try {
        co_await sent;
    } catch (const std::exception&) {
        co_return false;
    }
    // The new name and picture reach every screen, and the connection starts anew with them.
    co_await CurrentUserNotifier::instance().reloadProfile();
    co_return true;
}

} // namespace ondrel
