/*
 * Draws the chat preview and the slider of the font size page. paintMessage() both measures and
 * paints a message, so that sizeHint() and paintEvent() of the preview share one layout. The
 * preview divides its factor by the application's scale, which the text drawing applies again. The
 * slider places its fill, ticks and knob by one formula over track(), so they line up at each
 * stop.
 */
#include "features/settings/general/font_size_pieces.h"

#include "core/network/app_env.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/widgets/people/avatar_painter.h"

namespace ondrel {

namespace {

// These measures do not follow the factor; only the text sizes do.
constexpr int side = 16;
constexpr int avatarSize = 40;
constexpr int bubbleGap = 10;
constexpr int bubbleMax = 240;
constexpr QMargins bubblePadding{12, 9, 12, 9};
const QString sample = "哈哈哈哈哈哈";

/// Text styles are drawn at the application's scale already; the preview shows the chosen one instead.
double previewed(double factor)
{
    // With the application at 1.3 and 1.0 chosen this gives about 0.77, which drawing at 1.3
    // brings back to 1.0.
    return factor / fontSizeScaleProvider().get();
}

struct Message {
    bool own;
    QString time;
    TextStyle timeStyle;
};

/// The height of one message, and where it paints itself from its top.
int paintMessage(QPainter* painter, QWidget* host, const Message& message, int top, double factor)
{
    const TextStyle text{14 * previewed(factor), message.own ? colors::ownBubbleText : colors::otherBubbleText};
    const TextStyle time = message.timeStyle;
    const int width = host->width();
    // The width less avatar, gap and margin, counted for both sides: at 320 it is 320 - 2 * 66 =
    // 188, of which the padding leaves 164 to the text. The floor of 40 keeps 16 for the text in a
    // very narrow widget.
    const int room = std::max(40, std::min(bubbleMax, width - 2 * (side + avatarSize + bubbleGap)));
    const TextBlock block(sample, text, room - bubblePadding.left() - bubblePadding.right());
    const QSize bubble = block.size().grownBy(bubblePadding);
    const int timeHeight = lineHeight(time);
    // The 4 is the gap between bubble and time; a message is at least as high as its avatar.
    const int height = std::max(avatarSize, bubble.height() + 4 + timeHeight);
    // Without a painter the call only measures, and of the host only the width has been read.
    if (!painter)
        return height;
    const QRect avatar(message.own ? width - side - avatarSize : side, top, avatarSize, avatarSize);
    // QRect::right() is the last pixel inside, hence the + 1: an avatar at 16 ends at 55, and the
    // bubble starts at 66.
    const int bubbleLeft = message.own ? avatar.left() - bubbleGap - bubble.width() : avatar.right() + 1 + bubbleGap;
    const QRect box(QPoint(bubbleLeft, top), bubble);
    paintOndrelAvatar(*painter, avatar,
                      {.avatarUrl = AppEnv::cartoonAvatarUrl(message.own ? "haha" : "friend"), .borderRadius = 20},
                      host);
    fillRounded(*painter, box, 12, message.own ? colors::ownBubble : colors::otherBubble);
    block.paint(*painter, box.marginsRemoved(bubblePadding).topLeft());
    // bottom() is also the last pixel inside, so + 5 leaves the gap of 4 counted in the height.
    const QRect timeArea(box.left(), box.bottom() + 5, box.width(), timeHeight);
    // Widened by 80 towards the middle of the page, as the time may be longer than a narrow
    // bubble.
    paintText(*painter, timeArea.adjusted(message.own ? -80 : 0, 0, message.own ? 0 : 80, 0), message.time, time,
              message.own ? Qt::AlignRight : Qt::AlignLeft);
    return height;
}

QList<Message> messagesAt(double factor)
{
    const TextStyle time{10 * previewed(factor), colors::hint};
    return {{false, "10:13", time},
            {true, "10:13 已读", time},
            {true, "10:13 未读", TextStyle{time}.in(colors::danger).bold()}};
}

} // namespace

FontPreview::FontPreview()
{
    setAccessibleName("字体预览");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The text sizes depend on the application's scale too, so a change of it needs a new layout
    // even when the factor stays.
    fontSizeScaleProvider().listen(this, [this] { setFactor(m_factor); });
}

void FontPreview::setFactor(double factor)
{
    m_factor = factor;
    // The hint depends on the factor, so the layout has to ask for it again; repainting alone
    // would keep the old height.
    updateGeometry();
    update();
}

QSize FontPreview::sizeHint() const
{
    int height = 2 * side;
    // The cast is needed only for the signature: with no painter nothing is drawn on the host.
    for (const Message& message : messagesAt(m_factor))
        height += paintMessage(nullptr, const_cast<FontPreview*>(this), message, 0, m_factor) + 20;
    return {320, height};
}

void FontPreview::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    painter.fillRect(rect(), colors::plainPage.get());
    int top = 20;
    for (const Message& message : messagesAt(m_factor))
        top += paintMessage(&painter, this, message, top, m_factor) + 20;
}

StepSlider::StepSlider(const QString& name, int steps)
{
    setAccessibleName(name);
    // The range includes both ends: five steps are 0 to 4.
    setRange(0, steps - 1);
    // Qt's default of 10 would jump over all the stops between.
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { update(); });
}

QRectF StepSlider::track() const
{
    // Room at each end for half the knob.
    return QRectF(12, height() / 2.0 - 1.5, width() - 24, 3);
}

void StepSlider::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF line = track();
    // At least 1, as a slider with a single step would otherwise divide by zero.
    const int span = std::max(1, maximum() - minimum());
    // At a width of 240 the track runs from 12 to 228, so five stops lie 54 apart: 12, 66, 120,
    // 174 and 228.
    const auto xOf = [&](int step) { return line.left() + line.width() * (step - minimum()) / span; };
    fillRounded(painter, line, 2, colors::outline);
    fillRounded(painter, QRectF(line.left(), line.top(), xOf(value()) - line.left(), line.height()), 2,
                colors::primary);
    for (int step = minimum(); step <= maximum(); ++step) {
        const QRectF tick(xOf(step) - 1, line.center().y() - 6, 2, 12);
        fillRounded(painter, tick, 1, (step <= value() ? colors::primary : colors::outline).get());
    }
    // Drawn after the track and the ticks, so that it covers the tick it rests on.
    const QRectF knob(xOf(value()) - 11, height() / 2.0 - 11, 22, 22);
    paintShadow(painter, knob, 11, 4, colors::black.faded(0.25));
    fillRounded(painter, knob, 11, colors::white);
    strokeRounded(painter, knob, 11, colors::primary, isSliderDown() ? 2.5 : 1.5);
    // The focus ring lies 4 outside the knob, so its radius is 11 + 4 = 15.
    if (hasFocus())
        strokeRounded(painter, knob.adjusted(-4, -4, 4, 4), 15, colors::primary.faded(0.6), 1.5);
}

} // namespace ondrel
