#pragma once

namespace ondrel {

/// Keeps web fonts (WOFF, WOFF2) out of the fonts that Qt chooses from. A family that is installed in both forms, as
/// the icon font is, is otherwise taken from the web font, which is unpacked in full before its first glyph is drawn.
/// Called before the first text is laid out.
void leaveOutWebFonts();

} // namespace ondrel
