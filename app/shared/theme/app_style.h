#pragma once

class QStyle;

namespace ondrel {

/// The style for the few things that Qt draws itself: thin overlay scroll bars and tool tips.
QStyle* createAppStyle();

} // namespace ondrel
