#pragma once

#include "features/settings/pages/bulk_clean_page.h"

namespace ondrel {

/// "/clear_friends?type=": the abnormal friends of one kind, to clear out, or the users who blocked `me`, to look at.
class ClearFriendsPage : public BulkCleanPage {
public:
    explicit ClearFriendsPage(const QString& type);
};

} // namespace ondrel
