#pragma once

#include "core/common/json.h"
#include "core/common/path.h"
#include "services/message/collected_messages.h"

namespace ondrel {

/// One collected message as the favorites page reads it from the server.
struct FavoriteItem {
    static FavoriteItem from(const Json& record);

    /// The key of its selection; empty when the server gave none, and then it is never selected, sent or removed.
    QString id;
    QString messageId;
    QString sessionId;
    /// 0 when it is missing or no number.
    int type = 0;
    QString content;
    QString sender;
    /// As the server gave it, for `formatFriendlyTime`.
    Json time;

    CollectedMessage message() const { return {messageId, sessionId, type, content}; }
};

/// The items of an answer of "/message/collect/page": its "records", else its "data"; none when that is no list.
std::optional<QList<FavoriteItem>> favoritesOf(const Json& answer);

/// The items whose content or sender contains the keyword, as typed and in any case. A blank keyword keeps them all.
QList<FavoriteItem> matching(const QList<FavoriteItem>& items, const QString& keyword);

/// The ticked items in the order they were ticked. A tick outlives the search that hides its item.
class FavoriteSelection {
public:
    bool contains(const QString& id) const { return m_ids.contains(id); }
    qsizetype count() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    void clear() { m_ids.clear(); }
    void toggle(const QString& id);

    /// None of an empty list.
    bool isAllSelected(const QList<FavoriteItem>& shown) const;
    /// Ticks every shown item with an id or, when all were ticked, unticks them; hidden ticks stay.
    void toggleAll(const QList<FavoriteItem>& shown);
    /// The ticked ones of `all`, in its order.
    QList<FavoriteItem> of(const QList<FavoriteItem>& all) const;

private:
    QStringList m_ids;
};

/// What a tap on an item opens outside select mode.
struct FavoriteOpening {
    enum class Kind { Route, Voice, Toast };
    Kind kind = Kind::Toast;
    /// With its extra object, for a merged record.
    std::optional<Path> route;
    QJsonObject extra;
    /// The voice's remote address, or the toast.
    QString text;
};
FavoriteOpening openingOf(const FavoriteItem& item);

/// The remote address of a collected voice; empty when it names none or only a local file.
QString voiceAddressOf(const QString& content);

} // namespace ondrel
