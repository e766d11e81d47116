#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class HistoryMediaGrid;
class HistoryResultList;
class HistorySenders;
class KeywordField;
class StatusView;
class Tabs;

/// Searches the stored messages of one conversation as the user types: its texts, its pictures and videos, its files.
class SearchChatHistoryPage : public AppScaffold {
public:
    explicit SearchChatHistoryPage(const QString& sessionId);

private:
    Task<> performSearch();
    void apply(int tab, QList<MessageEntity> results);
    void present();
    void onTap(const MessageEntity& message);
    QString keyword() const;

    const QString m_sessionId;
    HistorySenders* m_senders;
    KeywordField* m_field;
    Tabs* m_tabs;
    HistoryResultList* m_list;
    HistoryMediaGrid* m_grid;
    StatusView* m_status;
    /// The tab that the results shown are of.
    int m_resultsTab = 0;
    bool m_loading = false;
    TaskScope m_search;
};

} // namespace ondrel
