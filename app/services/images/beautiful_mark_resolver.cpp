#include "services/images/beautiful_mark_resolver.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/user_store.h"

namespace ondrel::BeautifulMarkResolver {

namespace {

QHash<QString, QString>& marks()
{
    static ProcessWide<QHash<QString, QString>> one;
    return one.get();
}

QString storedMark(Db& db, const QString& ownerId, const QString& userId)
{
    const auto contact = ownerId.isEmpty() ? std::nullopt : store::getFriend(db, ownerId, userId);
    if (const QString mark = contact ? contact->beautifulMark.value_or(QString()) : QString();
        !mark.isEmpty() && mark != userId)
        return mark;
    const auto user = store::getUser(db, userId);
    return user ? user->beautifulMark.value_or(QString()) : QString();
}

} // namespace

Task<QString> lookup(QString ownerId, QString userId)
{
    if (!userId.isEmpty() && !marks().contains(userId))
        remember(userId, co_await orElse(db().read(storedMark, ownerId, userId)));
    co_return peek(userId);
}

QString peek(const QString& userId)
{
    return marks().value(userId);
}

void remember(const QString& userId, const QString& mark)
{
    if (!userId.isEmpty() && !mark.isEmpty() && mark != userId)
        marks().insert(userId, mark);
}

} // namespace ondrel::BeautifulMarkResolver
