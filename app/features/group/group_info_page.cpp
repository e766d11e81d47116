/*
 * Shows a group from outside and lets the user apply to join or, as a member, open its chat. Two
 * sources feed the page independently: the watched group summaries set the membership, and a
 * single load fetches the group and then builds the card. Whichever comes first, showAction brings
 * the button and the application field in line with the three flags. Code that changes a flag must
 * call it afterwards.
 */
#include "features/group/group_info_page.h"

#include "core/common/error.h"
#include "core/common/session_id_util.h"
#include "features/group/group_card_rules.h"
#include "services/api/group_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/groups/group_creation.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QPlainTextEdit>

namespace ondrel {

GroupInfoPage::GroupInfoPage(const QString& groupId) : m_groupId(SessionIdUtil::bareGroupId(groupId))
{
    setAppBar(new CustomAppBar("群聊信息"));
    setBody(Column{Stretch{}, Centered{new Spinner}, Stretch{}});
    // Membership follows the list for as long as the page watches it, so the button can turn into
    // "发消息" while the page is open. A row marked as quit doesn't count.
    groupSummariesStreamProvider().watch(this, [this](const AsyncValue<QList<GroupSummaryEntity>>& groups) {
        const QList<GroupSummaryEntity> rows = groups.get();
        m_isMember = std::ranges::any_of(
            rows, [this](const GroupSummaryEntity& row) { return row.groupId == m_groupId && !row.quit; });
        showAction();
    });
    // Runs on after the constructor returns if the request has to wait; the spinner stays until
    // showCard replaces the body.
    load();
}

Task<> GroupInfoPage::load()
{
    try {
        // The card shows the defaults when the group cannot be found.
        m_group = co_await GroupApiService::getGroupInfo(m_groupId);
    } catch (const std::exception&) {
    }
    showCard();
}

void GroupInfoPage::showCard()
{
    const GroupFace face = GroupFace::ofInfoCard(m_group, m_groupId);
    auto* avatar = new OndrelAvatar({face.avatar, {}, face.name, true, 16}, 80);
    auto* notice =
        new Surface(cardStyle, Column{Padding{16, 14}, Spacing{8}, new Text("群公告", styles::subtitle),
                                      new Text(face.notice, styles::body.in(colors::secondaryText), wrapped)});
    m_remark = new TextArea("请输入验证信息", 1, 3);
    m_remark->setText("你好，申请加入群聊");
    m_applyCard = new Surface(
        cardStyle, Column{Padding{16, 14}, Spacing{10}, new Text("申请加入验证消息", styles::subtitle), m_remark});
    // The action reads m_isMember at the tap, not when the button is built, so a later change of
    // membership needs no new button.
    m_button = new Button("发送申请",
                          [this] {
                              if (m_isMember)
                                  openChat(false);
                              else
                                  apply();
                          },
                          {.height = 46});
    setBody(new ScrollView(Column{Padding{20, 24}, Spacing{12}, Centered{avatar}, Gap{4},
                                  Centered{new Text(face.name, styles::headline, centered)},
                                  Centered{new Text(infoNumberLine(face), styles::secondary)}, Gap{8}, notice,
                                  m_applyCard, Gap{8}, m_button, Stretch{}}));
    showAction();
}

void GroupInfoPage::showAction()
{
    // The summaries may arrive before the card is built. showCard creates the button after the
    // other two widgets used here, so this one test covers all three, and its closing call applies
    // what was skipped.
    if (!m_button)
        return;
    m_applyCard->setVisible(!m_isMember);
    // The text is frozen while a request runs and once it has succeeded; a failure clears
    // m_submitting, which makes it editable again.
    m_remark->editor()->setReadOnly(m_applied || m_submitting);
    if (m_isMember) {
        m_button->setLabel("发消息");
        m_button->setButtonStyle({.height = 46});
    } else {
        m_button->setLabel(m_applied ? "已发送申请，等待验证" : "发送申请");
        m_button->setButtonStyle({.kind = m_applied ? ButtonKind::Neutral : ButtonKind::Accent, .height = 46});
    }
    // Membership outweighs a running application: if the user becomes a member meanwhile, the
    // button stops looking busy and can be used to open the chat.
    m_button->setBusy(m_submitting && !m_isMember);
    m_button->setEnabled(m_isMember || !m_applied);
}

Task<> GroupInfoPage::apply()
{
    // Keeps a second tap from sending another application, both during the request and after it
    // succeeded.
    if (m_applied || m_submitting)
        co_return;
    const QString remark = m_remark->text().trimmed();
    // Checked after trimming and before any flag is set, so a text of blanks leaves the form ready
    // for another try.
    if (remark.isEmpty()) {
        ToastUtil::show("请输入申请备注消息");
        co_return;
    }
    m_submitting = true;
    showAction();
    std::optional<qint64> status;
    try {
        status = co_await GroupCreation::instance().apply(m_groupId, remark);
    } catch (const std::exception& error) {
        // m_applied stays false here, so the user can apply again with the same text.
        m_submitting = false;
        showAction();
        ToastUtil::show("发送失败: " + errorText(error));
        co_return;
    }
    m_submitting = false;
    m_applied = true;
    showAction();
    // An empty status also compares unequal to 2, so it ends here with the waiting toast; only a 2
    // goes on to the chat.
    if (status != 2) {
        ToastUtil::show("申请已提交，等待群主/管理员审核");
        co_return;
    }
    ToastUtil::show("成功加入群聊");
    co_await delay(1s);
    openChat(true);
}

void GroupInfoPage::openChat(bool replacing)
{
    const QString sessionId = SessionIdUtil::ofGroup(m_groupId);
    // Off the desktop, the chat takes this page's place after a join. A member's tap, or a join on
    // the desktop, goes through openChatFrom instead.
    if (replacing && !ResponsiveUtil::isDesktop())
        replacePage(this, Path("/chat").with("id", sessionId));
    else
        openChatFrom(this, sessionId);
}

} // namespace ondrel
