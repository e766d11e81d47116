#pragma once

#include "core/common/clock.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class SearchBarWidget;
class SessionListView;
class StatusView;

/// The first tab's list: the conversations under a header, the connection banner and the search field.
class MessageListPage : public AppScaffold {
public:
    MessageListPage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent*) override;

private:
    enum class Content { Skeleton, Rows, Empty, NoMatch, Failure };

    QWidget* buildListArea();
    void showSessions();
    void showContent(Content content);
    void growWindow();

    SearchBarWidget* m_search;
    SessionListView* m_list;
    StatusView* m_status;
    /// Made when first shown: a start with stored conversations never shows it.
    QWidget* m_skeleton = nullptr;
    QWidget* m_listArea = nullptr;
    std::optional<Content> m_content;
    bool m_painted = false;
    Timer m_afterFirstFrame;
};

} // namespace ondrel
