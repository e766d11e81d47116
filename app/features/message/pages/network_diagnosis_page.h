#pragma once

#include "core/common/owned.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class RadarDisc;

/// Checks the connection to the service as soon as it opens, and again on request.
class NetworkDiagnosisPage : public AppScaffold {
public:
    NetworkDiagnosisPage();

private:
    Task<> startDiagnosis();
    Task<> reconnectAndRetry();

    RadarDisc* m_radar;
    QWidget* m_status = new QWidget;
    QWidget* m_buttons;
    EndsFirst<TaskScope> m_check;
};

} // namespace ondrel
