#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "shared/widgets/people/contact_tile.h"

namespace ondrel {

class PayeeSearch;
class SearchBarWidget;
class StatusView;

/// The members as painted rows: avatar, name and, where one is known, the premium number.
class PayeeList : public TileList<GroupMemberEntity> {
public:
    explicit PayeeList(std::function<void(const GroupMemberEntity&)> onPick);

protected:
    QString keyOf(const GroupMemberEntity& member) const override { return member.memberUserId; }
    int heightOf(const GroupMemberEntity&) const override;
    ContactTile tileOf(const GroupMemberEntity& member) const override;
    void tapped(const GroupMemberEntity& member, QPoint) override { m_onPick(member); }

private:
    std::function<void(const GroupMemberEntity&)> m_onPick;
};

/// "选择收款人": a sheet of the group's stored members, the payer left out, searched on every key.
class TransferMemberPicker : public QWidget {
public:
    /// The member picked, or none when the sheet was closed.
    static Task<std::optional<GroupMemberEntity>> show(QWidget* context, QString payerId, QString groupId);

    ~TransferMemberPicker() override;

private:
    TransferMemberPicker(QString payerId, QString groupId);

    Task<> loadMembers();
    void present();

    const QString m_payerId;
    const QString m_groupId;
    std::unique_ptr<PayeeSearch> m_search;
    SearchBarWidget* m_query;
    PayeeList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
