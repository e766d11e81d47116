#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// Asks whether the client whose code was scanned may sign in; with an `error` it says why the code is no good.
class QrLoginConfirmPage : public AppScaffold {
public:
    QrLoginConfirmPage(QString qrCode, const std::optional<QString>& error);

private:
    Task<> handleConfirm();
    Task<> handleCancel();

    QString m_qrCode;
    bool m_isBusy = false;
};

} // namespace ondrel
