#pragma once

#include "core/common/task.h"

/// The premium numbers that are shown in place of user ids. An empty text stands for "none known".
namespace ondrel::BeautifulMarkResolver {

/// The remembered number, else that of the owner's friend row, else that of the user row. It never fails.
Task<QString> lookup(QString ownerId, QString userId);
QString peek(const QString& userId);
/// Ignores a mark that is empty or the user's id: such a user has no premium number.
void remember(const QString& userId, const QString& mark);

} // namespace ondrel::BeautifulMarkResolver
