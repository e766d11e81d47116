#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

/// A round control of the meeting's bar. Wide, a disc that tells its text as a tool tip; narrow, a smaller circle over
/// its text in small type. The text is also what a screen reader says. A new look glides in: the disc and its ring
/// over 250 ms, the text cross-fades over 200 ms.
class MeetingControlButton : public Pressable {
public:
    struct Look {
        QString icon;
        QString text;
        ThemeColor fill;
        /// `colors::none` draws none.
        ThemeColor ring = colors::none;
        double ringWidth = 1;
        ThemeColor iconColor = colors::white;
        TextStyle label;
        bool operator==(const Look&) const = default;
    };

    static constexpr int wideDiameter = 48;
    static constexpr int narrowDiameter = 44;
    /// The least room of a narrow control, so that a longer text does not push its neighbours.
    static constexpr int narrowCell = 64;

    explicit MeetingControlButton(Action onTap);

    void setLook(const Look& look);
    void setWide(bool wide);
    const Look& look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int diameter() const { return m_wide ? wideDiameter : narrowDiameter; }

    Look m_look;
    Look m_before;
    bool m_wide = true;
    Tween m_change{this, 1};
    Tween m_fade{this, 1};
};

} // namespace ondrel
