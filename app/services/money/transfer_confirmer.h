#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "services/money/money_records.h"

namespace ondrel {

/// Confirms the receipt of transfers. A confirmation that the service has accepted runs to its end when its page has
/// closed, for the account that began it: the registry mark, the receipt in the transfer's chat, the balance and the
/// toast.
class TransferConfirmer : public QObject {
public:
    static TransferConfirmer& instance();

    /// The transfer as the service now tells it, or none when it gave none. A refusal is told with "确认收款失败: "
    /// and thrown; contention is tried again by the service.
    Task<std::optional<TransferDetail>> confirm(QString transferId);

    /// The id of an accepted confirmation and the transfer that the service returned for it, told before the steps
    /// that follow, so that its page shows it at once.
    Stream<QString, TransferDetail> accepted;
};

} // namespace ondrel
