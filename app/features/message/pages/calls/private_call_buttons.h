#pragma once

#include "shared/kit/buttons.h"

#include <QFont>
#include <QPixmap>

namespace ondrel {

/// A round control of the call screen: a disc with an icon and, for the smaller controls, its label beneath. The label
/// is also the name a screen reader says. While `on` the disc is white and the icon dark.
class CallButton : public Pressable {
public:
    struct Look {
        int diameter = 58;
        int iconSize = 28;
        /// The disc while off; an "on" control turns white.
        ThemeColor fill;
        ThemeColor iconColor;
        /// Painted beneath the disc.
        bool showsLabel = true;
    };

    CallButton(const QString& label, const QString& icon, Action onTap, Look look);
    /// A small control: a disc of 58 in white at 15 %, its label beneath.
    CallButton(const QString& label, const QString& icon, Action onTap);

    void setState(const QString& label, const QString& icon, bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    /// What the picture of the button at rest was drawn from.
    struct Picture {
        QSize size;
        double ratio = 0;
        bool dark = false;
        QFont font;
        QString label;
        QString icon;
        bool on = false;
        bool operator==(const Picture&) const = default;
    };

    QRectF disc() const;
    /// The disc, its icon and label, without the focus ring.
    void paintFace(QPainter& painter) const;

    QString m_label;
    QString m_icon;
    Look m_look;
    bool m_on = false;
    Picture m_pictureKey;
    QPixmap m_picture;
};

} // namespace ondrel
