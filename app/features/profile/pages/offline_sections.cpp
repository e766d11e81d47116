#include "features/profile/pages/offline_sections.h"

namespace ondrel {

OfflineSections::OfflineSections()
{
    const std::pair<const char*, const char*> periods[] = {
        {FriendCategory::offline1M, "一个月不在线"},
        {FriendCategory::offline3M, "三个月不在线"},
        {FriendCategory::offline6M, "半年不在线"},
    };
    for (const auto& [category, title] : periods)
        m_sections.append({.category = category, .title = title});
}

bool OfflineSections::toggleExpand(int section)
{
    OfflineSection& each = m_sections[section];
    each.expanded = !each.expanded;
    return each.expanded && each.friends.isEmpty() && !each.loading;
}

bool OfflineSections::toggleSelectSection(int section)
{
    OfflineSection& each = m_sections[section];
    const bool select = !each.isAllSelected();
    each.selection.setAll(select);
    each.tickOnArrival = select && each.friends.isEmpty();
    return !each.expanded && toggleExpand(section);
}

void OfflineSections::toggleRow(int section, const QString& friendId)
{
    m_sections[section].selection.toggle(friendId);
}

void OfflineSections::arrived(int section, const AbnormalPage& page)
{
    OfflineSection& each = m_sections[section];
    each.friends = page.friends;
    each.total = page.total.value_or(each.total);
    QStringList ids;
    for (const AbnormalFriend& row : page.friends)
        ids.append(row.id);
    each.selection.reset(ids);
    if (std::exchange(each.tickOnArrival, false))
        each.selection.setAll(true);
}

QStringList OfflineSections::tickedIds() const
{
    QStringList ids;
    for (const OfflineSection& each : m_sections)
        ids.append(each.selection.tickedShown());
    return ids;
}

QList<int> OfflineSections::deleted()
{
    QList<int> open;
    for (int index = 0; index < m_sections.size(); ++index) {
        OfflineSection& each = m_sections[index];
        each.tickOnArrival = false;
        each.loading = false;
        if (each.expanded) {
            each.selection.setAll(false);
            open.append(index);
        } else {
            each.friends.clear();
            each.selection.reset({});
        }
    }
    return open;
}

} // namespace ondrel
