/*
 * Shows a group's notices as a column of cards and lets those who manage the group publish, pin,
 * unpin and delete them. The page's state is the board, a loading flag and an error text; load()
 * fills them from memory or the store and then from the server, and present() rebuilds the cards
 * and the status from them. Every change goes to GroupNotices first, and a successful one calls
 * load() again instead of editing the board in place. The publish sheet holds its own draft and
 * hands a copy to the page's publish().
 */
#include "features/group/group_notice_list_page.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "features/group/group_notice_rules.h"
#include "shared/kit/fields.h"
#include "shared/kit/list_status.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/selectable_text.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QLayout>

namespace ondrel {

namespace {

constexpr int longestNotice = 1000;

QWidget* badge(const QString& text, ThemeColor color)
{
    return new Surface({color.faded(0.12), 4}, Row{Padding{6, 1}, new Text(text, TextStyle{11, color, QFont::Medium})});
}

/// A switch with what it means under it.
QWidget* switchRow(const QString& title, const QString& note, bool& value)
{
    // The callback needs the tile's pointer before the tile exists, so it captures a shared holder
    // that is filled by the assignment below. It also keeps a reference to value, which must
    // therefore outlive the tile; the sheet passes fields of its own draft.
    auto tile = std::make_shared<AppSwitchTile*>();
    *tile = new AppSwitchTile(title, value, [tile, &value](bool wanted) { (*tile)->setValue(value = wanted); });
    return Column{*tile, Row{Padding{16, 0, 16, 4}, new Text(note, styles::caption)}}.toWidget();
}

/// The sheet that writes a notice. It stays open until the notice has been published.
class PublishSheet : public QWidget {
public:
    // The field gets the draft's text before the listener is attached, so the counter is set once
    // by hand afterwards. The two switch rows write straight into m_draft, while the text is
    // copied there on each change.
    PublishSheet(GroupNoticeListPage* page, NoticeDraft draft)
        : m_page(page),
          m_draft(std::move(draft)),
          m_field(new TextArea("请输入群公告内容...", 5, 5, {.maxLength = longestNotice})),
          m_count(new Text({}, styles::caption, TextOptions{.align = Qt::AlignRight})),
          m_send(new Button("发布公告", [this] { send(); }))
    {
        m_field->setText(m_draft.content);
        m_field->changed.listen(this, [this](const QString& text) {
            m_draft.content = text;
            // QString::size() counts UTF-16 units, so a character outside the basic plane, such as
            // most emoji, counts as two.
            m_count->setText(QString("%1/%2").arg(text.size()).arg(longestNotice));
        });
        m_count->setText(QString("%1/%2").arg(m_draft.content.size()).arg(longestNotice));
        auto* close = new IconButton("close", "关闭", [this] { Navigator::close(this); }, 22);
        Column{Padding{20, 16, 20, 20},
               Spacing{10},
               Row{Expanded{new Text("发布群公告", styles::subtitle)}, close},
               m_field,
               m_count,
               switchRow("立即置顶该公告", "同一群内最多一条置顶公告", m_draft.isTop),
               switchRow("@所有人", "发布时提醒群内全员关注", m_draft.isAtAll),
               Gap{6},
               m_send}
            .attachTo(this);
        m_field->setFocus();
    }

private:
    // Trimming here only tests for an empty notice; the page trims again for what it sends. The
    // button stays busy while the request runs, and a failure leaves the sheet open with its draft
    // unchanged.
    Task<> send()
    {
        m_draft.content = m_field->text();
        if (m_draft.content.trimmed().isEmpty()) {
            ToastUtil::show("公告内容不能为空");
            co_return;
        }
        m_send->setBusy(true);
        const bool published = co_await m_page->publish(m_draft);
        m_send->setBusy(false);
        if (published)
            Navigator::close(this);
    }

    GroupNoticeListPage* m_page;
    NoticeDraft m_draft;
    TextArea* m_field;
    Text* m_count;
    Button* m_send;
};

} // namespace

// The publish button starts hidden, because whether the viewer manages the group is known only
// from a board. A notice handed over by the caller is shown at once as the only card and ends the
// loading state before load() has read anything.
GroupNoticeListPage::GroupNoticeListPage(const QString& groupId, const QJsonObject& initial)
    : AppScaffold({.showTopBackground = true}),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_publish(new IconButton(
          "add", "发布公告", [this] { openPublish(); }, 24, colors::text)),
      m_status(nullptr),
      m_cards(Column{Padding{16, 8, 16, 24}, Spacing{12}}.toWidget())
{
    auto* bar = new CustomAppBar("群公告");
    bar->addAction(m_publish);
    m_publish->hide();
    setAppBar(bar);
    auto* scroll = new ScrollView(m_cards);
    m_status = new StatusView(scroll);
    setBody(m_status);
    if (!initial.isEmpty()) {
        m_board.notices = {stripNotice(initial)};
        m_loading = false;
    }
    present();
    load();
}

// Shows the quickest copy first and the server's answer after it. Nothing here raises m_loading,
// so a caller that wants the loading state back must set it before the call.
Task<> GroupNoticeListPage::load()
{
    GroupNotices& notices = GroupNotices::instance();
    if (const auto known = notices.remembered(m_groupId)) {
        m_board = *known;
        m_loading = false;
        present();
    } else if (const auto kept = co_await notices.kept(m_groupId); kept && !kept->isEmpty()) {
        // The store yields notices alone, so manages() keeps its earlier answer, and the publish
        // button with it, until a whole board arrives.
        m_board.notices = *kept;
        m_loading = false;
        present();
    }
    co_await delay(scaled(350ms));
    try {
        m_board = co_await notices.load(m_groupId);
        m_error.clear();
    } catch (const std::exception& error) {
        debugLog("[GroupNoticeListPage] error loading notices: %1", errorText(error));
        // m_board is left as it was, so notices already on screen survive a failed request.
        m_error = errorText(error);
    }
    m_loading = false;
    present();
}

// Rebuilds everything from the page's state, so it must run after each change to m_board,
// m_loading or m_error.
void GroupNoticeListPage::present()
{
    m_publish->setVisible(m_board.manages());
    QLayout* cards = m_cards->layout();
    // takeAt() hands over the layout item but not its widget, so both have to be disposed of. The
    // widget goes through deleteLater(), which waits for the event loop, and the trailing stretch
    // is an item without a widget.
    while (QLayoutItem* item = cards->takeAt(0)) {
        if (QWidget* card = item->widget())
            card->deleteLater();
        delete item;
    }
    for (const QJsonObject& notice : m_board.notices)
        cards->addWidget(cardOf(notice));
    static_cast<QBoxLayout*>(cards)->addStretch();
    // An error is passed on only when there is nothing to show: with three notices on the board
    // and a failed request, the cards stay and the error text is left out.
    switch (statusOf({m_loading, !m_board.notices.isEmpty(), m_board.notices.isEmpty() ? m_error : QString()})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Error:
        return m_status->showError(m_error, [this] {
            m_loading = true;
            m_error.clear();
            present();
            load();
        });
    case ListStatus::Empty: return m_status->showEmpty("暂无群公告", "campaign");
    case ListStatus::Content: return m_status->showContent();
    }
}

// Builds one card from the raw notice object. Only a viewer who manages the group gets the menu
// button, and a pinned notice differs by its badge and border.
QWidget* GroupNoticeListPage::cardOf(const QJsonObject& each)
{
    const Json notice(each);
    const bool pinned = notice["isTop"].flag();
    const QString publisher = publisherOf(notice);
    Row title{Spacing{6}, new Text(publisher, styles::label.bold())};
    if (pinned)
        title.add(badge("置顶", colors::danger));
    if (notice["isAtAll"].flag())
        title.add(badge("@所有人", colors::primary));
    title.add(Stretch{});
    Column heading{Spacing{2}, title};
    if (const QString time = noticeTimeText(notice.first("createTime", "createdAt", "create_time")); !time.isEmpty())
        heading.add(new Text(time, styles::caption));
    Row head{Spacing{10}, new AvatarWidget({.avatarUrl = notice["publisherHeadImage"].text(), .name = publisher}, 36),
             Expanded{heading}};
    if (m_board.manages())
        head.add(new IconButton("more_horiz", "更多", [this, each] { openMenu(each); }, 20));
    const SurfaceStyle style{colors::card, 14, pinned ? colors::primary.faded(0.5) : colors::divider};
    return new Surface(style,
                       Column{Padding{14}, Spacing{10}, head, selectableText(notice["content"].text(), styles::body)});
}

Task<> GroupNoticeListPage::openPublish()
{
    co_await showModal(this, new PublishSheet(this, {}), {.placement = Placement::BottomSheet});
}

// The reload is started without being awaited, so the sheet gets its answer and can close without
// waiting for load() and its delay.
Task<bool> GroupNoticeListPage::publish(NoticeDraft draft)
{
    const bool published = co_await ToastUtil::report(
        GroupNotices::instance().publish(m_groupId, draft.content.trimmed(), draft.isAtAll, draft.isTop), "发布成功",
        "发布失败: ");
    if (published)
        load();
    co_return published;
}

// The notice is a parameter by value, so the coroutine keeps its own copy across the wait even if
// the card that opened the menu is gone. Both menu actions copy it again.
Task<> GroupNoticeListPage::openMenu(QJsonObject notice)
{
    const bool pinned = Json(notice)["isTop"].flag();
    co_await showActionSheet(this, {{pinned ? "取消置顶" : "置顶公告", pinned ? "vertical_align_bottom" : "push_pin",
                                     [this, notice] { toggleTop(notice); }},
                                    {"删除公告", "delete", [this, notice] { remove(notice); }, true}});
}

Task<> GroupNoticeListPage::toggleTop(QJsonObject notice)
{
    // The new state is the opposite of what the notice said when its card was built, not of what
    // the server holds now.
    const bool pin = !Json(notice)["isTop"].flag();
    if (co_await ToastUtil::report(GroupNotices::instance().setTop(m_groupId, Json(notice)["id"].text(), pin),
                                   pin ? "已将该公告设为置顶" : "已取消置顶", "操作失败: "))
        load();
}

Task<> GroupNoticeListPage::remove(QJsonObject notice)
{
    // Any answer other than true leaves the notice alone.
    if (co_await ModalUtil::showConfirmDialog(this, "删除公告", "确定要删除这条群公告吗？删除后不可恢复。", "删除",
                                              true) != true)
        co_return;
    if (co_await ToastUtil::report(GroupNotices::instance().remove(m_groupId, Json(notice)["id"].text()),
                                   "已删除该公告", "删除失败: "))
        load();
}

} // namespace ondrel
