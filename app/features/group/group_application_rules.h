#pragma once

#include "core/common/json.h"
#include "services/groups/group_applications.h"

namespace ondrel {

enum class RecordStatus { pending, approved, rejected, recalled };

/// Which list a row stands in, which decides what it shows and offers.
enum class RecordRole { receivedRequest, sentRequest, invitee, admin, inviter };

/// A join request's: an integer or a numeric text; anything else is pending.
RecordStatus requestStatus(const Json& request);
/// An invitation's: a number only, so that a numeric text stays pending.
RecordStatus invitationStatus(const Json& invitation);
RecordStatus statusOf(const Json& record, RecordRole role);

/// The invitations that wait for the user's own answer, and those that the user sent, whatever became of them.
QList<QJsonObject> receivedInvitations(const QList<QJsonObject>& invitations, const QString& me);
QList<QJsonObject> sentInvitations(const QList<QJsonObject>& invitations, const QString& me);

/// What a row shows besides its controls.
struct RecordLines {
    QString title;
    /// Each a line under the title; empty ones are left out.
    QStringList lines;
    QString avatar;
};
RecordLines linesOf(const Json& record, RecordRole role);

struct RecordChoice {
    QString label;
    GroupDecision decision;
    bool destructive = false;
};
/// What a pending row offers, from left to right.
QList<RecordChoice> choicesOf(RecordRole role);
/// "已同意", "已拒绝" or "已撤回"; empty while pending.
QString settledText(RecordStatus status);

/// What a decision that succeeded leaves: the record's new status and the toast.
struct DecisionOutcome {
    int status;
    QString toast;
};
DecisionOutcome outcomeOf(GroupDecision decision, const Json& record);

} // namespace ondrel
