#pragma once

#include "shared/kit/drawing.h"

namespace ondrel {

/// A moment's text folded at four lines, with "全文" under it where it runs longer and "收起" once unfolded; a long
/// press asks for the whole text to be copied. The host keeps whether it is unfolded.
struct ExpandableMomentText {
    static constexpr int maxLines = 4;

    /// Whether the text takes more than four lines at this width.
    static bool exceeds(const QString& text, int width);

    /// Nothing for an empty text.
    Drawing layOut(int width) const;

    QString text;
    bool expanded = false;
    std::function<void()> onToggle;
    std::function<void()> onCopy;
};

} // namespace ondrel
