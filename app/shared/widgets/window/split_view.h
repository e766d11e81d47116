#pragma once

#include "shared/providers/shell_providers.h"

#include <QWidget>

namespace ondrel {

/// A tab of the main page: its list and, on the desktop, beside it the pane that shows what the list has selected.
class SplitView : public QWidget {
public:
    static constexpr int listWidth = 320;

    /// `buildPane` is called anew for each selection, and for none.
    SplitView(QWidget* list, const Selection& selection,
              std::function<QWidget*(const std::optional<QString>&)> buildPane);
};

} // namespace ondrel
