#include "core/common/lifetime.h"

#include "core/common/task.h"

#include <QHash>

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

} // namespace

std::shared_ptr<detail::Life> detail::lifeOf(const QObject* owner)
{
    Q_ASSERT(owner);
    auto& life = lives()[owner];
    if (!life) {
        life = std::make_shared<Life>();
        QObject::connect(owner, &QObject::destroyed, [owner] {
            const auto ending = lives().take(owner);
            ending->ended = true;
            cancelFrames(*ending);
        });
    }
    return life;
}

void cancelTasks(const QObject* owner)
{
    if (const auto life = lives().value(owner))
        cancelFrames(*life);
}

void dispose(QObject* object)
{
    // All are marked first, so that no cleanup of one cancelled coroutine calls into a sibling.
    std::vector<std::shared_ptr<detail::Life>> ending{detail::lifeOf(object)};
    for (const QObject* descendant : object->findChildren<QObject*>())
        if (auto life = lives().value(descendant))
            ending.push_back(std::move(life));
    for (const auto& life : ending)
        life->ended = true;
    for (const auto& life : ending)
        cancelFrames(*life);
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
