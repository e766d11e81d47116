/*
 * Builds a bold label over its field as one column for the forms.
 */
#include "features/settings/security/security_form.h"

#include "shared/kit/text.h"

namespace ondrel::security {

QWidget* labelled(const QString& label, QWidget* field)
{
    return Column{Spacing{8}, new Text(label, styles::body.bold()), field}.toWidget();
}

} // namespace ondrel::security
