#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;

/// "投诉详情": where the complaint stands, with the service's result and the evidence, and its facts.
class ComplaintDetailPage : public AppScaffold {
public:
    explicit ComplaintDetailPage(qint64 id);

private:
    Task<> loadDetail();
    QWidget* detailView(const Json& record);
    QWidget* timelineStep(const QString& title, const QString& time, const QString& text, bool active,
                          QWidget* below = nullptr);
    QWidget* evidence(const Json& record);

    qint64 m_id;
    StatusView* m_status;
};

} // namespace ondrel
