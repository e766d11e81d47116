#pragma once

#include "shared/kit/layout.h"
#include "shared/theme/theme.h"

namespace ondrel {

struct SurfaceStyle {
    ThemeColor fill = colors::card;
    double radius = 0;
    ThemeColor border = colors::none;
};

inline constexpr SurfaceStyle cardStyle{colors::card, 14, colors::divider};

/// A filled box: a card, a bar, a pill.
class Surface : public QWidget {
public:
    explicit Surface(SurfaceStyle style);
    Surface(SurfaceStyle style, const Flex& content);

    void setSurfaceStyle(SurfaceStyle style);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    /// A box that it fills all over is opaque, so that a repaint within it (a caret's blink) paints nothing under it.
    void updateOpacity();

    SurfaceStyle m_style;
};

/// A line of one pixel; `indent` leaves its start open.
QWidget* divider(Qt::Orientation orientation = Qt::Horizontal, int indent = 0, ThemeColor color = colors::divider);

/// A Material icon or an asset, as `paintIcon` draws it.
class Icon : public QWidget {
public:
    explicit Icon(const QString& icon, int size = 20, ThemeColor color = colors::secondaryText);

    void setIcon(const QString& icon, ThemeColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    ThemeColor m_color;
};

/// A round icon badge at the head of a page or dialog.
QWidget* emblem(const QString& icon, ThemeColor color, int size = 56);

/// An illustration from the assets; without a size it fills the room it is given.
class AssetImage : public QWidget {
public:
    explicit AssetImage(const QString& path, QSize size = {}, Qt::AspectRatioMode fit = Qt::KeepAspectRatio);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_path;
    Qt::AspectRatioMode m_fit;
};

class Spinner : public QWidget {
public:
    explicit Spinner(int size = 28, ThemeColor color = colors::primary);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ThemeColor m_color;
};

class ProgressBar : public QWidget {
public:
    ProgressBar();

    /// From 0 to 1; none while the total is unknown.
    void setProgress(std::optional<double> progress);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<double> m_progress = 0;
};

} // namespace ondrel
