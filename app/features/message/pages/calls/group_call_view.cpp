/*
 * Lays out the call's screen and keeps it in step with `GroupCall`, which it owns as a child
 * object. Clicks go to the call, and the call answers through two streams: `changed` leads to
 * `refresh`, which rebuilds what is shown from the call's current state, and `finished` leads to
 * `close`. Geometry is computed apart from that in `place`, on a resize or when the number of
 * cards changes. `start` has to be called separately, once the view is in the overlay.
 */
#include "features/message/pages/calls/group_call_view.h"

#include "features/message/pages/calls/group_call_card.h"
#include "features/message/pages/calls/group_call_grid.h"
#include "features/message/pages/calls/group_mesh.h"
#include "features/message/pages/calls/private_call_buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/call_pip_manager.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

using namespace palette::groupCallView;

constexpr int barTop = 10;
constexpr int barHeight = 36;
constexpr int gridTop = 60;
constexpr int gridBottom = 140;
constexpr int controlsBottom = 30;

QString icon(const char* name)
{
    // `icon("mic_off")` gives "assets/icons/call/mic_off.svg".
    return QString("assets/icons/call/%1.svg").arg(name);
}

} // namespace

ChatGroupVideoWidget::ChatGroupVideoWidget(GroupCallOptions options) : m_call(new GroupCall(std::move(options)))
{
    m_call->setParent(this);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("多人会议");

    m_duration = new Text({}, {12, colors::white});
    m_durationPill = new Surface({durationFill, 100}, Row{Padding{10, 4}, m_duration});
    auto* title = new Text("多人会议 - " + m_call->options().groupId, {16, colors::white, QFont::Bold});
    m_topBar = Row{Spacing{12},
                   roundButton(
                       "assets/icons/call/exit_full_screen.svg", "最小化",
                       [] { CallPipManager::instance().minimize(); }, barHeight, barButton),
                   Expanded{title}, m_durationPill}
                   .toWidget();
    m_topBar->setParent(this);

    // A control whose device is off turns white.
    const CallButton::Look control{54, 26, palette::privateCallButtons::controlFill,
                                   palette::privateCallButtons::controlIcon, true};
    m_microphone = new CallButton("麦克风", icon("mic"), [this] { m_call->toggleMicrophone(); }, control);
    m_camera = new CallButton("摄像头", icon("camera"), [this] { m_call->toggleCamera(); }, control);
    m_hangUp =
        new CallButton("挂断", icon("hang_up"), [this] { m_call->hangUp(); },
                       {68, 32, palette::privateCallButtons::hangUp, palette::privateCallButtons::controlIcon, false});
    for (CallButton* button : {m_microphone, m_hangUp, m_camera})
        button->setParent(this);

    m_call->changed.listen(this, [this] { refresh(); });
    m_call->finished.listen(this, [this] { close(); });
    // Shows the user's own card and the controls' states before the call has started.
    refresh();
}

void ChatGroupVideoWidget::start()
{
    m_call->start();
}

void ChatGroupVideoWidget::close()
{
    CallPipManager& manager = CallPipManager::instance();
    // The overlay may hold another view or none by now; closing it then would hit the wrong call,
    // so the view only disposes of itself.
    if (manager.callView() == this)
        manager.close();
    else
        dispose(this);
}

void ChatGroupVideoWidget::refresh()
{
    const GroupCall& call = *m_call;
    // The user comes first, then the members in the mesh's order. Only the user's own pictures are
    // mirrored.
    QList<GroupCallCard::Look> looks{{.name = "我",
                                      .renderer = &call.mesh().localRenderer(),
                                      .isMirrored = true,
                                      .isCameraOff = call.isCameraOff(),
                                      .isMuted = call.isMuted()}};
    for (const auto& [id, renderer] : call.mesh().renderers()) {
        const GroupParticipants::Card card = call.participants().cardOf(id);
        looks.append({card.name, renderer, false, card.isCameraOff, card.isMuted});
    }
    // True for fewer cards as well as for more: either way the grid has to be laid out anew.
    const bool grew = looks.size() != m_cards.size();
    // Cards belong to positions, not to members. If the first of two members leaves, the last card
    // goes and the second member's look moves to the card before it.
    while (m_cards.size() > looks.size())
        dispose(m_cards.takeLast());
    while (m_cards.size() < looks.size()) {
        auto* card = new GroupCallCard;
        card->setParent(this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
        m_cards.append(card);
    }
    for (qsizetype index = 0; index < looks.size(); ++index)
        m_cards[index]->setLook(looks[index]);

    m_durationPill->setVisible(call.isConnected());
    m_duration->setText(CallPipManager::durationText(call.callSeconds()));
    m_microphone->setState("麦克风", icon(call.isMuted() ? "mic_off" : "mic"), call.isMuted());
    m_camera->setState("摄像头", icon(call.isCameraOff() ? "camera_off" : "camera"), call.isCameraOff());
    if (grew)
        place();
}

void ChatGroupVideoWidget::place()
{
    // The grid's area begins at 60, below the bar's lower edge at 46, and ends 140 above the
    // bottom, which leaves room for the controls.
    m_topBar->setGeometry(16, barTop, width() - 16 - 20, barHeight);
    const QList<QRectF> cells =
        groupGridCells(QRectF(12, gridTop, width() - 24, height() - gridTop - gridBottom), int(m_cards.size()));
    // An area too small for a grid gives no cells; the cards then get an empty rectangle.
    for (qsizetype index = 0; index < m_cards.size(); ++index)
        m_cards[index]->setGeometry(index < cells.size() ? cells[index].toRect() : QRect());
    // Spread evenly: the same room before, between and after the three controls.
    const QList<CallButton*> controls{m_microphone, m_hangUp, m_camera};
    const int bottom = height() - controlsBottom;
    for (qsizetype index = 0; index < controls.size(); ++index) {
        CallButton* control = controls[index];
        // With a width of 400 the centres are at 100, 200 and 300. The 54 below is the disc size
        // given to the two device controls in the constructor, and has to change with it.
        const int center = int(width() * (index + 1) / 4.0);
        // The hang-up disc sits level with the others' discs.
        const int top = control == m_hangUp ? bottom - m_microphone->height() + (54 - control->height()) / 2
                                            : bottom - control->height();
        control->move(center - control->width() / 2, top);
    }
    // Cards made later would otherwise lie above the controls.
    for (CallButton* control : controls)
        control->raise();
}

void ChatGroupVideoWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(background));
}

void ChatGroupVideoWidget::resizeEvent(QResizeEvent*)
{
    place();
}

void ChatGroupVideoWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the call running; other keys take the default handling.
    if (event->key() == Qt::Key_Escape)
        CallPipManager::instance().minimize();
    else
        QWidget::keyPressEvent(event);
}

} // namespace ondrel
