#pragma once

namespace ondrel {

/// Keeps costly fonts out of those that Qt chooses from. Web fonts (WOFF, WOFF2): a family installed in both forms, as
/// the icon font is, is otherwise taken from the web font, which is unpacked in full before its first glyph is drawn.
/// The bold face of the CJK font: mapping and parsing it as well as the regular one costs about 4 MB, and the regular
/// face made bold by FreeType looks the same at the sizes of a window. Called before the first text is laid out.
void leaveOutCostlyFonts();

} // namespace ondrel
