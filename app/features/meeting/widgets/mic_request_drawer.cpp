/*
 * Lists the members who ask for the microphone and those who are connected, and sends the answers
 * given here to the meeting's service. refresh() reads both lists from LiveKitService, turns the
 * selected tab's entries into MicRow values that carry their own callbacks, and hands them to a
 * painted list. layOut() works out where the parts of a row lie, and painting, the reported parts
 * and the tap test each call it, so a change there reaches all three. A tap calls the service and
 * edits no row itself; the rows change when refresh() next runs, on a tab change, on Show or
 * through the binding made in the constructor.
 */
#include "features/meeting/widgets/mic_request_drawer.h"

#include "features/meeting/utils/participant_avatar.h"
#include "features/meeting/widgets/drawer_note.h"
#include "features/meeting/widgets/meeting_animated_builder.h"
#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/theme/palette.h"
#include "shared/widgets/toast_util.h"

#include <QEvent>

namespace ondrel {

namespace {

namespace look = palette::micRequestDrawer;

// The whole step from one row to the next. The card inside is 10 less, because layOut() takes 5
// off above and below.
constexpr int rowSpan = 80;
constexpr int cardInset = 16;
constexpr int avatarSize = 40;
constexpr int pillHeight = 30;
// The largest part of the window's height that the list may take before it has to scroll.
constexpr double heightShare = 0.65;
constexpr TextStyle nameStyle{15, look::text, QFont::DemiBold};
constexpr TextStyle lineStyle{12, look::faint};
constexpr TextStyle pillStyle{13, look::text, QFont::Medium};
constexpr TextStyle chipStyle{10, look::speaking, QFont::Medium};

/// A row of either tab: a request with its two answers, or a speaker whom a manager may silence.
struct MicRow {
    // Decides the tab's wording, the edge colour, the key prefix, the chip and which pills
    // layOut() creates.
    bool isRequest = true;
    QString identity;
    QString name;
    std::optional<QString> avatarUrl;
    Action onApprove;
    Action onReject;
    /// None for a speaker whom the drawer's user may not silence.
    Action onDisconnect;
};

/// A row's button and the callback of the row that it calls.
struct Pill {
    // A pointer to a member, not a callback: the pill names which Action to call, and tapped()
    // looks it up in the row that was hit.
    Action MicRow::* callback;
    QString label;
    QString icon;
    ThemeColor fill;
    // Empty when the pill is created; layOut() fills it in once it knows the widths.
    QRect area;
};

/// Where the parts of a row lie; painting, the parts and the taps agree through it.
struct RowLayout {
    QRect card;
    QRect avatar;
    QRect name;
    QRect chip;
    QRect line;
    QList<Pill> pills;
};

// The label plus 16 of padding at each end and 24 for the icon's part. A label 26 wide gives a
// pill of 82. paintItem() centres 20 + 4 + label in it, so both sums must change together.
int pillWidth(const Pill& pill)
{
    return textWidth(pill.label, pillStyle) + 16 + 16 + 4 + 20;
}

// Works inwards from both ends: the avatar from the left, the pills from the right, and the texts
// get what remains. With an area of 400 by 80 at the origin the card spans 16 to 383 and 5 to 74,
// and the avatar starts at 30, 19. It keeps no state, so the same row and area give the same
// layout wherever it is called.
RowLayout layOut(const MicRow& row, const QRect& area)
{
    RowLayout layout;
    layout.card = area.adjusted(cardInset, 5, -cardInset, -5);
    layout.avatar = QRect(layout.card.left() + 14, layout.card.center().y() - avatarSize / 2, avatarSize, avatarSize);
    if (row.isRequest) {
        // Listed from left to right as they appear. The areas stay empty until the loop below.
        layout.pills = {{&MicRow::onApprove, "同意", "check", look::approve, {}},
                        {&MicRow::onReject, "拒绝", "close", look::reject, {}}};
    } else if (row.onDisconnect) {
        // A speaker without a callback gets no pill, so nothing is painted or tapped for a user
        // who may not disconnect, and the texts gain the room.
        layout.pills = {{&MicRow::onDisconnect, "关闭连麦", "mic_off", look::revoke, {}}};
    }
    int right = layout.card.right() - 12;
    // Runs backwards because the last pill sits at the card's right edge. With that edge at 371 a
    // pill of 82 covers 290 to 371, and the one before it ends at 282. The + 1 is needed because
    // QRect::right() is the last pixel inside, not the one after it.
    for (auto pill = layout.pills.rbegin(); pill != layout.pills.rend(); ++pill) {
        const int width = pillWidth(*pill);
        pill->area = QRect(right - width + 1, layout.card.center().y() - pillHeight / 2, width, pillHeight);
        right = pill->area.left() - 8;
    }
    // Leaves 12 free pixels, since right() still belongs to the avatar: it ends at 69 and the text
    // starts at 82.
    const int textLeft = layout.avatar.right() + 13;
    const int textRight = right - 4;
    const int nameHeight = lineHeight(nameStyle);
    // The name, a gap of 4 and the second line are centred on the card as one block.
    const int top = layout.card.center().y() - (nameHeight + 4 + lineHeight(lineStyle)) / 2;
    // Room for the icon and its margins, 19 on the left, and 7 after the text. Zero means no chip,
    // and layout.chip then stays a null rectangle, which painting and partsOf() test for.
    const int chipWidth = row.isRequest ? 0 : textWidth("已连麦", chipStyle) + 26;
    // A long name gives way to the chip, not the other way round: the chip's width and a gap of 6
    // are taken off first. On a very narrow card the width stops at 0 instead of going negative.
    const int nameWidth =
        std::min(textWidth(row.name, nameStyle), std::max(0, textRight - textLeft - (chipWidth ? chipWidth + 6 : 0)));
    layout.name = QRect(textLeft, top, nameWidth, nameHeight);
    if (chipWidth)
        layout.chip = QRect(layout.name.right() + 7, top + (nameHeight - 18) / 2, chipWidth, 18);
    layout.line = QRect(textLeft, top + nameHeight + 4, std::max(0, textRight - textLeft), lineHeight(lineStyle));
    return layout;
}

} // namespace

/// The rows of the selected tab, painted: there may be hundreds of them.
class MicRequestList : public ItemList<MicRow> {
public:
    MicRequestList() : ItemList("连麦列表")
    {
        setFrameShape(QFrame::NoFrame);
        // Lets the sheet's own background show between the cards.
        viewport()->setAutoFillBackground(false);
    }

    // A plain product is enough because heightOf() gives the same height for each row; five rows
    // make 400. If rows ever differ in height, this has to sum them.
    int contentHeight() const { return int(items().size()) * rowSpan; }

protected:
    // The prefix keeps a member's request and the same member as a speaker apart, so a row of one
    // tab is not taken for a row of the other.
    QString keyOf(const MicRow& row) const override { return (row.isRequest ? "r:" : "s:") + row.identity; }
    int heightOf(const MicRow&) const override { return rowSpan; }

    void paintItem(QPainter& painter, const MicRow& row, const RowState& state) override
    {
        const RowLayout layout = layOut(row, state.area);
        const ThemeColor edge = row.isRequest ? look::request : look::speaker;
        {
            // Limits the rounded clip to this block, so the avatar and the texts below are painted
            // without it.
            const PainterSaver saver(painter);
            QPainterPath card;
            card.addRoundedRect(layout.card, 12, 12);
            // Intersecting keeps whatever clip the painter already has; replacing it could let a
            // card paint outside the region being drawn.
            painter.setClipPath(card, Qt::IntersectClip);
            painter.fillRect(layout.card, look::card.get());
            // A plain strip 3 wide; the clip gives it the card's rounded corners.
            painter.fillRect(QRect(layout.card.topLeft(), QSize(3, layout.card.height())), edge.get());
            if (state.hovered)
                painter.fillRect(layout.card, colors::hover.dark);
        }
        paintCircleAvatar(painter, layout.avatar, row.avatarUrl, edge.get(), row.name, viewport());
        paintText(painter, layout.name, row.name, nameStyle);
        if (!layout.chip.isNull()) {
            fillRounded(painter, layout.chip, 9, look::speaking.faded(0.18).get());
            paintIcon(painter, QRectF(layout.chip.left() + 5, layout.chip.top() + 3, 12, 12), "mic", look::speaking);
            paintText(painter, layout.chip.adjusted(19, 0, 0, 0), "已连麦", chipStyle);
        }
        paintText(painter, layout.line, row.isRequest ? "申请开启麦克风" : "正在连麦中", lineStyle);
        for (const Pill& pill : layout.pills) {
            fillRounded(painter, pill.area, pillHeight, pill.fill.get());
            // The pill's width without its padding, measured as in pillWidth(): the icon's slot of
            // 20, 4 spare and the label.
            const int inner = 20 + 4 + textWidth(pill.label, pillStyle);
            const QRect content(pill.area.center().x() - inner / 2, pill.area.top(), inner, pill.area.height());
            paintIcon(painter, QRectF(content.left(), content.center().y() - 8, 16, 16), pill.icon, look::text);
            paintText(painter, content.adjusted(20, 0, 0, 0), pill.label, pillStyle);
        }
    }

    // Reports the texts that paintItem() draws, at the same places. A text changed in one of the
    // two must be changed in the other.
    QList<PaintedPart> partsOf(const MicRow& row, const QRect& area) const override
    {
        const RowLayout layout = layOut(row, area);
        QList<PaintedPart> parts{{row.name, layout.name},
                                 {row.isRequest ? "申请开启麦克风" : "正在连麦中", layout.line}};
        if (!layout.chip.isNull())
            parts.append({"已连麦", layout.chip});
        for (const Pill& pill : layout.pills)
            parts.append({pill.label, pill.area});
        return parts;
    }

    void tapped(const MicRow& row, QPoint place) override
    {
        // Laid out afresh from the row under the pointer, which gives the areas that were painted.
        const RowLayout layout = layOut(row, rowArea(rowAt(place)));
        // Each pill also answers a little outside its edge, 4 sideways and 6 above and below, so
        // one 30 high can be hit over 42. Neighbours meet in the gap between them, where the
        // earlier pill in the list wins.
        for (const Pill& pill : layout.pills)
            if (pill.area.adjusted(-4, -6, 4, 6).contains(place)) {
                // A copy: the answer changes the list, and with it the row.
                const Action callback = row.*pill.callback;
                // Once this has run, the row may no longer exist. The return right after it keeps
                // the loop from reading the row again and lets one tap give one answer.
                callback();
                return;
            }
    }
};

namespace {

/// Bound to the service, so that the toast comes though the drawer closes meanwhile.
Task<> disconnectSpeaker(LiveKitService* service, QString identity, QString name)
{
    // The identity and the name are taken by value, so they live in the coroutine while the call
    // is pending, even when the row they came from is gone. A false result shows no toast here.
    if (co_await service->disconnectMic(identity))
        // In the service's own window, whichever window is active.
        ToastUtil::showIn(qobject_cast<QWidget*>(service->parent()), "已关闭 " + name + " 的连麦");
}

} // namespace

/// One half of the drawer's switch: its label and, when it counts anything, a small badge.
class MicDrawerTab : public Pressable, public PaintedParts {
public:
    MicDrawerTab(const QString& label, ThemeColor badgeColor, Action onTap)
        : Pressable(label, std::move(onTap), 10), m_label(label), m_badgeColor(badgeColor)
    {
        setFixedHeight(36);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Called on each refresh of the drawer, so it repaints or animates just when something
    // differs.
    void setState(bool selected, qsizetype count)
    {
        if (m_count != count) {
            m_count = count;
            update();
        }
        // Compared with the target, not the current value: a refresh in the middle of the 180 ms
        // would otherwise start the animation again.
        if (m_selected.target() != (selected ? 1 : 0)) {
            // A hidden tab takes its state at once, so the drawer does not open with the switch
            // still moving.
            if (isVisible())
                m_selected.animateTo(selected ? 1 : 0, 180ms);
            else
                m_selected.jumpTo(selected ? 1 : 0);
        }
    }

    // Reports the badge's number where it is painted, and nothing at zero, when paintEvent() draws
    // no badge.
    QList<PaintedPart> paintedParts() const override
    {
        if (m_count == 0)
            return {};
        return {{badgeText(m_count), badgeArea().toRect()}};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // Runs from 0, unselected, to 1, selected, and blends the fill, the ink and the badge's
        // colour together.
        const double share = m_selected.value();
        fillRounded(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 9, look::selected.faded(share).get());
        paintShade(painter, QRectF(rect()).adjusted(2, 2, -2, -2));
        paintFocusRing(painter, QRectF(rect()));
        // A font weight cannot be blended here, so it changes once, halfway through.
        const TextStyle style{14, look::text, share > 0.5 ? QFont::DemiBold : QFont::Normal};
        const QColor ink = mix(look::faint.get(), look::text.get(), share);
        const QRectF badge = badgeArea();
        const double left = (width() - contentWidth()) / 2.0;
        paintText(painter, QRectF(left, 0, textWidth(m_label, style) + 1, height()), m_label,
                  style.in(ThemeColor(ink.rgba())));
        if (m_count > 0)
            paintBadge(painter, badge.topRight(), badgeText(m_count), 10,
                       mix(m_badgeColor.get(), look::badgeFaint.get(), share));
    }

private:
    double contentWidth() const
    {
        // Measured in the bold weight even when the label is painted in the normal one, so that
        // the label and the badge do not jump sideways when the weight changes.
        const int text = textWidth(m_label, {14, look::text, QFont::DemiBold});
        return m_count > 0 ? text + 6 + badgeSize(badgeText(m_count), 10).width() : text;
    }

    QRectF badgeArea() const
    {
        const QSizeF size = badgeSize(badgeText(m_count), 10);
        // The right end of the centred content, where the badge sits. In a tab 180 wide with
        // content of 80 the label starts at 50 and the badge ends at 130.
        const double right = (width() + contentWidth()) / 2.0;
        return {QPointF(right - size.width(), (height() - size.height()) / 2), size};
    }

    QString m_label;
    ThemeColor m_badgeColor;
    qsizetype m_count = 0;
    Tween m_selected{this};
};

MicRequestDrawer::MicRequestDrawer(LiveKitService& service, bool isHost) : m_service(service), m_isHost(isHost)
{
    m_requestsTab = new MicDrawerTab("连麦申请", look::request, [this] { selectTab(0); });
    m_speakersTab = new MicDrawerTab("已开连麦", look::speaking, [this] { selectTab(1); });
    m_list = new MicRequestList;
    m_empty = new DrawerNote;
    // Gives the empty state a height of its own, whatever the length of the note.
    m_empty->setFixedHeight(150);
    auto* title = new Text("连麦管理", {17, look::text, QFont::DemiBold});
    auto* close = new IconButton("close", "关闭", [this] { Navigator::close(this); }, 22, look::faint);
    Column{Padding{0, 22, 0, 16},
           Spacing{0},
           Row{Padding{20, 0, 12, 0}, Spacing{8}, new Icon("mic", 22, look::text), title, Stretch{}, close},
           Gap{14},
           Row{Padding{16, 0, 16, 0}, Spacing{4}, Expanded{m_requestsTab}, Expanded{m_speakersTab}},
           Gap{12},
           m_list,
           m_empty}
        .attachTo(this);
    // Bound last, because refresh() uses both tabs, the list and the note and needs them to exist.
    MeetingAnimatedBuilder::bind(this, service, [this] { refresh(); });
}

void MicRequestDrawer::selectTab(int tab)
{
    // Tapping the selected tab again does not rebuild the rows.
    if (tab == m_tab)
        return;
    m_tab = tab;
    refresh();
}

void MicRequestDrawer::refresh()
{
    const QStringList& requests = m_service.micRequests();
    const QList<ConnectedMicUser> speakers = m_service.connectedMicUsers();
    // Both counts are set whichever tab is open, so new requests show on the badge while the
    // speakers are being viewed.
    m_requestsTab->setState(m_tab == 0, requests.size());
    m_speakersTab->setState(m_tab == 1, speakers.size());
    // The callbacks hold this pointer and copies of the identity, not the drawer, so an answer
    // that closes the drawer does not pull the data from under them.
    LiveKitService* service = &m_service;
    QList<MicRow> rows;
    if (m_tab == 0) {
        // A request without a known name shows the identity instead, so the row still tells who
        // asks.
        for (const QString& identity : requests)
            rows.append({.identity = identity,
                         .name = m_service.getPendingRequestName(identity).value_or(identity),
                         .avatarUrl = m_service.getPendingRequestAvatar(identity),
                         .onApprove = [service, identity] { service->approveMicRequest(identity, true); },
                         .onReject = [service, identity] { service->approveMicRequest(identity, false); }});
    } else {
        for (const ConnectedMicUser& speaker : speakers) {
            MicRow row{
                .isRequest = false, .identity = speaker.identity, .name = speaker.name, .avatarUrl = speaker.avatarUrl};
            // Otherwise onDisconnect stays empty, and layOut() gives the row no button.
            if (m_isHost)
                row.onDisconnect = [service, speaker] { disconnectSpeaker(service, speaker.identity, speaker.name); };
            rows.append(std::move(row));
        }
    }
    m_list->setItems(rows);
    if (rows.isEmpty()) {
        m_list->hide();
        m_empty->show();
        if (m_tab == 0)
            m_empty->showNote("hourglass_empty", "暂无连麦申请");
        else
            m_empty->showNote("mic_off", "暂无正在连麦的成员");
    } else {
        m_empty->hide();
        // The list is as high as its rows up to this limit, and at least one row high. In a window
        // 800 high the limit is 520: six rows take 484 and fit, while seven would need 564, get
        // 520 and scroll.
        const int most = int(window()->height() * heightShare);
        m_list->setFixedHeight(std::min(m_list->contentHeight() + 4, std::max(rowSpan, most)));
        m_list->show();
    }
}

bool MicRequestDrawer::event(QEvent* event)
{
    // The list's room is a share of the window's height, known once the sheet is shown.
    if (event->type() == QEvent::Show)
        refresh();
    return QWidget::event(event);
}

void MicRequestDrawer::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    fillRounded(painter, QRectF(width() / 2.0 - 18, 8, 36, 4), 2, look::handle.get());
    // refresh() shows either the list or the note, and the divider lies one pixel above whichever
    // it is.
    const int line = (m_list->isVisible() ? m_list->y() : m_empty->y()) - 1;
    painter.fillRect(QRect(0, line, width(), 1), look::divider.get());
}

Task<> showMicRequestDrawer(QWidget* context, LiveKitService* service, bool isHost)
{
    // On the window's own navigator: the meeting window is not the main one.
    Navigator* root = Navigator::of(context);
    // Climbs from the nearest navigator through its parents until none lies further out, and so
    // ends at the outermost one of this window.
    while (root && root->parentWidget())
        if (Navigator* outer = Navigator::of(root->parentWidget()))
            root = outer;
        else
            break;
    // Without a navigator around the context nothing opens, and the task finishes at once.
    if (!root)
        co_return;
    // The service is dereferenced here and kept by reference, so it must not be null and has to
    // outlive the drawer.
    co_await root->push(modalLayer(new MicRequestDrawer(*service, isHost),
                                   {.placement = Placement::BottomSheet, .background = look::sheet}));
}

} // namespace ondrel
