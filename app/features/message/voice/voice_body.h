#pragma once

#include "services/message/chat_message.h"

#include <QRectF>

class QPainter;
class QWidget;

namespace ondrel {

/// The inside of a voice message's bubble: its length and a sound wave that moves while it plays.
class VoiceBody {
public:
    explicit VoiceBody(const ChatMessage& message);

    /// It changes with `voicePlayModeProvider`.
    QSize size() const;
    /// Such as 7".
    QString label() const;
    const QString& playUrl() const { return m_playUrl; }

    /// `host` is the widget being painted; it is repainted while the voice plays.
    void paint(QPainter& painter, const QRectF& area, QWidget* host) const;
    /// Starts or stops the voice. It also stops when `host` is hidden behind another page.
    void tap(QWidget* host) const;

private:
    QString m_audioId;
    bool m_isSelf;
    QString m_playUrl;
    int m_durationSeconds = 0;
};

} // namespace ondrel
