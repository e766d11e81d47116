/*
 * Keeps the decisions on a group invite, which live in the JSON content of its card messages.
 * `adoptInviteCard` looks for the stored card of the same invite and carries its decisions into
 * the given message, changing that message only and not the database. `updateGroupInviteStatus`
 * writes a decision into each stored card of the invite. Both find the cards through `cardsOf`, by
 * the id inside the content.
 */
#include "core/common/json.h"
#include "core/database/db.h"
#include "core/database/message_index.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

namespace ondrel::store {

namespace {

// The values of a card's three status keys.
constexpr int waiting = 1;
constexpr int accepted = 2;
constexpr int refused = 3;

constexpr const char* partyKeys[] = {"inviteeStatus", "adminStatus"};

QList<MessageEntity> cardsOf(Db& db, const QString& owner, const QString& inviteId)
{
    // The text search only narrows the rows: the id "12" is also found within "512" or in another
    // field. The parsed `id` decides.
    auto cards = db.query<MessageEntity>(
        MessageIndex::inviteCards.select(sql::ownerOrEmpty + " AND instr(content, ?2)"), owner, inviteId);
    cards.removeIf([&](const MessageEntity& card) { return Json::parse(card.content)["id"].optText() != inviteId; });
    return cards;
}

/// Copies the decisions of `old` that `card` does not know yet; false when there is none.
bool copyDecisions(const Json& old, QJsonObject& card)
{
    bool changed = false;
    if (const qint64 status = old["status"].integer(-1);
        old["status"].isPresent() && status != 0 && status != waiting) {
        card["status"] = old["status"].value();
        changed = true;
    }
    for (const char* key : partyKeys) {
        const qint64 decision = old[key].integer();
        // A decision fills a gap but never replaces another: an old 2 turns a missing or waiting
        // status into 2, while a 3 already in the card stays.
        if ((decision == accepted || decision == refused) && Json(card)[key].integer(waiting) == waiting) {
            card[key] = old[key].value();
            changed = true;
        }
    }
    return changed;
}

// Derives the overall status from both parties. Invitee 2 and admin 1 give 1 if an admin must
// approve, otherwise 2; invitee 2 and admin 3 give 3 if approval is needed. While the invitee is
// still waiting and no admin has refused there is no result, and the caller leaves the status as
// it is.
std::optional<int> overallStatus(const Json& card)
{
    const qint64 invitee = card["inviteeStatus"].integer();
    const qint64 admin = card["adminStatus"].integer();
    const bool needsAdmin = card["needAdminApprove"].isTrue();
    if (invitee == accepted && admin == waiting && needsAdmin)
        return waiting;
    if (invitee == accepted && (admin == accepted || !needsAdmin))
        return accepted;
    if (invitee == refused || admin == refused)
        return refused;
    return std::nullopt;
}

void mergeDecisions(const Json& old, QJsonObject card, MessageEntity& message)
{
    if (!copyDecisions(old, card))
        return;
    // Runs after the copying, so it sees the decisions of both cards, and its result takes
    // precedence over the copied status.
    if (const auto status = overallStatus(card))
        card["status"] = *status;
    for (const char* key : partyKeys)
        if (old[key].isPresent() && !Json(card)[key].isPresent())
            card[key] = old[key].value();
    message.content = Json(card).encode();
}

} // namespace

std::optional<MessageEntity> adoptInviteCard(Db& db, MessageEntity& message)
{
    if (!isInviteCard(message))
        return std::nullopt;
    const Json content = Json::parse(message.content);
    if (!content["id"].isPresent())
        return std::nullopt;
    const auto cards = cardsOf(db, message.userId, content["id"].text());
    // Without a match, or with several, there is no single card to adopt from, and the message
    // stays unchanged.
    if (cards.size() != 1)
        return std::nullopt;
    mergeDecisions(Json::parse(cards.first().content), content.object(), message);
    // The stored card is returned as it was read; the merged content is in `message`.
    return cards.first();
}

void updateGroupInviteStatus(Db& db, const QString& owner, const QString& inviteId, const InviteStatus& update)
{
    for (const MessageEntity& row : cardsOf(db, owner, inviteId)) {
        QJsonObject card = Json::parse(row.content).object();
        // Overwrites without comparing, unlike `mergeDecisions`; a party whose status is absent
        // from `update` keeps its own.
        card["status"] = update.status;
        if (update.inviteeStatus)
            card["inviteeStatus"] = *update.inviteeStatus;
        if (update.adminStatus)
            card["adminStatus"] = *update.adminStatus;
        setContent(db, row, Json(card).encode());
    }
}

} // namespace ondrel::store
