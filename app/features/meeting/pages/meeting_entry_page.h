#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class TextField;

/// "Ondrel会议": a meeting created with the member's limit, or joined by its number, each opened in a meeting window.
/// Neither starts while a call or a web meeting runs; one request at a time, under a busy layer.
class MeetingEntryPage : public AppScaffold {
public:
    MeetingEntryPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* createCard();
    QWidget* joinCard();
    void setLoading(bool loading);
    /// Refuses with a toast, or brings a minimised web meeting back, while one runs.
    bool isBusy();
    Task<> create();
    Task<> confirmCreation(int limit);
    Task<> createMeeting(int limit);
    Task<> join();

    bool m_isLoading = false;
    TextField* m_roomNumberController;
    QWidget* m_busyLayer;
};

} // namespace ondrel
