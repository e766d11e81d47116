#pragma once

#include "core/common/task.h"
#include "shared/kit/buttons.h"

#include <QWidget>

namespace ondrel {

class LiveKitService;
class ParticipantRows;
class Text;
class TextField;

/// Everyone in the meeting: the own row first, then the others in the order the room learnt of them, with their role
/// badges and microphone and camera, searched by name or identity as the user types. A manager gets a menu on every
/// other row that is not the host's: make or unmake an administrator, rename, remove. It follows the service live.
class MeetingParticipantList : public QWidget {
public:
    /// `isManager` is the room page's host flag, else the service's `isLocalHostOrAdmin`, as the drawer is opened.
    /// `onClose` is the cross's.
    MeetingParticipantList(LiveKitService& service, bool isManager, QString roomId, Action onClose);

    /// Opens it over `context`'s window as a sheet from the bottom, three quarters of the window high; finishes when it
    /// has closed.
    static Task<> show(QWidget* context, LiveKitService* service, bool isManager, QString roomId);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    void showActions(const QString& identity, QPoint place);

    LiveKitService& m_service;
    const bool m_isManager;
    const QString m_roomId;
    QString m_query;
    Text* m_title;
    TextField* m_search;
    QWidget* m_clear;
    ParticipantRows* m_rows;
};

} // namespace ondrel
