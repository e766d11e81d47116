// The observer of the real client, which the benchmark's program loads beside the application library. It prints
// "painted" once the conversation list is on screen, opens each chat whose id arrives as a line of input, and prints
// "painted" again when that chat's messages are. A line "ROUTE<tab>PART<tab>AWAITED" opens a route instead, clicks
// the painted part PART there, and prints "painted" once a painted part AWAITED is on screen.

#include "chat_watch.h"
#include "core/common/owned.h"
#include "features/message/conversations/session_list_view.h"
#include "shared/kit/painted_parts.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"

#include <QMouseEvent>
#include <QSocketNotifier>

#include <unistd.h>

#include <iostream>

namespace ondrel {
namespace {

/// The visible widget that paints a part of this text, and where.
std::optional<std::pair<QWidget*, QPoint>> findPart(const QString& text)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (const auto* parts = dynamic_cast<const PaintedParts*>(widget); parts && widget->isVisible())
            for (const PaintedPart& part : parts->paintedParts())
                if (part.text == text)
                    return std::pair{widget, part.area.center()};
    return std::nullopt;
}

void clickAt(QWidget* widget, QPoint place)
{
    QWidget* target = widget->childAt(place) ? widget->childAt(place) : widget;
    const QPointF local = target->mapFrom(widget, place);
    const QPointF global = widget->mapToGlobal(place);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// Opens a route, clicks a part there once it shows, and calls back when another part shows.
class RouteWatch : public QObject {
public:
    RouteWatch(const QStringList& fields, std::function<void()> painted)
        : m_click(fields.value(1)), m_awaited(fields.value(2)), m_painted(std::move(painted))
    {
        routerProvider().push(Path::parse(fields.value(0)));
        m_poll.callOnTimeout(this, [this] { look(); });
        m_poll.start(50);
    }

private:
    void look()
    {
        if (!m_click.isEmpty()) {
            if (const auto found = findPart(m_click)) {
                clickAt(found->first, found->second);
                m_click.clear();
            }
            return;
        }
        if (findPart(m_awaited)) {
            m_poll.stop();
            m_painted();
        }
    }

    QString m_click;
    QString m_awaited;
    std::function<void()> m_painted;
    QTimer m_poll;
};

class Observer : public QObject {
public:
    Observer() : QObject(qApp)
    {
        m_watch = makeOwned<PaintWatch<SessionListView>>(
            [](const SessionListView& list) { return !list.items().isEmpty(); }, announce);
        connect(&m_input, &QSocketNotifier::activated, this, [this] { openChat(); });
    }

private:
    /// With the moment on the monotonic clock, so that the benchmark need not be reading when it comes.
    static void announce()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::cout << "painted " << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << '\n'
                  << std::flush;
    }

    void openChat()
    {
        std::string line;
        if (!std::getline(std::cin, line))
            return QCoreApplication::exit();
        const QString sessionId = QString::fromStdString(line);
        if (sessionId.startsWith('/')) {
            m_watch = makeOwned<RouteWatch>(sessionId.split('\t'), announce);
            return;
        }
        m_watch = makeOwned<ChatWatch>(sessionId, announce);
        selectedSessionIdProvider().set(sessionId);
    }

    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    Owned<QObject> m_watch;
};

// Loaded before the application is made.
const bool installed = (qAddPreRoutine([] { new Observer; }), true);

} // namespace
} // namespace ondrel
