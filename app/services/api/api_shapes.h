#pragma once

#include "core/common/path.h"
#include "core/common/task.h"

/// The id forms and reply shapes that the API services share.
namespace ondrel::api {

qint64 idOrZero(const QString& id);
/// Integers where they parse, else texts.
QJsonArray idValues(const QStringList& ids);
/// `base` and the id as one segment, a numeric id in its plain decimal form.
Path withId(const Path& base, const QString& id);
Path paged(const Path& base, int pageNo, int pageSize = 20);

/// The reply's object, or the one under its "data"; absent for any other reply.
Task<Json> objectOf(Task<Json> request);
/// The reply's list, or the one under its "data"; empty for any other reply.
Task<QJsonArray> listOf(Task<Json> request);
/// As `listOf`, but an element that is no object fails the call.
Task<QJsonArray> objectsOf(Task<Json> request);

} // namespace ondrel::api
