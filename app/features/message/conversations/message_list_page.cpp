#include "features/message/conversations/message_list_page.h"

#include "features/message/conversations/network_status_banner.h"
#include "features/message/conversations/session_list_item.h"
#include "features/message/conversations/session_list_view.h"
#include "services/message/message_providers.h"
#include "services/sync/sync_service.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/list_status.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/update/update_check.h"
#include "shared/widgets/add_menu.h"
#include "shared/widgets/images/shimmer_widget.h"
#include "shared/widgets/search_bar_widget.h"

#include <QLineEdit>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr int windowStep = 50;
constexpr ThemeColor listBackground = colors::plainPage;
constexpr char emptyPicture[] = "assets/images/default/chat_empty.png";

QWidget* skeletonList()
{
    constexpr int previewWidths[] = {180, 220, 140};
    Column rows;
    for (int row = 0; row < 8; ++row) {
        const Row title{new ShimmerWidget(row % 2 ? 130 : 100, 16, 8), Stretch{}, new ShimmerWidget(40, 12, 8)};
        const Row preview{new ShimmerWidget(previewWidths[row % 3], 13, 8), Stretch{}};
        rows.add(Row{Padding{16, 12}, Spacing{12}, new ShimmerWidget(44, 44, 22),
                     Expanded{Column{Spacing{8}, title, preview}}});
        if (row < 7)
            rows.add(divider(Qt::Horizontal, SessionListItem::dividerIndent));
    }
    // In a low window the rows are cut off instead of squeezed.
    auto* view = new ScrollView(rows.add(Stretch{}));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setEnabled(false);
    view->setAccessibleName("正在加载会话");
    return view;
}

QWidget* progressLine()
{
    auto* text = new Text({}, styles::caption);
    QWidget* content = Row{Spacing{8}, new Spinner(12), text}.toWidget();
    QWidget* line = Row{Padding{16, 0, 16, 8}, Centered{content}}.toWidget();
    syncStatusTextProvider().watch(line, [=](const std::optional<QString>& status) {
        text->setText(status.value_or(QString()));
        content->setVisible(status.has_value());
    });
    return line;
}

Task<> synchronise()
{
    return SyncService::instance().triggerSync(currentUserId());
}

} // namespace

MessageListPage::MessageListPage()
    : AppScaffold({.backgroundColor = listBackground,
                   .showTopBackground = true,
                   .topBackgroundHeightFactor = 0.22,
                   .constrainOnDesktop = false}),
      m_search(new SearchBarWidget("搜索")),
      m_list(new SessionListView),
      m_status(new StatusView(m_list)),
      m_afterFirstFrame([this] { UpdateService::checkUpdate(this, false); })
{
    setBody(Column{listHeader(), new NetworkStatusBanner, Row{Padding{16, 8, 16, 6}, m_search}, progressLine(),
                   Expanded{buildListArea()}});

    m_search->setText(sessionSearchKeywordProvider().get());
    m_search->changed.listen(this, [](const QString& text) { sessionSearchKeywordProvider().set(text.trimmed()); });
    sessionSearchKeywordProvider().listen(this, [this](const QString& keyword) {
        // It is also emptied from outside, when the account changes.
        if (keyword != m_search->text().trimmed())
            m_search->setText(keyword);
        showSessions();
        m_list->scrollToRow(0);
    });
    connect(m_list->verticalScrollBar(), &QScrollBar::sliderPressed, this,
            [this] { m_search->editor()->clearFocus(); });
    m_list->scrolledByWheel.listen(this, [this] { m_search->editor()->clearFocus(); });
    m_list->nearEnd.listen(this, [this] { growWindow(); });

    isSyncingProvider().listen(this, [this] { showSessions(); });
    syncStatusTextProvider().listen(this, [this] { showSessions(); });
    sessionsWithDetailStreamProvider().watch(this, [this] { showSessions(); });
}

QWidget* MessageListPage::buildListArea()
{
    m_listArea = Column{Expanded{m_status}}.toWidget();
    return (new AppRefreshIndicator(m_list, m_listArea))->ballPulseHeader(synchronise);
}

void MessageListPage::showSessions()
{
    const auto& state = sessionsWithDetailStreamProvider().get();
    const QList<SessionWithDetail> stored = state.get();
    const QString keyword = sessionSearchKeywordProvider().get();
    m_list->setItems(visibleSessions(stored, currentUserId(), keyword));

    const bool mayFill = state.isLoading || isSyncingProvider().get() || currentUserId().isEmpty();
    // A first run's bootstrap shows the skeleton also over the rows that it is still rewriting.
    const bool bootstrapping = !state.isLoading && syncStatusTextProvider().get().has_value();
    switch (statusOf({.loading = bootstrapping || (stored.isEmpty() && mayFill),
                      .hasItems = !bootstrapping && !m_list->items().isEmpty(),
                      .error = state.error})) {
    case ListStatus::Loading: return showContent(Content::Skeleton);
    case ListStatus::Empty: return showContent(keyword.isEmpty() ? Content::Empty : Content::NoMatch);
    case ListStatus::Error: return showContent(Content::Failure);
    case ListStatus::Content: return showContent(Content::Rows);
    }
}

void MessageListPage::showContent(Content content)
{
    if (std::exchange(m_content, content) == content)
        return;
    if (content == Content::Skeleton && !m_skeleton) {
        m_skeleton = skeletonList();
        static_cast<QBoxLayout*>(m_listArea->layout())->addWidget(m_skeleton, 1);
    }
    if (m_skeleton)
        m_skeleton->setVisible(content == Content::Skeleton);
    m_status->setVisible(content != Content::Skeleton);
    switch (content) {
    case Content::Skeleton: break;
    case Content::Rows: m_status->showContent(); break;
    case Content::Empty: m_status->showEmpty("暂无消息", emptyPicture); break;
    case Content::NoMatch: m_status->showEmpty("未搜索到匹配的会话", emptyPicture); break;
    case Content::Failure:
        m_status->showEmpty("加载会话列表出错: " + sessionsWithDetailStreamProvider()->error, "error_outline");
        break;
    }
}

void MessageListPage::growWindow()
{
    const auto& state = sessionsWithDetailStreamProvider().get();
    const int limit = sessionLimitProvider().get();
    if (!state.isLoading && sessionSearchKeywordProvider()->isEmpty() && state.get().size() >= limit)
        sessionLimitProvider().set(limit + windowStep);
}

void MessageListPage::paintEvent(QPaintEvent* event)
{
    AppScaffold::paintEvent(event);
    if (!std::exchange(m_painted, true))
        m_afterFirstFrame.once(0ms);
}

void MessageListPage::hideEvent(QHideEvent*)
{
    m_search->editor()->clearFocus();
}

} // namespace ondrel
