#pragma once

#include <QString>

class QWidget;

namespace ondrel {

/// "/clear_friends?type=": the abnormal friends of one kind, to clear out, or the users who blocked `me`, to look at.
QWidget* clearFriendsPage(const QString& type);

} // namespace ondrel
