#include "features/mall/pages/tabs/number_plaza_tab.h"

namespace ondrel {

QWidget* numberPlazaTab(ThemeColor, ThemeColor, ThemeColor)
{
    return new QWidget;
}

} // namespace ondrel
