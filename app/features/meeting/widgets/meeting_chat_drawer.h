#pragma once

#include "features/meeting/session/livekit_service.h"

#include <QWidget>

class QKeyEvent;

namespace ondrel {

class ChatLineList;
class IconButton;
class Pressable;
class DrawerNote;
class TextArea;

/// The meeting's chat as a sheet: the lines of the service, and for a host or an administrator the field that sends
/// one and the icon that clears the chat for everyone. Everyone else sees that only they may write.
class MeetingChatDrawer : public QWidget {
public:
    /// `isHost` is the room page's manager flag: its own host flag, else the service's `isLocalHostOrAdmin`.
    MeetingChatDrawer(LiveKitService& service, bool isHost);

    /// Opens the drawer over `context` as a sheet rising from the bottom; ends when it closes.
    static Task<> show(QWidget* context, LiveKitService* service, bool isHost);

    /// Three quarters of the height that it is shown in.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    /// Whether the key was taken: Enter sends, Enter with a modifier breaks the line.
    bool handleKeyEvent(const QKeyEvent& event);
    Task<> sendChatMessage();
    Task<> clearChat();
    bool mayWrite() const;

    LiveKitService& m_service;
    const bool m_isHost;
    ChatLineList* m_lines;
    DrawerNote* m_note;
    IconButton* m_clear;
    TextArea* m_field;
    /// What the list shows, to tell a change of the chat from any other change.
    QList<MeetingChatMessage> m_shownChat;
    QString m_shownIdentity;
    Pressable* m_send;
    QWidget* m_input;
    QWidget* m_locked;
};

} // namespace ondrel
