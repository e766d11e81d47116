#pragma once

#include "features/message/forward/forward_targets.h"
#include "services/message/forward_request.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class SearchBarWidget;
class StatusView;

/// Lets the user choose one receiver, or up to 10 groups and 300 friends, and forwards to them.
class ForwardSelectorPage : public AppScaffold {
public:
    explicit ForwardSelectorPage(ForwardRequest request);

private:
    class CandidateList;

    Task<> loadData();
    void showCandidates();
    void updateButton();
    void onButton();
    void onToggleSelection(const ForwardCandidate& row);
    Task<> sendToSingle(ForwardCandidate row);
    Task<> forwardTo(QStringList keys);
    int selectedCount(bool groups) const;

    ForwardRequest m_request;
    QList<ForwardCandidate> m_allItems;
    /// In the order of choice.
    QStringList m_selectedKeys;
    /// Of reading the candidates.
    QString m_error;
    bool m_isLoading = true;
    bool m_isMultiSelect = false;
    bool m_isSending = false;

    Button* m_button;
    SearchBarWidget* m_search;
    CandidateList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
