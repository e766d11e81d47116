#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;

/// A legal text that the server keeps as HTML under a configuration key.
class RichTextAgreementPage : public AppScaffold {
public:
    RichTextAgreementPage(const QString& title, const QString& configKey);

private:
    Task<> fetchContent(QString configKey, StatusView* status);
};

} // namespace ondrel
