/*
 * Lays out, paints and hit-tests the controls at the end of a row. `placeControls` has to run
 * first on the same list, because it writes the `area` that `paintControls` and `controlAt` read.
 * Sizes come from the label and the kind alone, so placing equal controls again for a tap gives
 * the rectangles that were painted.
 */
#include "shared/widgets/control_tile_list.h"

#include "shared/kit/animation.h"
#include "shared/kit/paint.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int gap = 8;
constexpr int pillHeight = 30;
constexpr int spinnerSize = 24;
constexpr TextStyle noteStyle{13};
constexpr TextStyle pillStyle{13, colors::white, QFont::Medium};

// Decides both the pill's size and whether a tap counts; a new kind of button left out here would
// be measured as a note and ignore taps.
bool isButton(const RowControl& control)
{
    return control.kind == RowControl::Kind::danger || control.kind == RowControl::Kind::accent;
}

QSize sizeOf(const RowControl& control)
{
    if (control.kind == RowControl::Kind::busy)
        return {spinnerSize, spinnerSize};
    // The label is centred, so the 28 gives 14 on either side.
    if (isButton(control))
        return {textWidth(control.label, pillStyle) + 28, pillHeight};
    return {textWidth(control.label, noteStyle), lineHeight(noteStyle)};
}

} // namespace

QRect placeControls(QList<RowControl>& controls, const QRect& area)
{
    const int middle = area.top() + area.height() / 2;
    int right = area.right() + 1 - padding;
    // Runs backwards, so the last control in the list stands at the right end. In an area from 0
    // to 299, a note 50 wide covers 234 to 283, and the next control ends before 226.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        const QSize size = sizeOf(*control);
        control->area = QRect(QPoint(right - size.width(), middle - size.height() / 2), size);
        // In that example the tile's right edge becomes 241; less its own padding of 16, its text
        // ends before 226, one gap short of the note.
        right = control->area.left() - gap;
    }
    // The tile keeps its own padding before the first control.
    return controls.isEmpty() ? area : area.adjusted(0, 0, right + padding - 1 - area.right(), 0);
}

void paintControls(QPainter& painter, const QList<RowControl>& controls, QWidget* host)
{
    for (const RowControl& control : controls) {
        switch (control.kind) {
        case RowControl::Kind::note:
            paintText(painter, control.area, control.label, noteStyle.in(control.color));
            break;
        case RowControl::Kind::busy:
            paintSpinner(painter, control.area, loopPhase(host, 900ms, control.area), colors::primary);
            break;
        case RowControl::Kind::accent:
            fillRounded(painter, control.area, pillHeight, accentGradient(control.area));
            paintText(painter, control.area, control.label, pillStyle, Qt::AlignHCenter);
            break;
        case RowControl::Kind::danger:
            fillRounded(painter, control.area, pillHeight, control.color.get());
            paintText(painter, control.area, control.label, pillStyle, Qt::AlignHCenter);
            break;
        }
    }
}

const RowControl* controlAt(const QList<RowControl>& controls, QPoint place)
{
    // Neighbours are 8 apart and each grows by 4 sideways, so their tap areas meet without
    // overlapping. The pointer returned points into `controls` and lives no longer than that
    // list's contents.
    for (const RowControl& control : controls)
        if (isButton(control) && control.area.adjusted(-4, -6, 4, 6).contains(place))
            return &control;
    return nullptr;
}

} // namespace ondrel
