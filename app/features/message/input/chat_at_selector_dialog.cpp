#include "features/message/input/chat_at_selector_dialog.h"

#include "core/network/app_env.h"
#include "shared/kit/fields.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/widgets/avatar_painter.h"

namespace ondrel::ChatAtSelectorDialog {

namespace {

struct Candidate {
    QString id;
    QString name;
    QString avatarUrl;

    bool isEverybody() const { return id == allMembersId; }
    bool matches(const QString& query) const
    {
        return name.contains(query, Qt::CaseInsensitive) ||
               (isEverybody() && QStringView(u"all").contains(query, Qt::CaseInsensitive));
    }
};

Candidate candidateOf(const GroupMemberEntity& member)
{
    QString name = member.remarkNickName.value_or(QString());
    if (name.isEmpty())
        name = member.showNickName.isEmpty() ? member.memberUserId : member.showNickName;
    const QString avatar = member.headImage.isEmpty() ? "seed_" + member.memberUserId : member.headImage;
    return {member.memberUserId, name, avatar.startsWith(u"http") ? avatar : AppEnv::cartoonAvatarUrl(avatar)};
}

class CandidateList : public ItemList<Candidate> {
public:
    CandidateList() : ItemList("群成员")
    {
        selection.listen(this, [this] { viewport()->update(); });
    }

    State<QStringList> selection;

protected:
    QString keyOf(const Candidate& candidate) const override { return candidate.id; }
    int heightOf(const Candidate&) const override { return 58; }

    QList<PaintedPart> partsOf(const Candidate& candidate, const QRect& area) const override
    {
        return {{candidate.name, area}};
    }

    void paintItem(QPainter& painter, const Candidate& candidate, const RowState& row) override
    {
        paintRowBackground(painter, row);
        const QRectF area = row.area.adjusted(20, 0, -20, 0);
        const QRectF avatar(area.left(), area.center().y() - 20, 40, 40);
        if (candidate.isEverybody()) {
            fillRounded(painter, avatar, 20, colors::warning);
            paintIcon(painter, centeredIn(avatar, {22, 22}), "group", colors::white);
            painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1), colors::divider.get());
        } else {
            paintAvatar(painter, avatar, {.avatarUrl = candidate.avatarUrl, .name = candidate.name, .borderRadius = 20},
                        viewport());
        }
        paintText(painter, area.adjusted(54, 0, -32, 0), candidate.name, {15, colors::text, QFont::Medium});
        paintCheckMark(painter, QRectF(area.right() - 20, area.center().y() - 10, 20, 20),
                       selection->contains(candidate.id));
    }

    void tapped(const Candidate& candidate, QPoint) override
    {
        selection.update([&](QStringList& ids) {
            if (ids.removeAll(candidate.id) == 0)
                ids.append(candidate.id);
        });
    }
};

QWidget* sheetOf(const QList<Candidate>& candidates, const QStringList& selectedIds)
{
    auto* list = new CandidateList;
    list->selection.set(selectedIds);
    list->setItems(candidates);

    auto* search = new TextField("搜索", {.icon = "search", .height = 38, .radius = 10});
    search->changed.listen(list, [list, candidates](const QString& text) {
        QList<Candidate> found = candidates;
        found.removeIf([query = text.trimmed()](const Candidate& candidate) { return !candidate.matches(query); });
        list->setItems(found);
    });

    auto* confirm =
        new Button({}, [list] { Navigator::close(list, list->selection.get()); }, {.height = 48, .textSize = 15});
    list->selection.watch(
        confirm, [confirm](const QStringList& ids) { confirm->setLabel(QString("确定(%1)").arg(ids.size())); });

    const Row header{Padding{12, 12, 20, 8},
                     Expanded{Row{new IconButton("close", "关闭", [list] { Navigator::close(list); }), Stretch{}}},
                     new Text("选择要提醒的人", styles::subtitle),
                     Expanded{Row{Stretch{}, linkButton("清空", [list] { list->selection.set({}); }, 14)}}};
    QWidget* sheet = Column{
        header, Row{Padding{16, 0, 16, 8}, search}, Expanded{list},
        Row{Padding{16, 10, 16, 16},
            confirm}}.toWidget();
    search->setFocus();
    return sheet;
}

} // namespace

Task<std::optional<QStringList>> show(QWidget* context, QList<GroupMemberEntity> members, QStringList selectedIds,
                                      bool canAtAll)
{
    QList<Candidate> candidates;
    if (canAtAll)
        candidates.append({allMembersId.toString(), "全体成员", {}});
    for (const GroupMemberEntity& member : std::as_const(members))
        if (!member.quit)
            candidates.append(candidateOf(member));

    const int height = context->window()->height() * 85 / 100;
    const Payload chosen = co_await showModal(context, sheetOf(candidates, selectedIds),
                                              {.placement = Placement::BottomSheet, .size = {0, height}});
    co_return chosen.as<QStringList>();
}

} // namespace ondrel::ChatAtSelectorDialog
