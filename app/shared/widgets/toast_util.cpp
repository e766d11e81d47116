/*
 * Shows a short message as a child widget at the top of a window. The entry points pick a
 * navigator's window, remove the toast already there and create a new one, which then runs by
 * itself: it fades in, stays, fades out and discards itself through two chained timers.
 */
#include "shared/widgets/toast_util.h"

#include "shared/kit/animation.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/router.h"
#include "shared/theme/palette.h"

#include <QAccessible>
#include <QEvent>

namespace ondrel {

namespace {

constexpr int shadow = 16;
constexpr int slide = 16;
constexpr QMargins padding(18, 10, 18, 10);

class Toast : public QWidget {
public:
    Toast(QWidget* window, const QString& message) : QWidget(window)
    {
        setObjectName("toast");
        setAccessibleName(message);
        // A window 400 wide allows 320 for the text, one 1000 wide the full 420.
        const int widest = std::min(420, window->width() - 80);
        m_text = TextBlock(message, styles::body.in(colors::white), widest, {.maxLines = 6});
        // Leaves room for the shadow on each side and for the way the card slides down inside the
        // widget, which itself does not move.
        resize(m_text.size().grownBy(padding) + QSize(2 * shadow, 2 * shadow + slide));
        center();
        window->installEventFilter(this);
        show();
        m_shown.animateTo(1, 300ms);
        // Counted from the start of the fade in, so the toast is fully shown for about 1.7
        // seconds.
        m_stay.once(2s);
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            center();
        // The filter only watches; the window still gets its resize.
        return false;
    }

    // A click removes it at once, without the fade.
    void mousePressEvent(QMouseEvent*) override { discard(this); }

    void paintEvent(QPaintEvent*) override
    {
        using palette::toastUtil::fill;
        SmoothPainter painter(this);
        painter.setOpacity(m_shown.value());
        // On whole device pixels: the shadow's picture is kept for each fraction of a pixel, and a slide through
        // fractions left one in the cache for every frame.
        const double ratio = devicePixelRatioF();
        // At a ratio of 1.25 an offset of 5.28 is 6.6 device pixels, rounded to 7, which gives
        // 5.6.
        const double offset = std::round(slide * m_shown.value() * ratio) / ratio;
        const QRectF card(QPointF(shadow, shadow + offset), m_text.size().grownBy(padding));
        paintShadow(painter, card.translated(0, 3), 20, shadow - 4, colors::black.faded(0.3));
        fillRounded(painter, card, 20, fill);
        m_text.paint(painter, card.topLeft() + QPointF(padding.left(), padding.top()));
    }

private:
    void center() { move((parentWidget()->width() - width()) / 2, 10); }

    void leave()
    {
        m_shown.animateTo(0, 300ms);
        // As long as the fade, so that the widget goes when it has become invisible.
        m_gone.once(300ms);
    }

    TextBlock m_text;
    Tween m_shown{this};
    Timer m_stay{[this] { leave(); }};
    Timer m_gone{[this] { discard(this); }};
};

} // namespace

Navigator* ToastUtil::navigatorKey()
{
    return routerProvider().navigator();
}

void ToastUtil::show(const QString& message)
{
    // A window of its own, such as a meeting's, shows the toasts while it is the active one.
    showIn(QApplication::activeWindow(), message);
}

void ToastUtil::showIn(QWidget* context, const QString& message)
{
    const Navigator* root = context ? windowNavigator(context) : navigatorKey();
    // An empty message returns before the old toast is discarded, so that one stays.
    if (!root || message.isEmpty())
        return;
    // Old toasts are found by the object name set in the constructor, and only directly under this
    // window.
    for (QWidget* old : root->window()->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly))
        discard(old);
    new Toast(root->window(), message);
}

// The texts are taken by value, as they are needed after the wait, when the caller's own may be
// gone.
Task<bool> ToastUtil::report(Task<> work, QString done, QString failed)
{
    try {
        co_await work;
        show(done);
        co_return true;
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception become a message; others pass on to whoever
        // awaits this.
        show(failed + errorText(error));
        co_return false;
    }
}

} // namespace ondrel
