/*
 * Builds the bottom sheet in which a user picks group members to mention, and awaits the choice.
 * `show` turns members into candidates, `sheetOf` wires list, search field and buttons together,
 * and the sheet closes with the chosen ids. The selection lives in the list apart from the rows
 * displayed, so searching does not disturb it. Both the ticks and the count on the confirm button
 * follow that one state.
 */
#include "features/message/input/chat_at_selector_dialog.h"

#include "core/network/app_env.h"
#include "services/people/people_rows.h"
#include "shared/kit/fields.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/widgets/people/contact_tile.h"

namespace ondrel::ChatAtSelectorDialog {

namespace {

struct Candidate {
    QString id;
    QString name;
    QString avatarUrl;

    bool isEverybody() const { return id == allMembersId; }
    // An empty query matches everybody on the list. The entry for all members is also found by any
    // part of "all", such as "al", whatever its shown name.
    bool matches(const QString& query) const
    {
        return name.contains(query, Qt::CaseInsensitive) ||
               (isEverybody() && QStringView(u"all").contains(query, Qt::CaseInsensitive));
    }
};

Candidate candidateOf(const GroupMemberEntity& member)
{
    const QString name = profileOf(member).shownName(member.memberUserId);
    // A member without a picture gets a seed made from the id, so "42" becomes "seed_42". Whatever
    // does not start with "http" is then made into a cartoon avatar's address.
    const QString avatar = member.headImage.isEmpty() ? "seed_" + member.memberUserId : member.headImage;
    return {member.memberUserId, name, avatar.startsWith(u"http") ? avatar : AppEnv::cartoonAvatarUrl(avatar)};
}

class CandidateList : public TileList<Candidate> {
public:
    CandidateList() : TileList("群成员")
    {
        // Ticks are read from the selection when tiles are made, so a repaint is enough and the
        // items need not be set again.
        selection.listen(this, [this] { viewport()->update(); });
    }

    State<QStringList> selection;

protected:
    QString keyOf(const Candidate& candidate) const override { return candidate.id; }

    ContactTile tileOf(const Candidate& candidate) const override
    {
        ContactTile tile{.avatar = candidate.avatarUrl,
                         .name = candidate.name,
                         .selectable = true,
                         .ticked = selection->contains(candidate.id)};
        if (candidate.isEverybody()) {
            tile.symbol = "group";
            tile.symbolFill = colors::warning;
            tile.divider = true;
        }
        return tile;
    }

    void tapped(const Candidate& candidate, QPoint) override
    {
        selection.update([&](QStringList& ids) {
            // Removing and appending keeps the ids in the order chosen: from [a, b], tapping a
            // twice gives [b] and then [b, a].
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
        // Each search starts again from the full list, so deleting letters brings rows back. The
        // lambda holds its own copy, because the parameter is a reference that ends with this
        // call.
        QList<Candidate> found = candidates;
        found.removeIf([query = text.trimmed()](const Candidate& candidate) { return !candidate.matches(query); });
        list->setItems(found);
    });

    // Confirming with nothing ticked closes with an empty list, which differs from the close
    // button, where no list is passed at all.
    auto* confirm =
        new Button({}, [list] { Navigator::close(list, list->selection.get()); }, {.height = 48, .textSize = 15});
    list->selection.watch(
        confirm, [confirm](const QStringList& ids) { confirm->setLabel(QString("确定(%1)").arg(ids.size())); });

    // Clearing empties the whole selection, including ids whose rows the search currently hides.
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
    // Added before the members, so it heads the list; it has no avatar address and is drawn with a
    // symbol instead.
    if (canAtAll)
        candidates.append({allMembersId.toString(), "全体成员", {}});
    // Members who have quit cannot be picked.
    for (const GroupMemberEntity& member : std::as_const(members))
        if (!member.quit)
            candidates.append(candidateOf(member));

    // Taken from the window at the time of opening: a window 800 high gives a sheet of 680.
    const int height = context->window()->height() * 85 / 100;
    const Payload chosen = co_await showModal(context, sheetOf(candidates, selectedIds),
                                              {.placement = Placement::BottomSheet, .size = {0, height}});
    // Holds no value when the sheet closed without a list.
    co_return chosen.as<QStringList>();
}

} // namespace ondrel::ChatAtSelectorDialog
