/*
 * Triggers click feedback for short, still taps anywhere in the application's widgets. One
 * listener filters all events of the application: it remembers the latest press and, at the
 * release, compares distance and time. Text fields are left out, whether tapped or holding the
 * focus. The listener also plays the system click as a beep when the feedback service reports that
 * sound.
 */
#include "shared/utils/tap_feedback.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "services/feedback/feedback_util.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ondrel {

namespace {

constexpr double farthestMove = 18;
constexpr auto longestPress = 250ms;

// Goes up through the parents because a click in a text edit lands on its inner viewport, not on
// the edit itself. Null gives false.
bool isInTextField(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
            qobject_cast<const QPlainTextEdit*>(widget))
            return true;
    return false;
}

class TapListener : public QObject {
public:
    TapListener()
    {
        FeedbackUtil::init();
        FeedbackUtil::sounds().listen(this, [](FeedbackUtil::Sound sound) {
            if (sound == FeedbackUtil::Sound::SystemClick)
                QApplication::beep();
        });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Qt reports the second press of a quick pair as a double click, so without it every
        // second fast tap would have no press to match.
        const bool isPress = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if ((!isPress && type != QEvent::MouseButtonRelease) || !target->isWidgetType())
            return false;
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The release takes the press out of `m_press`. A release that a widget ignores passes
        // here again for its parent, and then finds nothing, so a tap counts once.
        if (isPress)
            m_press = {mouse.globalPosition(), mouse.timestamp()};
        else if (const auto press = std::exchange(m_press, {}); press && isTap(*press, mouse) &&
                                                                !isInTextField(QApplication::focusWidget()) &&
                                                                !isInTextField(static_cast<QWidget*>(target)))
            FeedbackUtil::triggerTabClick();
        // The event is only watched; true would keep it from its widget.
        return false;
    }

private:
    struct Press {
        QPointF position;
        quint64 timestamp;
    };

    static bool isTap(const Press& press, const QMouseEvent& release)
    {
        // Both limits are exclusive. A move of 9 by 12 is a distance of 15 and counts; a press of
        // exactly 250 ms does not.
        return QLineF(press.position, release.globalPosition()).length() < farthestMove &&
               std::chrono::milliseconds(release.timestamp() - press.timestamp) < longestPress;
    }

    std::optional<Press> m_press;
};

} // namespace

void installTapFeedback()
{
    static ProcessWide<TapListener> listener;
    listener.get();
}

} // namespace ondrel
