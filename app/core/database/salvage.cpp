/*
 * Copies chosen rows from a damaged database into a fresh one, table by table. An SQLite error,
 * from the read or the insert, ends the copying of that table only; the next table is still tried.
 */
#include "core/database/salvage.h"

#include "core/database/store_helpers.h"

#include <SQLiteCpp/Exception.h>

namespace ondrel::store {

namespace {

const std::string isUnsent = "is_self AND status IN (?1, ?2, ?3, ?4)";

/// Row by row, so that a damaged page costs only the rows behind it.
template <class Entity, class... Values>
void copyRows(Db& from, Db& to, const std::string& where, const Values&... values)
{
    const TableInfo& table = tableOf<Entity>();
    int copied = 0;
    try {
        from.forEach(
            "SELECT " + table.columnList + " FROM " + table.name + " WHERE " + where,
            [&](const Statement& row) {
                auto entity = Db::entity<Entity>(row);
                // The old row id is not carried over. Entities without an `id` member skip this at
                // compile time.
                if constexpr (requires { entity.id; })
                    entity.id = 0;
                to.insert(entity);
                ++copied;
            },
            values...);
    } catch (const SQLite::Exception& error) {
        debugLog("[AppDatabase] carrying over %1 stopped after %2 rows: %3", QString::fromStdString(table.name),
                 QString::number(copied), errorText(error));
    }
}

} // namespace

void carryOver(Db& damaged, Db& fresh)
{
    using namespace MessageStatus;
    copyRows<MessageEntity>(damaged, fresh, isUnsent, stickerFailed, sending, uploading, failed);
    copyRows<DeletedMessageEntity>(damaged, fresh, "true");
    // The session of an unsent message comes along even if it was never cleared. Inside the
    // subquery `isUnsent` tests the columns of `messages`, and its ?1 to ?4 need the same four
    // states bound again.
    copyRows<SessionEntity>(damaged, fresh,
                            "clear_timestamp > 0 OR EXISTS (SELECT 1 FROM messages WHERE messages.user_id = "
                            "sessions.user_id AND messages.session_id = sessions.session_id AND " +
                                isUnsent + ")",
                            stickerFailed, sending, uploading, failed);
}

} // namespace ondrel::store
