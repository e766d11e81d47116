#include "core/common/lifetime.h"

#include "core/common/task.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

#include <cxxabi.h>

namespace ondrel {

namespace {

QHash<const QObject*, std::shared_ptr<detail::Life>>& lives()
{
    static QHash<const QObject*, std::shared_ptr<detail::Life>> table;
    return table;
}

void cancelFrames(detail::Life& life)
{
    for (const auto& frame : std::exchange(life.frames, {}))
        frame->cancel();
}

/// `life` (when given) and those of the descendants. All are marked first, so that no cleanup of one cancelled
/// coroutine calls into a sibling.
void endLives(std::shared_ptr<detail::Life> life, const QObject* object)
{
    std::vector<std::shared_ptr<detail::Life>> ending;
    if (life && !life->ended)
        ending.push_back(std::move(life));
    if (!lives().isEmpty())
        for (const QObject* descendant : object->findChildren<QObject*>())
            if (auto each = lives().value(descendant); each && !each->ended)
                ending.push_back(std::move(each));
    for (const auto& each : ending)
        each->ended = true;
    for (const auto& each : ending)
        cancelFrames(*each);
}

void watchEnd(const QObject* owner);

/// Every ancestor of an owner is watched too: when one ends, the owners below it end before their members go.
void watchAncestors(const QObject* owner)
{
    for (const QObject* ancestor = owner->parent(); ancestor && !lives().contains(ancestor);
         ancestor = ancestor->parent())
        watchEnd(ancestor);
}

/// Sees what Qt does behind the owners' backs: a `deleteLater`, and a move to another parent.
class Watch : public QObject {
public:
    static void installOnce()
    {
        static QPointer<QObject> installed;
        QCoreApplication* application = QCoreApplication::instance();
        if (installed || !application)
            return;
        installed = new Watch(application);
        application->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete)
            endLife(watched);
        else if (event->type() == QEvent::ChildAdded && lives().contains(static_cast<QChildEvent*>(event)->child()))
            watchAncestors(static_cast<QChildEvent*>(event)->child());
        return false;
    }

private:
    using QObject::QObject;
};

#ifndef NDEBUG
QByteArray typeName(const std::type_info* type)
{
    if (!type)
        return "QObject";
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? QByteArray(demangled.get()) : QByteArray(type->name());
}
#endif

void watchEnd(const QObject* owner)
{
    lives().insert(owner, std::make_shared<detail::Life>());
    // Before the children go; the owner's own members are gone by now, which is why nothing may end it with a plain
    // `delete`.
    QObject::connect(owner, &QObject::destroyed, [owner] {
        auto ending = lives().take(owner);
        if (!ending || ending->ended)
            return;
#ifndef NDEBUG
        if (!ending->frames.empty())
            qFatal("%s ended by a plain delete, as a member or as a local, while %d coroutines were bound to it: end "
                   "it by dispose, deleteLater, deleteNow or its parent, or end them first by endLife",
                   typeName(ending->type).constData(), int(ending->frames.size()));
#endif
        endLives(std::move(ending), owner);
    });
}

} // namespace

std::shared_ptr<detail::Life> detail::lifeOf(const QObject* owner)
{
    Q_ASSERT(owner);
    if (const auto known = lives().value(owner))
        return known;
    Watch::installOnce();
    watchEnd(owner);
    watchAncestors(owner);
    return lives().value(owner);
}

void cancelTasks(const QObject* owner)
{
    if (const auto life = lives().value(owner))
        cancelFrames(*life);
}

void endLife(const QObject* object)
{
    endLives(lives().value(object), object);
}

void deleteNow(QObject* object)
{
    if (!object)
        return;
    endLife(object);
    delete object;
}

void dispose(QObject* object)
{
    endLives(detail::lifeOf(object), object);
    object->deleteLater();
}

Finally::Finally(const QObject* owner, std::function<void()> action)
    : m_life(detail::lifeOf(owner)), m_action(std::move(action))
{}

Finally::~Finally()
{
    if (!m_life->ended)
        m_action();
}

} // namespace ondrel
