/*
 * Draws the minimised call and turns the pointer into calls on `CallPipManager`: a click
 * maximises, a drag moves, the button hangs up. The card keeps no call data of its own; `refresh`
 * reads the manager's card, builds the children the first time, places the widget and picks the
 * picture. A drag only changes the stored position in the manager, and the card moves when it is
 * refreshed from there.
 */
#include "shared/widgets/calls/floating_card.h"

#include "core/media/webrtc.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/video_view.h"
#include "shared/widgets/people/avatar_widget.h"

#include <QApplication>
#include <QMouseEvent>

namespace ondrel {

namespace {

using namespace palette::floatingCard;

constexpr double videoRadius = 16;
constexpr double voiceRadius = 30;
constexpr int videoAvatar = 48;
constexpr int voiceAvatar = 38;

/// What lies over the picture of the video card: the shade from dark through clear to darker, and the border.
class VideoFace : public QWidget {
public:
    /// `lift` is the card's hover and press, from 0 to 1.
    explicit VideoFace(std::function<double()> lift) : m_lift(std::move(lift))
    {
        // The face covers the whole card, so presses must pass through it to reach the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        // On the card of 160 pixels the shade is fully clear at 64 and darkens again below, behind
        // the name and the state.
        shade.setStops({{0, shadeTop}, {0.4, colors::black.faded(0)}, {1, shadeBottom}});
        fillRounded(painter, rect(), videoRadius, shade);
        fillRounded(painter, rect(), videoRadius, colors::white.faded(0.1 * m_lift()));
        strokeRounded(painter, rect(), videoRadius, border);
    }

private:
    std::function<double()> m_lift;
};

Pressable* hangUpButton(int size)
{
    return roundButton(
        "assets/icons/call/hang_up.svg", "挂断", [] { CallPipManager::instance().hangup(); }, size, hangUp);
}

Text* label(TextStyle style)
{
    auto* text = new Text({}, style);
    // Lets a press on the text start a click or a drag of the card.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

} // namespace

// No children yet: the kind of call is read from the manager's card only at the first `refresh`.
FloatingCard::FloatingCard(QWidget* window) : Pressable("返回通话", [] { CallPipManager::instance().maximize(); })
{
    setParent(window);
    setObjectName("floatingCard");
    setToolTip("点击返回通话，拖动可移动");
}

void FloatingCard::build(bool video)
{
    m_isVideo = video;
    m_built = true;
    m_name = label({video ? 12.0 : 13.0, palette::floatingCard::text, QFont::Bold});
    m_state = label({11, palette::floatingCard::secondaryText});
    m_avatar = new AvatarWidget({}, video ? videoAvatar : voiceAvatar);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!video) {
        setFixedSize(voiceSize);
        // Of the 170 pixels, 25 go to the padding, 20 to the spacing, 38 to the avatar and 32 to
        // the button, which leaves 55 for the two texts.
        Row{Padding{11, 0, 14, 0}, Spacing{10}, m_avatar,
            Expanded{Column{Stretch{}, m_name, Gap{2}, m_state, Stretch{}}}, hangUpButton(32)}
            .attachTo(this);
        return;
    }
    setFixedSize(videoSize);
    // Siblings stack in the order they get their parent: picture, avatar, face, button. Another
    // order could put the shade over the button or the picture over the avatar.
    m_picture = new VideoView(this);
    m_picture->setRadius(videoRadius);
    m_picture->setGeometry(rect());
    m_avatar->setParent(this);
    // The avatar sits at (36, 46), ten pixels above the middle, to leave room for the text below.
    m_avatar->move((width() - videoAvatar) / 2, (height() - videoAvatar) / 2 - 10);
    // Full hover gives 0.6 and a full press 1, so a press still shows on a hovered card.
    m_face = new VideoFace([this] { return std::max(0.6 * hoverShare(), pressShare()); });
    m_face->setParent(this);
    m_face->setGeometry(rect());
    Column{Padding{10, 8, 10, 9}, Stretch{}, Row{Spacing{4}, Expanded{m_name}, m_state}}.attachTo(m_face);
    Pressable* hangUp = hangUpButton(26);
    hangUp->setParent(this);
    hangUp->move(width() - 8 - 26, 8);
    // Qt leaves children hidden that are added to a widget already visible, so each is shown
    // explicitly.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

void FloatingCard::refresh(const QRect& area)
{
    const CallPipManager::Card& card = CallPipManager::instance().card();
    const bool video = m_built ? m_isVideo : card.mode == u"video" || card.isGroup;
    // A call keeps its kind, so the card is built once.
    if (!m_built)
        build(video);

    const QSize size = video ? videoSize : voiceSize;
    // With an area 1280 wide a video card stored at 1300 is drawn at 1160. The stored value is
    // left alone, so the card returns to its place when the window widens again.
    const double left = qBound(0.0, card.x, double(area.width() - size.width()));
    const double top = qBound(double(CallPipManager::topInset), card.y, double(area.height() - size.height()));
    move(area.topLeft() + QPointF(left, top).toPoint());

    m_name->setText(!card.targetName.isEmpty() ? card.targetName : video ? "通话中" : "语音通话");
    m_state->setText(card.isConnected ? CallPipManager::durationText(card.callSeconds) : video ? "呼叫" : "呼叫中...");
    m_avatar->setSpec({.avatarUrl = card.targetAvatar, .name = card.targetName});
    if (!video) {
        m_avatar->setOnlineStatus(OnlineStatus{.isOnline = card.isConnected, .isBusy = !card.isConnected});
        return;
    }
    // The peer's picture comes first, then the own camera unless it is off; with neither, the
    // avatar appears. Only the own picture is mirrored.
    VideoRenderer* shown = nullptr;
    if (card.remoteRenderer && card.remoteRenderer->hasSource())
        shown = card.remoteRenderer;
    else if (card.localRenderer && card.localRenderer->hasSource() && !card.isCameraOff)
        shown = card.localRenderer;
    m_picture->setRenderer(shown);
    m_picture->setMirrored(shown && shown == card.localRenderer);
    m_avatar->setVisible(!shown);
}

void FloatingCard::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->globalPosition();
    m_dragFrom.reset();
    Pressable::mousePressEvent(event);
}

void FloatingCard::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return Pressable::mouseMoveEvent(event);
    const QPointF place = event->globalPosition();
    if (!m_dragFrom) {
        // Movement below the threshold still counts as a click. With a distance of 10, a move by
        // (6, 3) adds up to 9 and waits, while (6, 4) starts the drag.
        if ((place - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        // Starting from the press, not from here, makes the first step include the distance
        // already covered, so the card does not trail the pointer.
        m_dragFrom = m_pressedAt;
        setDown(false);
    }
    // Takes the last place and stores the new one at once. The places are global because the card
    // moves under the pointer, which would distort local ones.
    const QPointF step = place - *std::exchange(m_dragFrom, place);
    CallPipManager& manager = CallPipManager::instance();
    manager.updatePosition(manager.card().x + step.x(), manager.card().y + step.y());
}

void FloatingCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a drag is kept from `Pressable`, so that dropping the card does not
    // count as a click and maximise the call.
    if (m_dragFrom) {
        m_dragFrom.reset();
        event->accept();
        return;
    }
    Pressable::mouseReleaseEvent(event);
}

void FloatingCard::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    if (m_isVideo) {
        fillRounded(painter, rect(), videoRadius, panel);
    } else {
        fillRounded(painter, rect(), voiceRadius, voiceFill);
        strokeRounded(painter, rect(), voiceRadius, border);
    }
    // The video card leaves its highlight to `VideoFace`, since anything painted here lies beneath
    // the picture.
    if (!m_isVideo)
        fillRounded(painter, rect(), voiceRadius,
                    colors::white.faded(0.1 * std::max(0.6 * hoverShare(), pressShare())));
    paintFocusRing(painter, rect());
}

} // namespace ondrel
