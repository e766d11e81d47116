#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "shared/navigation/layer.h"
#include "shared/navigation/payload.h"

namespace ondrel {

/// A stack of pages and dialogs. The window has one, and so has each desktop pane and drawer. A layer that leaves ends
/// at once, with its coroutines and subscriptions; what slides out is only its picture.
class Navigator : public QWidget {
public:
    Navigator();
    ~Navigator() override;

    /// The nearest navigator around a widget, or null.
    static Navigator* of(QWidget* context);

    /// Closes the page or dialog that holds `context`, wherever it lies in its stack. On a navigator's first page it
    /// runs that navigator's back handler or, without one, closes what holds the navigator. False when nothing closed.
    static bool close(QWidget* context, const Payload& result = {});
    /// Whether `close` would leave a page or dialog, back handlers aside.
    static bool canClose(QWidget* context);

    /// Finishes with what the layer closes with.
    Task<Payload> push(Layer* layer);
    /// Puts `layer` in place of the top one.
    Task<Payload> replace(Layer* layer);
    /// Makes `layer` the only one.
    void setRoot(Layer* layer);
    void popToRoot();
    /// There is a page below the top one, or the top one is a dialog.
    bool canPop() const;
    void pop(const Payload& result = {});

    /// Bottom first.
    QList<Layer*> layers() const;
    /// Nothing slides or fades.
    bool isSettled() const { return !m_motion; }

    /// What "back" does on the first page.
    std::function<void()> desktopBackHandler;
    Stream<> changed;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    struct Entry {
        Layer* layer;
        Completer<Payload> closed;
        QPointer<QWidget> focusBefore;
    };

    Task<Payload> enter(Layer* layer, qsizetype keep);
    void remove(qsizetype index, const Payload& result);
    void end(qsizetype index, const Payload& result);
    void showTop();
    void play(std::chrono::milliseconds duration, std::function<void(QPainter&, double)> paint);
    qsizetype indexHolding(const QWidget* widget) const;
    bool isRemovable(qsizetype index) const;

    QList<Entry> m_entries;
    QPointer<QWidget> m_motion;
};

} // namespace ondrel
