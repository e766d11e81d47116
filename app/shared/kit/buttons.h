#pragma once

#include "shared/kit/animation.h"
#include "shared/kit/layout.h"
#include "shared/theme/theme.h"

#include <QAbstractButton>

namespace ondrel {

using Action = std::function<void()>;

/// Anything that takes a click: the hand cursor, hover and pressed shades, Space and Enter, and a focus ring for those
/// who come by keyboard. Lay content into it, or derive from it and paint.
class Pressable : public QAbstractButton {
public:
    /// `name` is what a screen reader says.
    explicit Pressable(const QString& name, Action onTap = {}, double radius = 8);
    Pressable(const QString& name, Action onTap, const Flex& content, double radius = 8);

    void setOnTap(Action onTap) { m_onTap = std::move(onTap); }
    void setLabel(const QString& label);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override;

    void paintShade(QPainter& painter, const QRectF& area) const;
    void paintFocusRing(QPainter& painter, const QRectF& area) const;
    /// From 0 to 1, animated.
    double hoverShare() const { return m_hover.value(); }
    double pressShare() const { return m_press.value(); }
    double radius() const { return m_radius; }

private:
    Action m_onTap;
    double m_radius;
    Tween m_hover{this};
    Tween m_press{this};
    bool m_keyboardFocus = false;
};

enum class ButtonKind {
    Accent,  ///< the brand's gradient: the one main action of a screen
    Filled,  ///< solid, in `color`
    Tonal,   ///< a faint wash of `color`
    Neutral, ///< grey
    Plain,   ///< only the label, in `color`
};

struct ButtonStyle {
    ButtonKind kind = ButtonKind::Accent;
    int height = 40;
    double textSize = 14;
    ThemeColor color = colors::primary;
    /// The default makes a pill.
    double radius = 100;
    QString icon;
    double pressedScale = 0.97;
    /// Off for a control whose `color` already tells that it takes no click.
    bool fadesWhenDisabled = true;
};

class Button : public Pressable {
public:
    Button(const QString& label, Action onTap, ButtonStyle style = {});

    void setButtonStyle(ButtonStyle style);
    /// Shows a spinner and takes no clicks.
    void setBusy(bool busy);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TextStyle labelStyle() const;
    int contentWidth() const;

    ButtonStyle m_style;
    bool m_busy = false;
};

/// A button that looks like a link within text.
Button* linkButton(const QString& label, Action onTap, double textSize = 13, ThemeColor color = colors::primary);

class IconButton : public Pressable {
public:
    /// `name` is also its tool tip.
    IconButton(const QString& icon, const QString& name, Action onTap, int iconSize = 20,
               ThemeColor color = colors::secondaryText);

    void setIcon(const QString& icon, ThemeColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    int m_iconSize;
    ThemeColor m_color;
};

/// A white icon on a disc, for controls that lie over a picture.
Pressable* roundButton(const QString& icon, const QString& name, Action onTap, int size = 44,
                       ThemeColor fill = colors::white.faded(0.16));

/// Shows a state and takes no input; the row around it does.
/// A switch's track and thumb; `on` runs from 0 (off) to 1 (on).
void paintSwitch(QPainter& painter, const QRectF& area, double on);

class Switch : public QWidget {
public:
    explicit Switch(bool on = false);

    void setOn(bool on) { m_on.animateTo(on); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tween m_on;
};

/// The round tick of a selectable row; `share` runs from 0 (empty) to 1 (ticked).
void paintCheckMark(QPainter& painter, const QRectF& area, double share);

/// A round tick that toggles itself; read it with `isChecked`.
class CheckBox : public Pressable {
public:
    explicit CheckBox(const QString& name, int size = 18);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tween m_tick{this};
};

} // namespace ondrel
