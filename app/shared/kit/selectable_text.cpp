/*
 * Builds a wrapped label whose text can be selected by mouse and copied from a context menu.
 */
#include "shared/kit/selectable_text.h"

#include "shared/kit/menu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

namespace ondrel {

QWidget* selectableText(const QString& text, TextStyle style)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAccessibleName(text);
    label->setWordWrap(true);
    // An explicit minimum replaces the one that the label derives from its text, so a layout can
    // make it narrower and wrap it further.
    label->setMinimumWidth(1);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setCursor(Qt::IBeamCursor);
    Theme::revision().watch(label, [label, style] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style.color);
        palette.setColor(QPalette::Text, style.color);
        label->setPalette(palette);
        label->setFont(style.font());
    });
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(label, &QWidget::customContextMenuRequested, label, [label](const QPoint& place) {
        // Without a selection the whole text is copied. It is taken before the menu opens, so a
        // later change of selection does not matter.
        const QString chosen = label->hasSelectedText() ? label->selectedText() : label->text();
        openMenu(label, place, {{"复制", "content_copy", [chosen] { QApplication::clipboard()->setText(chosen); }}});
    });
    return label;
}

} // namespace ondrel
