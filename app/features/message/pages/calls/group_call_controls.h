#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

/// A device control of the call screen: a 54 x 54 disc over its label, white with a dark icon while the device is off,
/// translucent with a white icon while it is on.
class GroupCallControl : public Pressable {
public:
    /// `icon` and `offIcon` are asset paths; `label` is also the accessible name.
    GroupCallControl(const QString& label, QString icon, QString offIcon, Action onTap);

    void setDeviceOff(bool off);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    QString m_icon;
    QString m_offIcon;
    bool m_off = false;
};

/// The red round hang-up button, 68 x 68.
Pressable* groupHangUpButton(Action onTap);

} // namespace ondrel
