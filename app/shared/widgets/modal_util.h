#pragma once

#include "shared/kit/buttons.h"
#include "shared/navigation/modal.h"

namespace ondrel {

/// The inside of a dialog: a title, a body, a row of equal buttons and, when `onClose` is given, a cross in the corner.
Column dialogLayout(const QString& title, const LayoutItem& body, const QWidgetList& buttons, Action onClose = {});

/// The grey button beside a dialog's main one.
Button* cancelButton(Action onTap, const QString& label = "取消");

namespace ModalUtil {

/// The card of our own dialogs: 340 wide over a blurred window.
ModalOptions dialogOptions();

/// True when confirmed, false when refused, none when dismissed. Test it with `== true`.
Task<std::optional<bool>> showConfirmDialog(QWidget* context, QString title, QString content,
                                            QString confirmText = "确定", bool destructive = false);

/// The trimmed text, which may be empty; none when it was not saved.
Task<std::optional<QString>> showInputDialog(QWidget* context, QString title, QString hintText, int maxLength,
                                             QString initialValue = {}, int maxLines = 1);

} // namespace ModalUtil

} // namespace ondrel
