/*
 * Shows the meeting's stage by keeping one widget for each possible view and switching their
 * visibility. All of them are created once in the constructor; a change of the service, the host
 * flag or the compact mode then runs the same refresh, which chooses the view, fills and shows the
 * widgets, and places them. The choice itself is made by `chooseStage`, and the frames come
 * through the video view. Compact sizes are applied apart from the refresh and before it, because
 * the placing depends on the labels and the mode.
 */
#include "features/meeting/widgets/meeting_video_layout.h"

#include "features/meeting/session/livekit_service.h"
#include "features/meeting/utils/participant_avatar.h"
#include "features/meeting/widgets/meeting_animated_builder.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "features/meeting/widgets/network_tip_pill.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"

#include <QBoxLayout>

namespace ondrel {

namespace {

using namespace palette::meetingVideoLayout;

constexpr char hostLabel[] = "主持人";
constexpr TextStyle titleStyle{16, ink, QFont::Bold};
constexpr TextStyle lineStyle{13, faint};
constexpr TextStyle noteStyle{12, hint};
constexpr TextStyle labelStyle{12, ink};
constexpr TextStyle compactTitle{13, ink, QFont::Bold};
constexpr TextStyle compactLine{11, faint};
/// Below the own placeholder's buttons go onto two rows.
constexpr int buttonsWrapWidth = 360;
constexpr int tipMargin = 16;
constexpr int tipTop = 68;
constexpr int compactTipTop = 28;

/// The host's picture in a circle, or the initial of its name on the name's colour.
class HostAvatar : public QWidget {
public:
    HostAvatar(std::optional<QString> url, QString name) : m_url(std::move(url)), m_name(std::move(name))
    {
        setAccessibleName(m_name + "的头像");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // The circle is filled with the name's colour at 30 % opacity, while the full colour is
        // passed on beside it.
        const QColor colour = participantNameColour(m_name);
        QColor fill = colour;
        fill.setAlphaF(0.3F);
        paintCircleAvatar(painter, rect(), m_url, colour, m_name, this, fill);
    }

private:
    std::optional<QString> m_url;
    QString m_name;
};

/// A centred column over the stage; the stretches keep it in the middle.
QWidget* centredView(std::initializer_list<LayoutItem> items)
{
    // The first stretch goes in here and the second after the items; with only one of them the
    // column would stick to an edge.
    Column column{Padding{24, 16}, Stretch{}};
    for (const LayoutItem& item : items)
        column.add(item);
    column.add(Stretch{});
    QWidget* view = column.toWidget();
    view->setAttribute(Qt::WA_TranslucentBackground);
    return view;
}

Text* centredText(const QString& text, TextStyle style, int maxLines = 1)
{
    return new Text(text, style, {maxLines, Qt::AlignHCenter});
}

/// A label over a video: an icon and one line on a dark chip.
Surface* overlayLabel(const QString& icon, Text*& text)
{
    // The text is handed back through the reference because callers change it later, while the
    // returned surface is what they place and show.
    text = new Text({}, labelStyle);
    return new Surface({label, 6}, Row{Padding{8, 4}, Spacing{6}, Centered{new Icon(icon, 14, ink)}, Expanded{text}});
}

Button* stageButton(const QString& text, const QString& icon, Action onTap)
{
    return new Button(text, std::move(onTap),
                      {.kind = ButtonKind::Filled, .height = 40, .textSize = 14, .color = button, .icon = icon});
}

} // namespace

// Creates every view up front, hidden or not, so the later steps can use the pointers without
// testing them. The order at the end matters: parts, parents, sizes, and then the binding that
// leads to `refresh`.
MeetingVideoLayout::MeetingVideoLayout(LiveKitService& service, Options options)
    : m_service(service), m_options(std::move(options))
{
    // Tells Qt not to clear the background first. This holds only as long as `paintEvent` fills
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("会议画面");
    // The fallback word is for display alone. `m_options.hostName` stays empty, so `chooseStage`
    // does not take a participant who happens to bear that word as a name for the host.
    const QString hostName = m_options.hostName.isEmpty() ? QString(hostLabel) : m_options.hostName;

    m_video = new MeetingVideoView;

    m_waitingText = centredText({}, lineStyle);
    m_waiting = centredView({Centered{new Spinner(32, ink)}, Gap{16}, m_waitingText});

    m_startingIcon = new Icon("screen_share", 32, ink);
    m_startingDisc = new Surface({sharing, 100}, Row{Centered{m_startingIcon}});
    m_startingNote = centredText("正在捕获屏幕和系统声音", lineStyle);
    m_startingTitle = centredText("正在共享屏幕...", titleStyle);
    m_starting = centredView({Centered{m_startingDisc}, Gap{16}, m_startingTitle, Gap{6}, m_startingNote});

    m_ownShareIcon = new Icon("screen_share", 64, accent);
    m_ownShareLine = centredText({}, lineStyle);
    m_ownShareNote = centredText(
        "为避免画中画重复镜像，本界面不回放本地画面\n您可以切换到 App 其他页面或主屏幕进行内容演示", noteStyle, 0);
    // The callback is looked up at the tap, and an unset one makes the button do nothing.
    auto* minimize = stageButton("最小化悬浮窗", "picture_in_picture_alt", [this] {
        if (m_options.onMinimize)
            m_options.onMinimize();
    });
    // The service offers a toggle; it acts as a stop here because the button belongs to the view
    // shown during the own share.
    auto* stop = stageButton("停止共享", "stop_screen_share", [this] { m_service.media().toggleScreenShare(this); });
    m_ownShareButtons = Row{Spacing{12}, Stretch{}, minimize, stop, Stretch{}}.toWidget();
    // The cast is unchecked and relies on `Row` producing a box layout. `place` needs that type to
    // turn the row into a column.
    m_ownShareButtonRow = static_cast<QBoxLayout*>(m_ownShareButtons->layout());
    m_ownShareTitle = centredText("您正在共享屏幕", titleStyle);
    m_ownShare = centredView({Centered{m_ownShareIcon}, Gap{16}, m_ownShareTitle, Gap{6}, m_ownShareLine, Gap{12},
                              m_ownShareNote, Gap{20}, m_ownShareButtons});

    m_remoteShareIcon = new Icon("screen_share", 48, faint);
    m_remoteShareTitle = centredText({}, titleStyle);
    m_remoteShareNote = centredText("正在等待画面传输...", lineStyle);
    m_remoteShare = centredView({Centered{m_remoteShareIcon}, Gap{14}, m_remoteShareTitle, Gap{6}, m_remoteShareNote});
    m_sharerLabel = overlayLabel("screen_share", m_sharerLabelText);

    m_hostAvatar = new HostAvatar(m_options.hostAvatarUrl, hostName);
    m_hostNameText = centredText(hostName, titleStyle);
    m_inProgress = new Surface({chip, 100}, Row{Padding{10, 3}, new Text("会议进行中", {12, faint})});
    m_hostPlaceholder = centredView({Centered{m_hostAvatar}, Gap{14}, m_hostNameText, Gap{8}, Centered{m_inProgress}});
    m_cameraLabel = overlayLabel("videocam", m_cameraLabelText);

    m_tip = new NetworkTipPill;

    // Children given their parent later lie above earlier ones, so the video is at the bottom of
    // the stack. A new visible part has to be added here, and to `place` if it needs a geometry.
    for (QWidget* part : std::initializer_list<QWidget*>{m_video, m_waiting, m_starting, m_ownShare, m_remoteShare,
                                                         m_hostPlaceholder, m_sharerLabel, m_cameraLabel, m_tip})
        part->setParent(this);
    // Also sets the text of `m_ownShareLine`, which was created empty, so this must run before the
    // first view is shown.
    applyCompact();
    MeetingAnimatedBuilder::bind(this, m_service, [this] { refresh(); });
}

void MeetingVideoLayout::setCompact(bool compact)
{
    // `exchange` stores the new value and returns the old one; an unchanged mode costs no layout
    // work.
    if (std::exchange(m_compact, compact) == compact)
        return;
    applyCompact();
    // `showChoice` and `place` read `m_compact` too, for the sharer's label, the note and the
    // margins, so new sizes alone would not be enough.
    refresh();
}

void MeetingVideoLayout::setHost(bool isHost)
{
    // The flag can change whose camera is preferred, so the stage is chosen again at once.
    if (std::exchange(m_options.isHost, isHost) != isHost)
        refresh();
}

void MeetingVideoLayout::applyCompact()
{
    const bool compact = m_compact;
    m_startingDisc->setFixedSize(compact ? QSize(44, 44) : QSize(72, 72));
    m_startingIcon->setFixedSize(compact ? QSize(22, 22) : QSize(34, 34));
    m_ownShareIcon->setFixedSize(compact ? QSize(32, 32) : QSize(64, 64));
    m_remoteShareIcon->setFixedSize(compact ? QSize(28, 28) : QSize(48, 48));
    m_hostAvatar->setFixedSize(compact ? QSize(52, 52) : QSize(90, 90));
    for (Text* title : {m_startingTitle, m_ownShareTitle, m_remoteShareTitle, m_hostNameText})
        title->setTextStyle(compact ? compactTitle : titleStyle);
    for (Text* line : {m_ownShareLine, m_startingNote, m_remoteShareNote})
        line->setTextStyle(compact ? compactLine : lineStyle);
    m_ownShareLine->setText(compact ? "正在向参会者广播画面" : "所有参会者正在实时观看您的屏幕");
    // These belong to views that may be hidden now. Qt remembers the setting for each child, and
    // it takes effect when its view is shown.
    m_startingNote->setVisible(!compact);
    m_ownShareNote->setVisible(!compact);
    m_ownShareButtons->setVisible(!compact);
    m_inProgress->setVisible(!compact);
    // Overwrites the padding given in `centredView`; the normal values here repeat it, so the two
    // places must be changed together.
    for (QWidget* view : {m_waiting, m_starting, m_ownShare, m_remoteShare, m_hostPlaceholder})
        view->layout()->setContentsMargins(compact ? QMargins(8, 6, 8, 6) : QMargins(24, 16, 24, 16));
}

// The steps depend on each other: `showChoice` reads `m_choice`, and `place` measures the labels
// after their texts have been set.
void MeetingVideoLayout::refresh()
{
    m_choice = chooseStage(StageFacts::of(m_service), m_options.isHost, m_options.hostName);
    showChoice();
    // Before the room exists not even the tip shows.
    m_tip->setTip(m_service.room() ? m_service.networkTip() : std::nullopt);
    place();
}

void MeetingVideoLayout::showChoice()
{
    const StageView view = m_choice.view;
    const bool hasVideo = m_choice.videoSid.has_value();
    // `Waiting` is chosen when there is no room, so the text is picked from the connection's state
    // instead.
    if (view == StageView::Waiting)
        m_waitingText->setText(m_service.isConnecting()  ? "正在连接会议..."
                               : m_service.isConnected() ? "正在同步会议画面..."
                                                         : "会议已断开");
    // This runs at every refresh, also for an unchanged video; the view returns early when it
    // already shows that id. Without an id it is cleared, which lets go of the frames rather than
    // just hiding them.
    if (hasVideo)
        m_video->show(m_service, *m_choice.videoSid, m_choice.isOwnCamera);
    else
        m_video->clear();
    // The texts are set whatever the view is, since the visibility below decides which of them are
    // seen.
    m_remoteShareTitle->setText(m_choice.name + " 正在共享屏幕");
    m_remoteShareNote->setVisible(!m_compact);
    m_sharerLabelText->setText(m_choice.name);
    m_cameraLabelText->setText(m_choice.name);

    // The video and the placeholders exclude each other. A remote share moves from its placeholder
    // to the picture when its id arrives, and a camera that is turned off goes the other way.
    m_video->setVisible(hasVideo);
    m_waiting->setVisible(view == StageView::Waiting);
    m_starting->setVisible(view == StageView::ShareStarting);
    m_ownShare->setVisible(view == StageView::OwnShare);
    m_remoteShare->setVisible(view == StageView::RemoteShare && !hasVideo);
    // In compact mode this label names the sharer with or without a picture; in normal size the
    // name appears only in the placeholder.
    m_sharerLabel->setVisible(view == StageView::RemoteShare && m_compact);
    m_hostPlaceholder->setVisible(view == StageView::Camera && !hasVideo);
    m_cameraLabel->setVisible(view == StageView::Camera && hasVideo);
}

void MeetingVideoLayout::place()
{
    // The views all cover the whole stage and differ in visibility alone. This local rectangle
    // hides the palette colour of the same name that `paintEvent` uses.
    const QRect stage = rect();
    for (QWidget* view :
         std::initializer_list<QWidget*>{m_video, m_waiting, m_starting, m_ownShare, m_remoteShare, m_hostPlaceholder})
        view->setGeometry(stage);
    // At a width of 360 the buttons still stand side by side; at 359 they are stacked.
    m_ownShareButtonRow->setDirection(width() < buttonsWrapWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);

    const int margin = m_compact ? 6 : 16;
    const int bottom = m_compact ? 6 : 90;
    // The label takes its natural width but stays within the margins: in a stage 200 wide with
    // margins of 16 it gets at most 168. A stage narrower than both margins gives 0 instead of a
    // negative width.
    const int labelWidth = std::max(0, std::min(m_cameraLabel->sizeHint().width(), width() - 2 * margin));
    // The position is counted from the bottom edge: in normal size, a label 22 high on a stage 600
    // high starts at 600 - 90 - 22 = 488.
    m_cameraLabel->setGeometry(margin, height() - bottom - m_cameraLabel->sizeHint().height(), labelWidth,
                               m_cameraLabel->sizeHint().height());
    const int sharerWidth = std::max(0, std::min(m_sharerLabel->sizeHint().width(), width() - 2 * margin));
    m_sharerLabel->setGeometry(margin, margin, sharerWidth, m_sharerLabel->sizeHint().height());

    // The tip keeps its own height and spans the width between its margins; the compact mode only
    // moves it up, from 68 to 28.
    m_tip->setGeometry(tipMargin, m_compact ? compactTipTop : tipTop, std::max(0, width() - 2 * tipMargin),
                       m_tip->height());
    // Raised in this order, the tip ends up on top where it overlaps a label.
    for (QWidget* over : std::initializer_list<QWidget*>{m_sharerLabel, m_cameraLabel, m_tip})
        over->raise();
}

void MeetingVideoLayout::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(stage));
}

void MeetingVideoLayout::resizeEvent(QResizeEvent*)
{
    // The labels hang on the width and height, so they are placed again without choosing the view
    // anew.
    place();
}

} // namespace ondrel
