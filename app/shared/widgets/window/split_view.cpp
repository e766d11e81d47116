/*
 * Lays the list out alone or beside a pane, running the same function for selection and layout
 * changes. The selection is captured by reference and has to outlive the view.
 */
#include "shared/widgets/window/split_view.h"

#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

SplitView::SplitView(QWidget* list, const Selection& selection,
                     std::function<QWidget*(const std::optional<QString>&)> buildPane)
{
    const auto layOut = [this, list, &selection, buildPane = std::move(buildPane)] {
        if (ResponsiveUtil::isDesktop()) {
            list->setFixedWidth(listWidth);
            Row{list, divider(Qt::Vertical), Expanded{buildPane(selection.get())}}.attachTo(this);
        } else {
            // setFixedWidth set both limits, so both are released to let the list fill the width.
            list->setMinimumWidth(0);
            list->setMaximumWidth(QWIDGETSIZE_MAX);
            Row{list}.attachTo(this);
        }
    };
    selection.listen(this, layOut);
    desktopLayoutProvider().watch(this, layOut);
}

} // namespace ondrel
