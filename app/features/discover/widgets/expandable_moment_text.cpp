#include "features/discover/widgets/expandable_moment_text.h"

#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr TextStyle textStyle{15};
/// Enough for any text that is shown whole; longer ones are cut before they are laid out.
constexpr int unfoldedLines = 400;

} // namespace

bool ExpandableMomentText::exceeds(const QString& text, int width)
{
    // One line more than is shown is all that need be measured.
    return Drawing::paragraph(text, textStyle, width, maxLines + 1).pieces.size() > maxLines + 1;
}

Drawing ExpandableMomentText::layOut(int width) const
{
    Drawing drawing;
    if (text.isEmpty())
        return drawing;
    const QRect shown =
        drawing.place(Drawing::paragraph(text, textStyle, width, expanded ? unfoldedLines : maxLines), {});
    drawing.add(shown).onLongPress = [copy = onCopy](QPoint) { copy(); };
    int bottom = below(shown);
    if (exceeds(text, width)) {
        const QRect toggle = drawing.line({0, bottom + 4}, width, expanded ? "收起" : "全文",
                                          TextStyle{15, palette::momentTile::accent, QFont::DemiBold});
        drawing.pieces.back().onTap = [toggle = onToggle](QPoint) { toggle(); };
        bottom = below(toggle);
    }
    drawing.size = {width, bottom};
    return drawing;
}

} // namespace ondrel
