/*
 * Builds a text field whose trailing button follows the field's own change signal: hidden at
 * first, visible while the text is not empty.
 */
#include "features/contacts/keyword_field.h"

#include <QLineEdit>

namespace ondrel {

KeywordField::KeywordField(const QString& hint) : TextField(hint, {.icon = "search", .height = 40, .radius = 10})
{
    auto* clear = new IconButton("cancel", "清除", {}, 18, colors::hint);
    // Keeps a click on the cross from taking the keyboard focus.
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setOnTap([this] {
        setText({});
        editor()->setFocus();
    });
    clear->hide();
    addTrailing(clear);
    changed.listen(this, [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

} // namespace ondrel
