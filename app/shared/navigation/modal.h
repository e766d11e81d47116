#pragma once

#include "shared/navigation/navigator.h"
#include "shared/theme/theme.h"

namespace ondrel {

enum class Placement {
    Center,
    BottomSheet,
    EndDrawer,
    /// Beside `anchor`, on whichever side has room.
    Anchored,
};

struct ModalOptions {
    Placement placement = Placement::Center;
    /// A side of 0 follows the content. It never exceeds the window.
    QSize size{0, 0};
    /// In the coordinates of the context.
    QRect anchor;
    /// For `Anchored`: above the anchor when both sides have room.
    bool preferAbove = false;
    /// In place of `placement`: the top left corner, given the size of the room.
    std::function<QPoint(QSize room)> position;
    double radius = 16;
    /// `colors::none` draws no card and no shadow.
    ThemeColor background = colors::dialog;
    ThemeColor barrier = colors::black.faded(0.4);
    /// The sigma with which everything behind is blurred.
    double blur = 0;
    /// A click beside it, or Esc, closes it without a result.
    bool dismissible = true;
    std::chrono::milliseconds duration = 200ms;
    /// The share of its size that a centred or anchored card grows from.
    double growFrom = 0.95;
};

/// A menu-like card at `anchor` that leaves the rest of the window undimmed.
ModalOptions popupOptions(const QRect& anchor, bool preferAbove = false);

/// The navigator that fills the window of `context`: a second window's own, else the main window's.
Navigator* windowNavigator(QWidget* context);

/// Shows `content` on a card over the whole window: a dialog, sheet, pop-over or menu. The content closes it with
/// `Navigator::close(this, result)`. It closes by itself when `context` is destroyed; null is no context.
Task<Payload> showModal(QWidget* context, QWidget* content, const ModalOptions& options = {});

/// The layer behind `showModal`, for a navigator other than the window's; `anchor` is in its coordinates.
Layer* modalLayer(QWidget* content, const ModalOptions& options);

} // namespace ondrel
