#pragma once

#include "shared/kit/animation.h"

#include <QWidget>

#include <optional>

namespace ondrel {

/// The network tip over the meeting's stage: a dark pill with a signal icon and one line. A new text, and the pill's
/// coming and going, cross-fade; it takes no pointer events.
class NetworkTipPill : public QWidget {
public:
    NetworkTipPill();

    void setTip(const std::optional<QString>& tip);
    /// The text on show, or fading in; none while there is no tip.
    const std::optional<QString>& tip() const { return m_tip; }
    /// How far the current text has faded in, 0 to 1.
    double shown() const { return m_fade.value(); }

    static constexpr std::chrono::milliseconds fadeTime = 250ms;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintPill(QPainter& painter, const QString& text, double opacity) const;

    std::optional<QString> m_tip;
    /// The text that fades out.
    std::optional<QString> m_leaving;
    Tween m_fade{this};
};

} // namespace ondrel
