#pragma once

#include "features/profile/wallet/end_of_list.h"
#include "shared/widgets/window/app_scaffold.h"

#include <variant>

namespace ondrel {

class InviteList;
template <class Item>
class PagedList;

/// "邀请有礼": how many users this one has invited, and who, 20 a page under the invitation pictures.
class InvitePage : public AppScaffold {
public:
    InvitePage();

    /// The pictures and the section title above the records.
    struct Pictures {};
    struct NoRecords {};
    struct Invitee {
        QString key;
        QString name;
        QString avatar;
        QString frame;
        QString level;
        QString detail;
    };
    using Item = std::variant<Pictures, Invitee, NoRecords, EndOfList>;

private:
    Task<QList<Item>> fetch(int page);

    InviteList* m_list;
    PagedList<Item>* m_pages;
    bool m_hasMore = true;
};

} // namespace ondrel
