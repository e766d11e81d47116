// The observer of the real client, which the benchmark's program loads beside the application library. It prints
// "painted" once the conversation list is on screen, opens each chat whose id arrives as a line of input, and prints
// "painted" again when that chat's messages are.

#include "chat_watch.h"
#include "features/message/conversations/session_list_view.h"
#include "shared/providers/shell_providers.h"

#include <QSocketNotifier>

#include <unistd.h>

#include <iostream>

namespace ondrel {
namespace {

class Observer : public QObject {
public:
    Observer() : QObject(qApp)
    {
        m_watch = std::make_unique<PaintWatch<SessionListView>>(
            [](const SessionListView& list) { return !list.items().isEmpty(); }, announce);
        connect(&m_input, &QSocketNotifier::activated, this, [this] { openChat(); });
    }

private:
    static void announce() { std::cout << "painted\n" << std::flush; }

    void openChat()
    {
        std::string line;
        if (!std::getline(std::cin, line))
            return QCoreApplication::exit();
        const QString sessionId = QString::fromStdString(line);
        m_watch = std::make_unique<ChatWatch>(sessionId, announce);
        selectedSessionIdProvider().set(sessionId);
    }

    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    std::unique_ptr<QObject> m_watch;
};

// Loaded before the application is made.
const bool installed = (qAddPreRoutine([] { new Observer; }), true);

} // namespace
} // namespace ondrel
