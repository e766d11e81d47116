#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class TextField;

/// Edits a friend's remark and closes with the trimmed text, or with nothing when left by its back arrow. It stores
/// nothing: its opener does.
class EditRemarkPage : public AppScaffold {
public:
    explicit EditRemarkPage(const QString& remark);

private:
    void finish();

    TextField* m_field;
};

} // namespace ondrel
