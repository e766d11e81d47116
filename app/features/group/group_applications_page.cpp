/*
 * Shows join requests and group invitations under three tabs, the last of them split by chips.
 * Received requests, sent requests and invitations to review come page by page through fetch();
 * the user's own invitations come as a whole into m_invitations, from which two lists are
 * filtered. The rows take their text, status and buttons from the rules for their role. A tap goes
 * through decide(), which blocks a second decision on the same id, sends the choice and then
 * writes the new status into the shown records.
 */
#include "features/group/group_applications_page.h"

#include "services/account/account_providers.h"
#include "services/contacts/contact_badge_provider.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/tabs.h"
#include "shared/widgets/control_tile_list.h"
#include "shared/widgets/toast_util.h"

#include <QStackedWidget>

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

} // namespace

// A record together with the role of the list it stands in, since the same JSON reads differently
// for an inviter, an invitee and an administrator.
struct RecordItem {
    QJsonObject record;
    RecordRole role;

    QString id() const { return Json(record)["id"].text(); }
};

// Rows of records whose right side depends on their state: a note when settled, a busy mark while
// a decision runs, or the buttons of the role.
class RecordList : public ControlTileList<RecordItem> {
public:
    RecordList(const QString& name, const QSet<QString>& deciding) : ControlTileList(name), m_deciding(deciding) {}

    std::function<void(const RecordItem&, const RecordChoice&)> onChoice;

    // Gives copies of the records, so that decide() can change a status and hand them back through
    // show().
    QList<QJsonObject> records() const
    {
        QList<QJsonObject> all;
        for (const RecordItem& item : items())
            all.append(item.record);
        return all;
    }

    void show(const QList<QJsonObject>& records, RecordRole role)
    {
        QList<RecordItem> shown;
        for (const QJsonObject& record : records)
            shown.append({record, role});
        setItems(shown);
    }

protected:
    QString keyOf(const RecordItem& item) const override { return item.id(); }

    ContactTile tileOf(const RecordItem& item) const override
    {
        const RecordLines lines = linesOf(item.record, item.role);
        ContactTile tile{.avatar = lines.avatar, .isGroup = true, .name = lines.title};
        for (const QString& line : lines.lines) {
            if (line.isEmpty())
                continue;
            // The first filled line becomes the tile's detail and the later ones follow below it.
            // If the first is empty, the second moves up into its place.
            if (tile.detail.isEmpty())
                tile.detail = {{line}};
            else
                tile.moreDetail.append({{line}});
        }
        return tile;
    }

    QList<RowControl> controlsOf(const RecordItem& item) const override
    {
        using enum RowControl::Kind;
        const RecordStatus status = statusOf(item.record, item.role);
        // The settled state is tested before the busy one, so a record that has its new status
        // shows the result and no longer the busy mark.
        if (status != RecordStatus::pending)
            return {{settledText(status), note, status == RecordStatus::approved ? colors::success : colors::hint}};
        if (m_deciding.contains(item.id()))
            return {{{}, busy}};
        QList<RowControl> controls;
        const QList<RecordChoice> choices = choicesOf(item.role);
        // The index travels with the control as its action, and controlTapped() uses it to find
        // the choice in the same list.
        for (qsizetype index = 0; index < choices.size(); ++index)
            controls.append({choices[index].label, choices[index].destructive ? danger : accent,
                             choices[index].destructive ? colors::danger : colors::primary, int(index)});
        return controls;
    }

    void controlTapped(const RecordItem& item, const RowControl& control) override
    {
        onChoice(item, choicesOf(item.role).at(control.action));
    }

private:
    // A reference to the page's set, not a copy: an id that decide() adds is seen here at the next
    // repaint.
    const QSet<QString>& m_deciding;
};

GroupApplicationsPage::GroupApplicationsPage()
    : m_tabs(new Tabs({"收到申请(0)", "发出申请(0)", "群邀请(0)"})),
      m_chips(new Tabs({"我收到", "待审核(0)", "我发起"}, Tabs::Look::Segmented, 13)),
      m_stack(new QStackedWidget),
      m_invited(new RecordList("收到的邀请", m_deciding)),
      m_inviting(new RecordList("发起的邀请", m_deciding))
{
    setAppBar(new CustomAppBar("群申请/邀请"));
    m_paged[received] = pagedList(received, "您还未收到群申请");
    m_paged[sent] = pagedList(sent, "您还未发起群申请");
    m_paged[review] = pagedList(review, "暂无待审核的邀请");
    // Pulling any list of the invitations refreshes both of its sources.
    m_paged[review]->ballPulseHeader([this] { return refreshInvitations(); });
    for (RecordList* list : {m_invited, m_inviting}) {
        list->onChoice = [this](const RecordItem& item, const RecordChoice& choice) { decide(item, choice); };
        auto* status = new StatusView(list);
        status->showEmpty(list == m_invited ? "暂无收到的邀请" : "暂无发起的邀请", emptyPicture);
        m_stack->addWidget(
            (new AppRefreshIndicator(list, status))->ballPulseHeader([this] { return refreshInvitations(); }));
    }
    // In the order of the tab and the chip: received, sent, invited, review, inviting.
    m_stack->insertWidget(0, m_paged[received]);
    // The two invitation lists were added first. Putting received at 0, sent at 1 and review at 3
    // around them gives the order that choose() counts on.
    m_stack->insertWidget(1, m_paged[sent]);
    m_stack->insertWidget(3, m_paged[review]);

    QWidget* chips = Row{Padding{16, 8, 16, 4}, m_chips}.toWidget();
    setBody(Column{Row{Padding{8, 0}, m_tabs}, chips, Expanded{m_stack}});
    m_tabs->current.listen(this, [this, chips](int tab) {
        // The chips belong to the invitations, the third tab, and are hidden under the other two.
        chips->setVisible(tab == 2);
        choose();
    });
    m_chips->current.listen(this, [this] { choose(); });
    chips->hide();
    // The stack made its first added page current and kept it so while others were inserted before
    // it, so the first tab's page must be chosen explicitly.
    m_stack->setCurrentIndex(0);
    start();
}

PagedList<RecordItem>* GroupApplicationsPage::pagedList(Paged which, QString emptyText)
{
    // Indexed by `which`, so the names must stand in the order received, sent, review, as must the
    // roles in fetch().
    static const char* const names[] = {"收到的申请", "发出的申请", "待审核的邀请"};
    auto* list = m_lists[which] = new RecordList(names[which], m_deciding);
    list->onChoice = [this](const RecordItem& item, const RecordChoice& choice) { decide(item, choice); };
    return new PagedList<RecordItem>(list, {.fetch = [this, which](int page) { return fetch(which, page); },
                                            .emptyText = std::move(emptyText),
                                            .emptyPicture = emptyPicture});
}

Task<QList<RecordItem>> GroupApplicationsPage::fetch(Paged which, int page)
{
    // Tells reloadIfEmpty() that a request is under way. The flag is cleared on failure too, or an
    // empty list could not be asked for again by changing tabs.
    m_fetching[which] = true;
    const Finally done(this, [this, which] { m_fetching[which] = false; });
    GroupApplications& service = GroupApplications::instance();
    const RecordPage answer = which == review ? co_await service.reviewPage(page)
                                              : co_await service.requestPage(page, which == received ? "recv" : "send");
    // The total comes from the server's answer, not from the rows loaded so far, so the labels
    // count pages that are not fetched yet.
    m_totals[which] = answer.total;
    showCounts();
    static constexpr RecordRole roles[] = {RecordRole::receivedRequest, RecordRole::sentRequest, RecordRole::admin};
    QList<RecordItem> items;
    for (const QJsonObject& record : answer.records)
        items.append({record, roles[which]});
    co_return items;
}

Task<> GroupApplicationsPage::start()
{
    contactBadgeProvider().clearGroupApplications();
    // Not awaited, so the invitations load while the kept requests are read.
    loadInvitations();
    QList<RecordItem> kept;
    for (const QJsonObject& record : co_await GroupApplications::instance().keptRequests())
        kept.append({record, RecordRole::receivedRequest});
    // The kept requests give the first tab its rows to begin with, under the same role that
    // fetch() gives them.
    m_paged[received]->seed(kept);
}

Task<> GroupApplicationsPage::loadInvitations()
{
    m_invitations = co_await GroupApplications::instance().invitations();
    m_invitationsLoaded = true;
    showInvitations();
}

Task<> GroupApplicationsPage::refreshInvitations()
{
    // The reload runs on its own; what the caller waits for is the end of loadInvitations().
    m_paged[review]->reload();
    co_await loadInvitations();
}

// Filters both lists from m_invitations again, so a change to that one list is enough to bring the
// rows, the empty views and the counts up to date.
void GroupApplicationsPage::showInvitations()
{
    const QString me = currentUserId();
    m_invited->show(receivedInvitations(m_invitations, me), RecordRole::invitee);
    m_inviting->show(sentInvitations(m_invitations, me), RecordRole::inviter);
    for (RecordList* list : {m_invited, m_inviting}) {
        // The cast relies on the constructor, which put each of these lists directly into a
        // StatusView. Another widget between them would break it.
        auto* status = static_cast<StatusView*>(list->parentWidget());
        list->items().isEmpty()
            ? status->showEmpty(list == m_invited ? "暂无收到的邀请" : "暂无发起的邀请", emptyPicture)
            : status->showContent();
    }
    showCounts();
}

void GroupApplicationsPage::showCounts()
{
    // Counts the invitations that await the user's answer. With 3 to review and 2 of these, the
    // tab reads "群邀请(5)" and the chip "待审核(3)".
    const auto invited = receivedInvitations(m_invitations, currentUserId()).size();
    m_tabs->setLabel(0, QString("收到申请(%1)").arg(m_totals[received]));
    m_tabs->setLabel(1, QString("发出申请(%1)").arg(m_totals[sent]));
    m_tabs->setLabel(2, QString("群邀请(%1)").arg(m_totals[review] + invited));
    m_chips->setLabel(1, QString("待审核(%1)").arg(m_totals[review]));
}

void GroupApplicationsPage::choose()
{
    const int tab = m_tabs->current.get();
    const int chip = m_chips->current.get();
    // The first two tabs are the first two pages of the stack. Under the third, the chip counts on
    // from 2, so chip 1 shows page 3, the review list.
    m_stack->setCurrentIndex(tab < 2 ? tab : 2 + chip);
    if (tab < 2)
        reloadIfEmpty(Paged(tab));
    else if (chip == 1)
        reloadIfEmpty(review);
}

// Asks again for a list that has no rows when the user comes to it. A request that is still
// running is left to finish, so that it is not sent twice.
void GroupApplicationsPage::reloadIfEmpty(Paged which)
{
    if (m_lists[which]->items().isEmpty() && !m_fetching[which])
        m_paged[which]->reload();
}

RecordList* GroupApplicationsPage::listOf(Paged which) const
{
    return m_lists[which];
}

// Both arguments are copies, because the row and the choice in the list may be gone before the
// server answers.
Task<> GroupApplicationsPage::decide(RecordItem item, RecordChoice choice)
{
    const QString id = item.id();
    if (m_deciding.contains(id))
        co_return;
    m_deciding.insert(id);
    const auto repaint = [this] {
        // A repaint is enough: the lists work out their controls from m_deciding, and their items
        // have not changed.
        for (RecordList* list : {m_lists[received], m_lists[sent], m_lists[review], m_invited, m_inviting})
            list->viewport()->update();
    };
    repaint();
    // Runs however the decision ends, so that after a failure the row gets its buttons back.
    const Finally done(this, [this, id, repaint] {
        m_deciding.remove(id);
        repaint();
    });
    const DecisionOutcome outcome = outcomeOf(choice.decision, item.record);
    if (!co_await ToastUtil::report(GroupApplications::instance().decide(choice.decision, item.record), outcome.toast,
                                    "操作失败: "))
        co_return;
    switch (item.role) {
    case RecordRole::receivedRequest:
    case RecordRole::sentRequest:
    case RecordRole::admin: {
        const Paged which = item.role == RecordRole::receivedRequest ? received
                            : item.role == RecordRole::sentRequest   ? sent
                                                                     : review;
        // The paged lists hold their own records, so the status is marked in a copy, and the list
        // is set again if the id was found.
        QList<QJsonObject> records = listOf(which)->records();
        if (markStatus(records, id, outcome.status))
            listOf(which)->show(records, item.role);
        break;
    }
    case RecordRole::invitee:
    case RecordRole::inviter:
        // The two invitation lists are views of m_invitations, so the status is changed there and
        // both are built anew.
        markStatus(m_invitations, id, outcome.status);
        showInvitations();
        break;
    }
}

} // namespace ondrel
