#pragma once

#include "core/common/task.h"
#include "features/profile/about/about_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Text;

/// "关于我们": the logo, the two agreements, and the version row, which runs the update check or, while a downloaded
/// patch waits, offers the restart.
class AboutUsPage : public AppScaffold {
public:
    AboutUsPage();

private:
    /// Asks the updater again on every redraw; a failure leaves the version alone.
    Task<> redraw();
    void tapVersion();
    void showRestartDialog();

    std::optional<PatchInfo> m_info;
    Text* m_version;
    QWidget* m_readyDot;
    TaskScope m_query;
};

} // namespace ondrel
