#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

namespace ondrel {

struct QuickPhraseItem {
    qint64 id = 0;
    qint64 userId = 0;
    QString content;
    Json createTime;

    static QuickPhraseItem fromJson(const Json& phrase);
    QJsonObject toJson() const;
};

/// The signed-in user's quick phrases. A failure is toasted and thrown.
namespace QuickPhrasesApiService {

Task<QList<QuickPhraseItem>> getList();
Task<bool> add(const QString& content);
Task<bool> remove(qint64 id);

} // namespace QuickPhrasesApiService

} // namespace ondrel
