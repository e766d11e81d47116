/*
 * Shows who is in the meeting as a searchable list and offers managers a menu of actions on the
 * others. refresh() builds the rows from the service: the user first, then the remote participants
 * that match the query, each with a badge, device states and a flag for the menu. ParticipantRows
 * paints them, and RowLayout supplies the same rectangles for painting, the reported parts and
 * taps. A tap on the menu or a long press goes through onMenu to showActions(), which opens the
 * dialogs of ParticipantActions. The service's changes and the search text both lead back to
 * refresh().
 */
#include "features/meeting/widgets/participant_list_drawer.h"

#include "features/meeting/session/livekit_service.h"
#include "features/meeting/utils/participant_avatar.h"
#include "features/meeting/widgets/meeting_animated_builder.h"
#include "features/meeting/widgets/participant_actions.h"
#include "shared/kit/fields.h"
#include "shared/kit/layout.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/modal.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

namespace tint = palette::participantListDrawer;

constexpr int tileHeight = 64;
constexpr int avatarSize = 40;
constexpr int iconSize = 20;
constexpr int menuWidth = 40;
constexpr TextStyle nameStyle{15, tint::ink, QFont::Medium};
constexpr TextStyle badgeStyle{11, tint::ink, QFont::Medium};
constexpr TextStyle noticeStyle{14, tint::faint};
constexpr char hostBadge[] = "主持人";
constexpr char adminBadge[] = "管理员";
constexpr char noMatch[] = "没有匹配的成员";

struct ParticipantRow {
    QString identity;
    /// Empty for the line that says nothing matched.
    QString name;
    std::optional<QString> avatarUrl;
    // The text shown and also the role's marker: painting, the menu flag and showActions() compare
    // it with hostBadge and adminBadge. Empty for an ordinary member.
    QString badge;
    bool isLocal = false;
    bool micOn = false;
    bool cameraOn = false;
    bool hasMenu = false;
};

bool isOn(const livekit::Participant& participant, livekit::TrackSource source)
{
    // A participant may have no publication for the source; that counts as off, just like a muted
    // one.
    const livekit::Publication* publication = participant.publication(source);
    return publication && !publication->muted;
}

QString shownName(const ParticipantRow& row)
{
    // The suffix is for display. row.name stays plain for the avatar, its colour and the dialogs.
    return row.isLocal ? row.name + " (我)" : row.name;
}

/// The row's own texts: the name, the badge, the two states and the menu, from the left.
struct RowLayout {
    // Places the menu, the camera and the microphone from the right, then gives the name what is
    // left. In an area 400 wide with a menu, the menu starts at 347, the camera at 319 and the
    // microphone at 287. The name starts at 68 and may take 207; without a menu it may take 247.
    explicit RowLayout(const ParticipantRow& row, const QRect& area)
    {
        const int middle = area.center().y();
        avatar = QRect(area.left() + 16, middle - avatarSize / 2, avatarSize, avatarSize);
        int right = area.right() - 12;
        if (row.hasMenu) {
            menu = QRect(right - menuWidth, area.top(), menuWidth, area.height());
            right = menu.left();
        }
        camera = QRect(right - iconSize - 8, middle - iconSize / 2, iconSize, iconSize);
        mic = camera.translated(-iconSize - 12, 0);
        const int left = avatar.right() + 13;
        const int badgeWidth = row.badge.isEmpty() ? 0 : textWidth(row.badge, badgeStyle) + 12;
        // The badge and its gap of 8 are set aside first, so a long name is cut before the badge
        // is. With a badge 50 wide the 207 above become 149.
        const int room = std::max(0, mic.left() - 12 - left - (badgeWidth ? badgeWidth + 8 : 0));
        // A short name takes just its own width, so that the badge follows it directly.
        const int nameWidth = std::min(room, textWidth(shownName(row), nameStyle) + 1);
        name = QRect(left, area.top(), nameWidth, area.height());
        if (badgeWidth)
            badge = QRect(name.right() + 9, middle - 9, badgeWidth, 18);
    }

    QRect avatar, name, badge, mic, camera, menu;
};

QString micText(bool on)
{
    return on ? "麦克风已开启" : "麦克风已关闭";
}

QString cameraText(bool on)
{
    return on ? "摄像头已开启" : "摄像头已关闭";
}

} // namespace

/// The painted rows; nothing per row is a widget, so thousands of them cost what the screen shows.
class ParticipantRows : public ItemList<ParticipantRow> {
public:
    ParticipantRows() : ItemList("参与者列表") { setFrameShape(NoFrame); }

    // Called with the place in this list's own coordinates, not the viewport's. It has to be set
    // before a row with a menu is tapped.
    std::function<void(const QString& identity, QPoint place)> onMenu;

protected:
    QString keyOf(const ParticipantRow& row) const override { return row.identity; }
    // An empty name marks the notice row here, in paintItem() and in partsOf(), so the three must
    // agree on it.
    int heightOf(const ParticipantRow& row) const override { return row.name.isEmpty() ? 56 : tileHeight; }

    void paintItem(QPainter& painter, const ParticipantRow& row, const RowState& state) override
    {
        if (row.name.isEmpty()) {
            paintText(painter, state.area, noMatch, noticeStyle, Qt::AlignHCenter);
            return;
        }
        if (state.hovered || state.pressed)
            fillRounded(painter, state.area.adjusted(6, 2, -6, -2), 10, tint::hover);
        const RowLayout at(row, state.area);
        // Colour and initials come from the plain name, without the suffix of the own row.
        paintCircleAvatar(painter, at.avatar, row.avatarUrl, participantNameColour(row.name), row.name, viewport());
        paintText(painter, at.name, shownName(row), nameStyle);
        if (!at.badge.isNull()) {
            // Any badge other than the host's is painted in the administrator's colour; a third
            // role would need its own case.
            const QColor colour = row.badge == hostBadge ? tint::hostBadge : tint::adminBadge;
            QColor wash = colour;
            wash.setAlphaF(0.18F);
            fillRounded(painter, at.badge, 6, wash);
            paintText(painter, at.badge, row.badge, badgeStyle.in(ThemeColor(colour.rgba())), Qt::AlignHCenter);
        }
        paintIcon(painter, at.mic, row.micOn ? "mic" : "mic_off", row.micOn ? tint::faint : tint::micOff);
        paintIcon(painter, at.camera, row.cameraOn ? "videocam" : "videocam_off",
                  row.cameraOn ? tint::faint.get() : tint::hint.faded(0.7).get());
        if (row.hasMenu)
            paintIcon(painter, centeredIn(at.menu, QSizeF(iconSize, iconSize)), "more_vert", tint::faint);
    }

    // The states of the microphone and camera are painted as icons alone, so here they are put
    // into words, at the icons' places.
    QList<PaintedPart> partsOf(const ParticipantRow& row, const QRect& area) const override
    {
        if (row.name.isEmpty())
            return {{noMatch, area}};
        const RowLayout at(row, area);
        QList<PaintedPart> parts{{shownName(row), at.name}};
        if (!row.badge.isEmpty())
            parts.append({row.badge, at.badge});
        parts.append({micText(row.micOn), at.mic});
        parts.append({cameraText(row.cameraOn), at.camera});
        if (row.hasMenu)
            parts.append({"更多操作", at.menu});
        return parts;
    }

    void tapped(const ParticipantRow& row, QPoint place) override
    {
        // Just the menu's column reacts to a tap, over the full height of the row. A tap elsewhere
        // on the row does nothing.
        if (row.hasMenu && RowLayout(row, rowArea(rowAt(place))).menu.contains(place))
            onMenu(row.identity, viewport()->mapTo(this, place));
    }

    void longPressed(const ParticipantRow& row, QPoint place) override
    {
        // A long press opens the same menu from any place on the row, at the pointer.
        if (row.hasMenu)
            onMenu(row.identity, viewport()->mapTo(this, place));
    }
};

MeetingParticipantList::MeetingParticipantList(LiveKitService& service, bool isManager, QString roomId, Action onClose)
    : m_service(service),
      m_isManager(isManager),
      m_roomId(std::move(roomId)),
      m_title(new Text({}, styles::subtitle.in(tint::ink))),
      m_search(new TextField(
          "搜索成员",
          {.icon = "search", .height = 40, .radius = 20, .style = styles::body.in(tint::ink), .fill = tint::field})),
      m_rows(new ParticipantRows)
{
    setAccessibleName("参与者");
    auto* clear = new IconButton("cancel", "清除搜索", [this] { m_search->setText({}); }, 18, tint::hint);
    m_clear = clear;
    m_clear->hide();
    m_search->addTrailing(m_clear);
    // The query is stored before refresh() runs, because refresh() filters by m_query and not by
    // the field.
    m_search->changed.listen(this, [this](const QString& text) {
        m_query = text;
        m_clear->setVisible(!text.isEmpty());
        refresh();
    });
    auto* notConnected = new Text("未连接", noticeStyle, centered);
    // The place is mapped once more, from the list to this drawer, because showActions() opens the
    // menu relative to the drawer.
    m_rows->onMenu = [this](const QString& identity, QPoint place) {
        showActions(identity, m_rows->mapTo(this, place));
    };

    Column{Padding{0, 8, 0, 0},
           Row{Padding{20, 14, 8, 6}, Expanded{m_title},
               new IconButton("close", "关闭", std::move(onClose), 22, tint::faint)},
           Row{Padding{16, 6, 16, 10}, Expanded{m_search}}, Expanded{m_rows}, Expanded{notConnected}}
        .attachTo(this);
    // Bound after the layout is built, since refresh() needs the title and the rows. The rows and
    // the "未连接" note share one place in the column: with a room the rows show, without one the
    // note does.
    MeetingAnimatedBuilder::bind(this, m_service, [this, notConnected] {
        refresh();
        notConnected->setVisible(!m_service.room());
        m_rows->setVisible(m_service.room());
    });
    m_search->setFocus();
}

void MeetingParticipantList::refresh()
{
    livekit::Room* room = m_service.room();
    // Without a room there are no remote participants, and the rest of the method works on an
    // empty list.
    const QList<livekit::Participant> remotes = room ? room->remoteParticipants() : QList<livekit::Participant>();
    // The one added is the user. The number is the size of the meeting and not of the search
    // result: with four others it stays 5 whatever is typed.
    m_title->setText(QString("参与者 (%1)").arg(remotes.size() + 1));

    QList<ParticipantRow> rows;
    // The own row comes first, is not filtered by the query and gets no menu. Its device states
    // come from the local media, not from publications as for the others.
    if (const std::optional<livekit::Participant> local = m_service.localParticipant()) {
        const ParticipantInfo info = m_service.participantInfo(*local);
        // The own badge tells the own role: an administrator is no host, whatever the manager flag.
        const QString role = m_service.getParticipantRole(local->identity).value_or(m_service.localRole());
        rows.append({.identity = local->identity,
                     .name = info.name,
                     .avatarUrl = info.avatarUrl,
                     .badge = m_service.isHost() || role == u"host" ? hostBadge
                              : role == u"admin"                    ? adminBadge
                                                                    : QString(),
                     .isLocal = true,
                     .micOn = m_service.media().isMicEnabled(),
                     .cameraOn = m_service.media().isCameraEnabled()});
    }
    const QString query = m_query.toLower();
    bool anyMatched = false;
    for (const livekit::Participant& remote : remotes) {
        const ParticipantInfo info = m_service.participantInfo(remote);
        // Matches any part of the name or of the identity, both in lower case, so "an" finds
        // "Anna". An empty query lets everyone through.
        if (!query.isEmpty() && !info.name.toLower().contains(query) && !remote.identity.toLower().contains(query))
            continue;
        anyMatched = true;
        const QString role = m_service.roleOf(remote);
        const QString badge = role == u"host" ? hostBadge : role == u"admin" ? adminBadge : QString();
        // hasMenu depends on the badge: a manager gets no menu on a host but does get one on an
        // administrator, which showActions() needs for taking the role away.
        rows.append({.identity = remote.identity,
                     .name = info.name,
                     .avatarUrl = info.avatarUrl,
                     .badge = badge,
                     .micOn = isOn(remote, livekit::TrackSource::Microphone),
                     .cameraOn = isOn(remote, livekit::TrackSource::Camera),
                     .hasMenu = m_isManager && badge != hostBadge});
    }
    // Just the remote participants count as matches, so the notice can stand below the own row.
    // Without a query an empty meeting shows no notice. The line break serves as the notice's key
    // and keeps it apart from ordinary identities.
    if (!anyMatched && !query.isEmpty())
        rows.append({.identity = "\n"});
    m_rows->setItems(std::move(rows));
}

void MeetingParticipantList::showActions(const QString& identity, QPoint place)
{
    // Looked up again by identity, because onMenu passes no row. When the participant is no longer
    // listed, no menu opens.
    const auto found = std::ranges::find(m_rows->items(), identity, &ParticipantRow::identity);
    if (found == m_rows->items().end())
        return;
    // A copy, since the menu's callbacks run later and refresh() may have replaced the rows by
    // then.
    const ParticipantRow row = *found;
    // Fixed when the menu opens, so the label the user read and the action that runs agree even if
    // the role changes meanwhile.
    const bool isAdmin = row.badge == adminBadge;
    LiveKitService* service = &m_service;
    ondrel::showMenu(this, place,
                     {{isAdmin ? "取消管理员" : "设为管理员", isAdmin ? "remove_moderator" : "add_moderator",
                       [this, row, isAdmin, service] {
                           ParticipantActions::showSetAdminDialog(this, !isAdmin, row.identity, row.name, m_roomId,
                                                                  service);
                       }},
                      {"修改昵称", "edit",
                       [this, row] { ParticipantActions::showRenameDialog(this, row.name, row.identity, m_roomId); }},
                      {"移出会议", "person_remove",
                       [this, row, service] {
                           ParticipantActions::showKickConfirmDialog(this, row.identity, row.name, m_roomId, service);
                       },
                       true}});
}

QSize MeetingParticipantList::sizeHint() const
{
    // Three quarters of the parent's height, so 600 under a parent of 800, and the same 600 when
    // there is no parent yet.
    return {480, parentWidget() ? parentWidget()->height() * 3 / 4 : 600};
}

void MeetingParticipantList::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    // The drag handle.
    fillRounded(painter, QRectF(width() / 2.0 - 18, 8, 36, 4), 2, tint::handle);
}

Task<> MeetingParticipantList::show(QWidget* context, LiveKitService* service, bool isManager, QString roomId)
{
    // The close callback is needed to construct the drawer whose pointer it uses. The shared
    // holder solves this: it is passed on while empty and filled as soon as the constructor
    // returns, before the button can be pressed.
    const auto drawer = std::make_shared<QWidget*>();
    *drawer =
        new MeetingParticipantList(*service, isManager, std::move(roomId), [drawer] { Navigator::close(*drawer); });
    // The task finishes when the sheet has closed. The service is held by reference until then, so
    // it must live at least that long.
    co_await showModal(context, *drawer,
                       {.placement = Placement::BottomSheet, .radius = 20, .background = tint::sheet});
}

} // namespace ondrel
