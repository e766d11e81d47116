#pragma once

#include "core/common/task.h"

#include <QImage>
#include <QWidget>

namespace ondrel {

class Button;
class Pressable;
class Text;

/// Signing in by a code that the phone scans. It polls for as long as it lives.
class QrLoginPanel : public QWidget {
public:
    QrLoginPanel();

private:
    struct QrCode {
        QString code;
        QString pollToken;
    };

    Task<> fetchQrCode();
    Task<> countDown();
    Task<> poll(QrCode qr);
    Task<> exchange(QrCode qr, QString authCode);
    void setStatus(const QString& status);
    QWidget* boxContent() const;

    /// Empty while a code is being fetched.
    QString m_qrStatus;
    QImage m_picture;
    Text* m_hint;
    Pressable* m_box;
    Text* m_validity;
    Button* m_refresh;
    /// The work for the code on show; `m_timers` is the part of it that stops once its status is final.
    TaskScope m_code;
    TaskScope m_timers;
};

} // namespace ondrel
