#pragma once

#include "core/common/task.h"
#include "shared/kit/buttons.h"

namespace ondrel {

class PhraseList;
class Text;
struct QuickPhraseItem;

/// The user's quick phrases: pick one, add one, delete one. The list is fetched whenever the panel is opened.
class QuickPhrasesPanel : public QWidget {
public:
    QuickPhrasesPanel(std::function<void(QString)> onFill, Action onBack);

    Task<> load();

private:
    Task<> add();
    Task<> remove(qint64 id);
    void setPhrases(QList<QuickPhraseItem> phrases);
    void showInstead(QWidget* status);

    PhraseList* m_list;
    Text* m_count;
    QWidget* m_status = nullptr;
    int m_loads = 0;
};

} // namespace ondrel
