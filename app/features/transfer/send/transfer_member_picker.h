#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"

#include <QWidget>

namespace ondrel {

class PayeeList;
class PayeeSearch;
class SearchBarWidget;
class StatusView;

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
