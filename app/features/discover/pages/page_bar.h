#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// The bar of the discover pages, whose back arrow shows also on a desktop pane's first page, where it empties the
/// pane.
CustomAppBar* discoverBar(QWidget* page, const QString& title);

} // namespace ondrel
