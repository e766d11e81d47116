#pragma once

#include "core/common/state.h"

#include <QBrush>
#include <QFont>

class QWidget;

namespace ondrel {

enum class ThemeMode { Dark, Light, System };

State<ThemeMode>& themeModeProvider();
State<double>& fontSizeScaleProvider();

namespace Theme {

bool isDark();

/// Grows with every change of brightness or font scale. Every widget is repainted and measured again by itself; watch
/// this only to drop what was cached.
const State<int>& revision();

/// Gives the application its style, font and palette, and keeps them in step with the two providers.
void install();

/// Paints the top-level `window` and everything in it in the dark theme, whatever the mode: a window that is always
/// dark. Its colours are chosen while each of its widgets paints, and its palette follows the font scale.
void keepDark(QWidget* window);

} // namespace Theme

/// A colour with a value for each theme, as 0xAARRGGBB. Keep it as it is and let it convert when painting.
struct ThemeColor {
    constexpr ThemeColor() = default;
    constexpr explicit ThemeColor(QRgb both) : dark(both), light(both) {}
    constexpr ThemeColor(QRgb inDark, QRgb inLight) : dark(inDark), light(inLight) {}

    /// The same colour with its opacity multiplied by `factor`.
    constexpr ThemeColor faded(double factor) const
    {
        const auto fade = [factor](QRgb c) { return (c & 0xFFFFFF) | QRgb(qAlpha(c) * factor) << 24; };
        return {fade(dark), fade(light)};
    }

    QColor get() const { return QColor::fromRgba(Theme::isDark() ? dark : light); }
    operator QColor() const { return get(); }
    bool operator==(const ThemeColor&) const = default;

    QRgb dark = 0;
    QRgb light = 0;
};

/// The roles that screens share. A colour that only one screen needs is in palette.h, under the name of its file.
namespace colors {

inline constexpr ThemeColor none;
inline constexpr ThemeColor white{0xFFFFFFFF};
inline constexpr ThemeColor black{0xFF000000};

inline constexpr ThemeColor page{0xFF171822, 0xFFF5F6FA};
/// A page that is one surface: a chat, the conversation list, a text to read.
inline constexpr ThemeColor plainPage{0xFF171822, 0xFFFFFFFF};
inline constexpr ThemeColor pane{0xFF232438, 0xFFFFFFFF};
inline constexpr ThemeColor emptyPane{0xFF151622, 0xFFF8F9FA};
inline constexpr ThemeColor rail{0xFF1E1F2C, 0xFFFFFFFF};
inline constexpr ThemeColor card{0xFF26283C, 0xFFFFFFFF};
inline constexpr ThemeColor dialog{0xFF1E1F2F, 0xFFFFFFFF};
inline constexpr ThemeColor menu{0xFF2C2D43, 0xFFFFFFFF};

// These are translucent, so they suit every surface.
inline constexpr ThemeColor field{0x12FFFFFF, 0x0D1B2559};
inline constexpr ThemeColor divider{0x0FFFFFFF, 0x0F000000};
inline constexpr ThemeColor outline{0x24FFFFFF, 0x1F1B2559};
inline constexpr ThemeColor hover{0x0CFFFFFF, 0x0A1B2559};
inline constexpr ThemeColor pressed{0x1AFFFFFF, 0x141B2559};
inline constexpr ThemeColor selected{0x384F81FF, 0x1F3877FF};
/// The row that a desktop pane shows.
inline constexpr ThemeColor selectedRow{0xFF2A2B3F, 0xFFEEF2FF};

inline constexpr ThemeColor text{0xFFFFFFFF, 0xFF222438};
inline constexpr ThemeColor secondaryText{0xFFADB3CC, 0xFF9092AB};
inline constexpr ThemeColor hint{0xFF737891, 0xFFA6A9BD};

inline constexpr ThemeColor primary{0xFF4F81FF, 0xFF3877FF};
/// The brand's blue, alike in both themes.
inline constexpr ThemeColor brand{0xFF3877FF};
inline constexpr ThemeColor danger{0xFFFF5252, 0xFFF53F3F};
inline constexpr ThemeColor success{0xFF2BD47D, 0xFF07C160};
/// A tick, and the button that sends what was ticked: the light theme's success in both.
inline constexpr ThemeColor checked{success.light};
inline constexpr ThemeColor warning{0xFFFF9500};
inline constexpr ThemeColor badge{0xFFFF3B30};

inline constexpr ThemeColor ownBubble{0xFF4F81FF};
inline constexpr ThemeColor otherBubble{0xFF3A3C54, 0xFFF5F7FA};
inline constexpr ThemeColor ownBubbleText = white;
inline constexpr ThemeColor otherBubbleText = text;
/// On a bought bubble skin, which is light in both themes.
inline constexpr ThemeColor skinnedBubbleText{0xFF222438};

} // namespace colors

/// The brand's green-to-blue gradient across `area`.
QLinearGradient accentGradient(const QRectF& area, Qt::Orientation direction = Qt::Horizontal);

struct TextStyle {
    /// In logical pixels, before the font scale.
    double size = 14;
    ThemeColor color = colors::text;
    QFont::Weight weight = QFont::Normal;
    double letterSpacing = 0;
    /// Families to try in this order, in place of the client's own; the client's follow, for what they lack.
    const QStringList* families = nullptr;

    constexpr TextStyle in(ThemeColor other) const { return {size, other, weight, letterSpacing, families}; }
    constexpr TextStyle bold() const { return {size, color, QFont::Bold, letterSpacing, families}; }

    /// At the current font scale.
    QFont font() const;
    struct LineHeights {
        /// As `QFontMetrics` and `QFontMetricsF` give it.
        int whole = 0;
        double exact = 0;
    };
    /// Those of `font()`, measured once with it.
    LineHeights lineHeights() const;
    int pixelSize() const;
    bool operator==(const TextStyle&) const = default;
};

namespace styles {

inline constexpr TextStyle headline{24, colors::text, QFont::Bold};
inline constexpr TextStyle title{18, colors::text, QFont::Bold};
inline constexpr TextStyle subtitle{16, colors::text, QFont::Bold};
inline constexpr TextStyle label{15};
inline constexpr TextStyle body{14};
inline constexpr TextStyle secondary{13, colors::secondaryText};
inline constexpr TextStyle caption{12, colors::secondaryText};

} // namespace styles

} // namespace ondrel
