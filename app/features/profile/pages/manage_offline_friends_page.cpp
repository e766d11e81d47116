#include "features/profile/pages/manage_offline_friends_page.h"

#include "services/contacts/relation_actions.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/widgets/bulk_tile_list.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int totalsPageSize = 10;
constexpr int dataPageSize = 20;
constexpr int rowIndent = 24;
constexpr int emptyPictureSize = 100;
constexpr char emptyPicture[] = "assets/images/default/data_empity.png";
constexpr TextStyle headerStyle{15, colors::text, QFont::Medium};
constexpr TextStyle selectStyle{14, colors::primary, QFont::Medium};

struct OfflineRow {
    enum class Kind { Header, Loading, Empty, Friend };

    Kind kind;
    int section;
    QString title;
    bool expanded = false;
    bool allSelected = false;
    BulkRow person;
    bool ticked = false;
};

QString headerText(const OfflineRow& row)
{
    return row.allSelected ? "取消" : "选择";
}

/// The room of "选择" or "取消" at the end of a header.
QRect selectArea(const OfflineRow& row, const QRect& area)
{
    const int width = textWidth(headerText(row), selectStyle) + 24;
    return {area.right() - width, area.top(), width, area.height()};
}

QList<OfflineRow> rowsOf(const OfflineSections& sections)
{
    QList<OfflineRow> rows;
    for (int index = 0; index < sections.all().size(); ++index) {
        const OfflineSection& each = sections.all()[index];
        rows.append({OfflineRow::Kind::Header, index, QString("%1 (%2)").arg(each.title).arg(each.total), each.expanded,
                     each.isAllSelected()});
        if (!each.expanded)
            continue;
        if (each.friends.isEmpty()) {
            rows.append({each.loading ? OfflineRow::Kind::Loading : OfflineRow::Kind::Empty, index});
            continue;
        }
        for (const AbnormalFriend& person : each.friends)
            rows.append({.kind = OfflineRow::Kind::Friend,
                         .section = index,
                         .person = personRow(person.id, person.person, person.name),
                         .ticked = each.selection.isTicked(person.id)});
    }
    return rows;
}

} // namespace

/// The sections and their rows as one painted list.
class OfflineFriendList : public ItemList<OfflineRow> {
public:
    OfflineFriendList() : ItemList("不在线好友列表") { viewport()->setCursor(Qt::PointingHandCursor); }

    std::function<void(int section)> onExpand;
    std::function<void(int section)> onSelectSection;
    std::function<void(int section, const QString& friendId)> onRow;

protected:
    QString keyOf(const OfflineRow& row) const override
    {
        return QString("%1:%2:%3").arg(int(row.kind)).arg(row.section).arg(row.person.id);
    }

    int heightOf(const OfflineRow& row) const override
    {
        switch (row.kind) {
        case OfflineRow::Kind::Header: return lineHeight(headerStyle) + 28;
        case OfflineRow::Kind::Loading: return 48;
        case OfflineRow::Kind::Empty: return emptyPictureSize + lineHeight(styles::secondary) + 32;
        case OfflineRow::Kind::Friend: return tileOf(row).height();
        }
        return 0;
    }

    void paintItem(QPainter& painter, const OfflineRow& row, const RowState& state) override
    {
        const QRect area = state.area;
        switch (row.kind) {
        case OfflineRow::Kind::Header: {
            paintRowBackground(painter, state);
            const QRect select = selectArea(row, area);
            paintIcon(painter, QRect(area.left() + 12, area.top(), 20, area.height()),
                      row.expanded ? "keyboard_arrow_down" : "keyboard_arrow_right", colors::secondaryText.get());
            paintText(painter, QRect(area.left() + 38, area.top(), select.left() - area.left() - 38, area.height()),
                      row.title, headerStyle);
            paintText(painter, select.adjusted(0, 0, -12, 0), headerText(row), selectStyle, Qt::AlignRight);
            painter.fillRect(QRect(area.left() + 16, area.bottom(), area.width() - 16, 1), colors::divider.get());
            return;
        }
        case OfflineRow::Kind::Loading:
            paintSpinner(painter, centeredIn(area, QSizeF(20, 20)),
                         loopPhase(viewport(), std::chrono::seconds(1), area), colors::primary.get());
            return;
        case OfflineRow::Kind::Empty: {
            const QRect picture(area.center().x() - emptyPictureSize / 2, area.top() + 12, emptyPictureSize,
                                emptyPictureSize);
            if (!paintAsset(painter, picture, emptyPicture))
                paintIcon(painter, centeredIn(picture, QSizeF(48, 48)), "inbox", colors::hint.get());
            paintText(painter, QRect(area.left(), picture.bottom() + 8, area.width(), lineHeight(styles::secondary)),
                      "暂无此类不在线好友", styles::secondary, Qt::AlignHCenter);
            return;
        }
        case OfflineRow::Kind::Friend:
            paintRowBackground(painter, state);
            tileOf(row).paint(painter, {area.adjusted(rowIndent, 0, 0, 0)}, viewport());
            return;
        }
    }

    QList<PaintedPart> partsOf(const OfflineRow& row, const QRect& area) const override
    {
        switch (row.kind) {
        case OfflineRow::Kind::Header: return {{row.title, area}, {headerText(row), selectArea(row, area)}};
        case OfflineRow::Kind::Loading: return {{"加载中", area}};
        case OfflineRow::Kind::Empty: return {{"暂无此类不在线好友", area}};
        case OfflineRow::Kind::Friend: return tileOf(row).parts(area.adjusted(rowIndent, 0, 0, 0));
        }
        return {};
    }

    void tapped(const OfflineRow& row, QPoint place) override
    {
        switch (row.kind) {
        case OfflineRow::Kind::Header:
            if (selectArea(row, rowArea(rowAt(place))).contains(place))
                onSelectSection(row.section);
            else
                onExpand(row.section);
            return;
        case OfflineRow::Kind::Friend: onRow(row.section, row.person.id); return;
        default: return;
        }
    }

private:
    static ContactTile tileOf(const OfflineRow& row)
    {
        ContactTile tile = row.person.tile;
        tile.selectable = true;
        tile.ticked = row.ticked;
        return tile;
    }
};

ManageOfflineFriendsPage::ManageOfflineFriendsPage() : m_list(new OfflineFriendList)
{
    setAppBar(new CustomAppBar("管理不在线好友"));
    auto* clear = new Button("一键清理", [this] { deleteSelected(); },
                             {.kind = ButtonKind::Filled, .height = 44, .color = colors::danger, .radius = 22});
    setBody(Column{Expanded{m_list}, new Surface({colors::card}, Column{Padding{16, 10, 16, 14}, clear})});
    m_list->onExpand = [this](int section) {
        if (m_sections.toggleExpand(section))
            fetchSectionData(section);
        present();
    };
    m_list->onSelectSection = [this](int section) {
        if (m_sections.toggleSelectSection(section))
            fetchSectionData(section);
        present();
    };
    m_list->onRow = [this](int section, const QString& friendId) {
        m_sections.toggleRow(section, friendId);
        present();
    };
    present();
    loadSectionTotals();
}

void ManageOfflineFriendsPage::present()
{
    m_list->setItems(rowsOf(m_sections));
    m_list->viewport()->update();
}

Task<> ManageOfflineFriendsPage::loadSectionTotals()
{
    co_await bindTo(&m_loads);
    for (int index = 0; index < m_sections.all().size(); ++index) {
        try {
            const std::optional<AbnormalPage> page =
                co_await AbnormalFriends::fetchCategory(m_sections.all()[index].category, totalsPageSize);
            // An answer that is none keeps the number shown.
            if (!page)
                continue;
            m_sections.all()[index].total = page->total.value_or(0);
            present();
        } catch (const std::exception&) {
            // The client has shown the failure; the other periods are still asked.
        }
    }
}

Task<> ManageOfflineFriendsPage::fetchSectionData(int section)
{
    co_await bindTo(&m_loads);
    OfflineSection& each = m_sections.all()[section];
    if (each.loading)
        co_return;
    each.loading = true;
    present();
    try {
        const auto page = co_await AbnormalFriends::fetchCategory(each.category, dataPageSize);
        m_sections.arrived(section, page.value_or(AbnormalPage{}));
    } catch (const std::exception&) {
        // The rows that were there stay.
    }
    m_sections.all()[section].loading = false;
    present();
}

Task<> ManageOfflineFriendsPage::deleteSelected()
{
    const QStringList ids = m_sections.tickedIds();
    if (ids.isEmpty()) {
        ToastUtil::show("请先选择要清理的不在线好友");
        co_return;
    }
    const QString question = QString("确定要删除选中的 %1 名不在线好友吗？").arg(ids.size());
    if (co_await ModalUtil::showConfirmDialog(this, "清理不在线好友", question, "一键清理", true) != true)
        co_return;
    if (!co_await ToastUtil::report(RelationActions::instance().deleteFriends(ids),
                                    QString("已成功清理 %1 名不在线好友").arg(ids.size()), "清理失败: "))
        co_return;
    // What was asked before the delete may still list the friends who have gone.
    m_loads.cancel();
    const QList<int> open = m_sections.deleted();
    present();
    loadSectionTotals();
    for (const int section : open)
        fetchSectionData(section);
}

} // namespace ondrel
