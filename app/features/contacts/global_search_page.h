#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class KeywordField;
class StatusView;

/// Finds, as the user types, the friends and groups of the local store whose names or ids hold the keyword.
class GlobalSearchPage : public AppScaffold {
public:
    explicit GlobalSearchPage(const QString& keyword);

private:
    class HitList;

    void onTextChanged(const QString& text);
    Task<> search(QString keyword);
    void present();

    KeywordField* m_field;
    HitList* m_list;
    StatusView* m_status;
    QString m_lastKeyword;
    bool m_searching = false;
    TaskScope m_search;
};

} // namespace ondrel
