#pragma once

#include "shared/kit/animation.h"

#include <QWidget>

namespace ondrel {

/// The card in the middle of the window while a voice is recorded: a level meter, or the sign that releasing cancels.
class RecordingIndicator : public QWidget {
public:
    explicit RecordingIndicator(QWidget* window);

    void setLevel(double dbfs);
    void setCancelling(bool cancelling);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_cancelling = false;
    Tween m_meter;
    Tween m_redness{this};
};

} // namespace ondrel
