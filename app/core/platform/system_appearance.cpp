#include "core/platform/system_appearance.h"

#include "core/common/process_wide.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace ondrel {

namespace {

constexpr auto portal = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto settings = "org.freedesktop.portal.Settings";

class Appearance : public QObject {
public:
    Appearance()
    {
        // D-Bus signals need a named slot; the timer lends its own and folds a burst of changes into one question.
        m_changed.setSingleShot(true);
        m_changed.callOnTimeout(this, [this] { ask(); });
        QDBusConnection::sessionBus().connect(portal, portalPath, settings, "SettingChanged", &m_changed,
                                              SLOT(start()));
        ask();
    }

    State<bool> dark;

private:
    void ask()
    {
        auto question = QDBusMessage::createMethodCall(portal, portalPath, settings, "Read");
        question << "org.freedesktop.appearance" << "color-scheme";
        auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (reply.isValid())
                dark.set(reply.value().variant().value<QDBusVariant>().variant().toUInt() == 1);
            call->deleteLater();
        });
    }

    QTimer m_changed;
};

} // namespace

const State<bool>& systemPrefersDark()
{
    static ProcessWide<Appearance> appearance;
    return appearance.get().dark;
}

} // namespace ondrel
