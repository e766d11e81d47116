/*
 * Decides which of a colour's two values applies, and carries each change to Qt's application-wide
 * palette, fonts and widgets. A change of mode or font scale makes `ThemeState` work out `dark`
 * and raise `revision`, whose watchers then rebuild the palettes. Windows marked by `keepDark`
 * take another path: an event filter raises `darkPaints` around their paints, and `isDark` looks
 * at that count before the mode. Fonts are built once for each distinct look and kept in a map
 * that only the application's thread uses.
 */
#include "shared/theme/theme.h"

#include "core/common/process_wide.h"
#include "core/platform/system_appearance.h"
#include "shared/theme/app_style.h"

#include <QApplication>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <map>

namespace ondrel {

namespace {

// Each colour is resolved through `Theme::isDark()` while this runs, so the result depends on
// `darkPaints` as well as on the mode.
QPalette currentPalette()
{
    // This constructor takes the button colour, then the window colour, and derives the other
    // roles from them; the lines below replace the derived ones that would not match the theme.
    QPalette palette(colors::card.get(), colors::page.get());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, colors::text);
    palette.setColor(QPalette::Base, colors::pane);
    palette.setColor(QPalette::ToolTipBase, colors::menu);
    palette.setColor(QPalette::PlaceholderText, colors::hint);
    palette.setColor(QPalette::Highlight, colors::primary);
    palette.setColor(QPalette::HighlightedText, colors::white);
    return palette;
}

class ThemeState : public QObject {
public:
    ThemeState()
    {
        themeModeProvider().watch(this, [this](ThemeMode mode) {
            // `std::exchange` runs only when the mode is System, so going System, Light, System
            // adds a single listener. It stays attached after the mode leaves System, and `apply`
            // then keeps to the explicit mode.
            if (mode == ThemeMode::System && !std::exchange(m_followsSystem, true))
                systemPrefersDark().listen(this, [this] { apply(); });
            apply();
        });
        fontSizeScaleProvider().listen(this, [this] { apply(); });
    }

    bool dark = true;
    State<int> revision;

private:
    void apply()
    {
        const ThemeMode mode = themeModeProvider().get();
        dark = mode == ThemeMode::System ? systemPrefersDark().get() : mode == ThemeMode::Dark;
        // Raised even when `dark` is unchanged, because a new font scale must reach the same
        // watchers.
        revision.set(revision.get() + 1);
    }

    bool m_followsSystem = false;
};

ThemeState& themeState()
{
    static ProcessWide<ThemeState> state;
    return state.get();
}

constexpr char keptDark[] = "ondrelKeptDark";
/// How many paints of an always-dark window are under way.
int darkPaints = 0;

/// Delivers each paint of a widget in an always-dark window once more, inside a dark scope, and swallows the first.
class DarkPainting : public QObject {
public:
    DarkPainting() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // `sendEvent` passes through this filter again with the same event, and the comparison
        // with `m_delivering` lets that second pass reach the widget. Without it the filter would
        // call itself endlessly.
        if (event->type() != QEvent::Paint || event == m_delivering || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->window()->property(keptDark).toBool())
            return false;
        // A paint may set off another one inside it, so the outer event is kept and put back
        // afterwards; `darkPaints` is a count for the same reason.
        QEvent* const outer = std::exchange(m_delivering, event);
        ++darkPaints;
        QCoreApplication::sendEvent(watched, event);
        --darkPaints;
        m_delivering = outer;
        return true;
    }

private:
    QEvent* m_delivering = nullptr;
};

} // namespace

State<ThemeMode>& themeModeProvider()
{
    static ProcessWide<State<ThemeMode>> provider;
    return provider.get(ThemeMode::Dark);
}

State<double>& fontSizeScaleProvider()
{
    static ProcessWide<State<double>> provider;
    return provider.get(1.0);
}

bool Theme::isDark()
{
    return darkPaints > 0 || themeState().dark;
}

const State<int>& Theme::revision()
{
    return themeState().revision;
}

void Theme::install()
{
    QApplication::setStyle(createAppStyle());
    revision().watch(&themeState(), [] {
        QApplication::setPalette(currentPalette());
        QApplication::setFont(styles::body.font());
        QToolTip::setPalette(currentPalette());
        QToolTip::setFont(styles::caption.font());
        // A new font scale changes size hints as well as pixels, so layouts are told too.
        for (QWidget* widget : QApplication::allWidgets()) {
            widget->updateGeometry();
            widget->update();
        }
    });
}

void Theme::keepDark(QWidget* window)
{
    static ProcessWide<DarkPainting> painting;
    painting.get();
    window->setProperty(keptDark, true);
    revision().watch(window, [window] {
        // No paint is under way here, so the count is raised by hand; otherwise the light mode
        // would give this window a light palette.
        ++darkPaints;
        window->setPalette(currentPalette());
        --darkPaints;
    });
}

QLinearGradient accentGradient(const QRectF& area, Qt::Orientation direction)
{
    QLinearGradient gradient(area.topLeft(), direction == Qt::Horizontal ? area.topRight() : area.bottomLeft());
    gradient.setStops({{0, QColor(0x56E37E)}, {0.5, QColor(0x3BC6D9)}, {1, QColor(0x3877FF)}});
    return gradient;
}

int TextStyle::pixelSize() const
{
    // Size 14 at scale 1.25 is 17.5, which rounds to 18. The lower bound keeps the result above
    // zero, as `QFont::setPixelSize` requires.
    return qRound(std::clamp(size * fontSizeScaleProvider().get(), 1.0, 400.0));
}

namespace {

/// A style's font with the heights of its line.
struct MadeFont {
    QFont font;
    TextStyle::LineHeights heights;
};

MadeFont make(const TextStyle& style, const QStringList* families)
{
    // Unless the emoji family is named, a fallback font draws them in black.
    static const QStringList own{"Noto Sans CJK SC", "Noto Color Emoji"};
    // The -1 leaves the point size unspecified; the pixel size set next decides.
    QFont font(families ? *families + own : own, -1, style.weight);
    font.setPixelSize(style.pixelSize());
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return {font, {QFontMetrics(font).height(), QFontMetricsF(font).height()}};
}

/// A font made afresh finds its glyphs again in the font database, for each text that it measures or paints, and its
/// line's height is asked for each text painted: each is made once, and the copies of a font share what it found.
MadeFont made(const TextStyle& style)
{
    using Key = std::tuple<QStringList, QFont::Weight, int, double>;
    static ProcessWide<std::map<Key, MadeFont>> fonts;
    const QCoreApplication* const application = QCoreApplication::instance();
    // The map has no lock, so other threads, and calls made before the application exists, build
    // their own font each time.
    if (!application || QThread::currentThread() != application->thread())
        return make(style, style.families);
    // The scaled pixel size is part of the key, so a new font scale needs no clearing: size 12 at
    // scale 1.5 and size 18 at scale 1 both look up 18. Colour is left out because it does not
    // affect the font.
    const Key key{style.families ? *style.families : QStringList(), style.weight, style.pixelSize(),
                  style.letterSpacing};
    auto found = fonts.get().find(key);
    if (found == fonts.get().end())
        found = fonts.get().emplace(key, make(style, style.families)).first;
    return found->second;
}

} // namespace

QFont TextStyle::font() const
{
    return made(*this).font;
}

TextStyle::LineHeights TextStyle::lineHeights() const
{
    return made(*this).heights;
}

} // namespace ondrel
