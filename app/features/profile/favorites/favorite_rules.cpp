#include "features/profile/favorites/favorite_rules.h"

#include "core/common/message_type.h"
#include "core/people/profile.h"
#include "features/profile/favorites/favorite_body.h"
#include "services/message/merged_record.h"

namespace ondrel {

namespace {

FavoriteOpening toRoute(const char* route, const QString& address, const char* missing)
{
    if (address.isEmpty())
        return {.text = missing};
    return {.kind = FavoriteOpening::Kind::Route, .route = Path(route).with("url", address)};
}

} // namespace

FavoriteItem FavoriteItem::from(const Json& record)
{
    return {.id = record["id"].text(),
            .messageId = record.first("messageId", "id").text(),
            .sessionId = record["sessionId"].text(),
            .type = int(parseInteger(record.first("messageType", "type").text()).value_or(0)),
            .content = record.first("messageContent", "content").text(),
            .sender = firstFilled({partyOf(record, Party::sender).nickname, record["source"].text(), "未知来源"}),
            .time = record.first("createTime", "date")};
}

std::optional<QList<FavoriteItem>> favoritesOf(const Json& answer)
{
    const Json list = answer.first("records", "data");
    if (!answer.isObject() || !list.isArray())
        return std::nullopt;
    QList<FavoriteItem> items;
    for (const Json& record : list.items())
        items.append(FavoriteItem::from(record));
    return items;
}

QList<FavoriteItem> matching(const QList<FavoriteItem>& items, const QString& keyword)
{
    if (keyword.trimmed().isEmpty())
        return items;
    const QString wanted = keyword.toLower();
    QList<FavoriteItem> shown;
    for (const FavoriteItem& item : items)
        if (item.content.toLower().contains(wanted) || item.sender.toLower().contains(wanted))
            shown.append(item);
    return shown;
}

void FavoriteSelection::toggle(const QString& id)
{
    if (!m_ids.removeOne(id))
        m_ids.append(id);
}

bool FavoriteSelection::isAllSelected(const QList<FavoriteItem>& shown) const
{
    return !shown.isEmpty() && std::ranges::all_of(shown, [this](const FavoriteItem& i) { return contains(i.id); });
}

void FavoriteSelection::toggleAll(const QList<FavoriteItem>& shown)
{
    const bool wasAll = isAllSelected(shown);
    for (const FavoriteItem& item : shown) {
        if (wasAll)
            m_ids.removeOne(item.id);
        else if (!item.id.isEmpty() && !contains(item.id))
            m_ids.append(item.id);
    }
}

QList<FavoriteItem> FavoriteSelection::of(const QList<FavoriteItem>& all) const
{
    QList<FavoriteItem> chosen;
    for (const FavoriteItem& item : all)
        if (!item.id.isEmpty() && contains(item.id))
            chosen.append(item);
    return chosen;
}

FavoriteOpening openingOf(const FavoriteItem& item)
{
    switch (MessageType(item.type)) {
    case MessageType::MergedRecord: {
        // The reader gets the whole record, while the card shows its short preview.
        const MergedRecord record = MergedRecord::from(Json::parse(item.content));
        return {
            .kind = FavoriteOpening::Kind::Route, .route = Path("/chat_history_detail"), .extra = record.routeExtra()};
    }
    case MessageType::Image:
        return toRoute("/photo_viewer", addressOf(item.content, {"url", "originUrl", "thumbUrl"}), "图片地址无效");
    case MessageType::Video:
        return toRoute("/video_player", addressOf(item.content, {"videoUrl", "url"}), "视频地址无效");
    case MessageType::Voice: return {.kind = FavoriteOpening::Kind::Voice, .text = voiceAddressOf(item.content)};
    default: return {.text = "点击了收藏内容: 类型" + QString::number(item.type)};
    }
}

QString voiceAddressOf(const QString& content)
{
    return addressOf(content, {"url", "audioUrl", "voiceUrl", "src", "path"}, false);
}

} // namespace ondrel
