#pragma once

#include "core/common/state.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

class FloatingCard;
class Navigator;
class Overhang;

/// The running call over the window's pages and dialogs, also those opened later; only the toasts lie above it. Full,
/// it shows the call view: on the desktop in a panel over the dimmed window, a click on the dim minimising it, and
/// otherwise over all the window. Minimised, the view is kept but hidden, and the floating card alone takes input.
class CallOverlayWrapper : public QWidget {
public:
    static constexpr QSize panelSize{380, 640};

    /// Lies over `covered` and takes `callView` as its own.
    CallOverlayWrapper(Navigator* covered, QWidget* callView);
    ~CallOverlayWrapper() override;

    /// Shows what `CallPipManager::card()` says.
    void refresh();
    QWidget* callView() const { return m_view; }
    FloatingCard* card() const { return m_card; }

    /// From the destructor, before the call view goes.
    Stream<> ending;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    class Dim;

    void placePanel();
    /// Back on top of the window's other children, below the toasts.
    void raiseAll();
    QRect area() const;
    void takeFocus();

    // Held as a widget, since its events still come while the navigator is being destroyed.
    QPointer<QWidget> m_covered;
    QPointer<QWidget> m_view;
    QWidget* m_panel;
    QPointer<Dim> m_dim;
    QPointer<FloatingCard> m_card;
    QPointer<Overhang> m_cardShadow;
};

} // namespace ondrel
