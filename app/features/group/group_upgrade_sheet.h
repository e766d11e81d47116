#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QWidget>

namespace ondrel {

class Button;

/// The tiers that the owner may raise the group to. It closes with true once the group was raised.
class GroupUpgradeSheet : public QWidget {
public:
    explicit GroupUpgradeSheet(const QString& groupId);

    /// The tier's level, 0 when it names none.
    static int levelOf(const Json& tier);
    /// "黄金会员群 (1000人)".
    static QString labelOf(const Json& tier);

private:
    Task<> loadTiers();
    Task<> confirm();
    void showTiers();

    QString m_groupId;
    QList<Json> m_tiers;
    bool m_loading = true;
    bool m_submitting = false;
    int m_selected = -1;
    QWidget* m_list;
    Button* m_confirm;
};

} // namespace ondrel
