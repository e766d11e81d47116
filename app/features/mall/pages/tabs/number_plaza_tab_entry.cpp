/*
 * Builds the number plaza tab and returns it as a plain `QWidget`.
 */
#include "features/mall/pages/tabs/number_plaza_tab.h"

namespace ondrel {

QWidget* numberPlazaTab(ThemeColor card, ThemeColor title, ThemeColor subtitle)
{
    return new NumberPlazaTab(card, title, subtitle);
}

} // namespace ondrel
