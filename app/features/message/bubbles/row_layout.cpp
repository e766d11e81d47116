/*
 * Turns one message into the drawing of its row, from its inputs and a width. layOutRow returns an
 * empty layout for blank text, hands system tips to layOutTip, and otherwise places checkbox,
 * avatar, nickname, bubble, quote and status, mirrored for the user's own messages. The builders
 * make each part from the origin with its own size, and layOutRow moves it to its place, so a part
 * knows nothing of the side it stands on. Painting and tapping happen later through the lambdas
 * stored in the pieces, which therefore carry copies of their data; only the host and the skin are
 * kept as pointers.
 */
#include "features/message/bubbles/row_layout.h"

#include "core/common/message_type.h"
#include "features/message/bubbles/avatar_actions.h"
#include "features/message/bubbles/bubble_skin.h"
#include "features/message/bubbles/media_bodies.h"
#include "features/message/bubbles/message_menu.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"
#include "shared/kit/animation.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/badge_painter.h"

#include <QPainterPath>

namespace ondrel {

namespace {

bool isCallRecordType(const QString& type)
{
    using enum MessageType;
    return isType(type, VoiceCallRecord) || isType(type, VideoCallRecord) || isType(type, CallRecord);
}

constexpr int sideMargin = 12;
constexpr int topMargin = 8;
constexpr int avatarSide = 40;
constexpr int avatarLane = avatarSide + 8;
// The lanes include the gap behind them: 48 for the avatar and 34 for the checkbox.
constexpr int checkboxLane = 24 + 10;
constexpr int gap = 4;

using palette::rowLayout::plainName;
using palette::rowLayout::quoteFill;
using palette::rowLayout::quoteInk;
using palette::rowLayout::unreadRed;
constexpr ThemeColor checkedGreen = colors::checked;

// Three corners have a radius of 12 and the lower one on the sender's side has 2, right for the
// user's own bubble and left for others.
QPainterPath bubbleShape(const QRectF& area, bool isOwn)
{
    QPainterPath shape;
    // Clockwise from the top right; a corner is given by the angle at which its arc starts.
    const auto corner = [&](QPointF point, int angle, double radius) {
        // Points from the corner towards the middle of the area, which gives the centre of the
        // arc's circle. For a top right corner at (100, 0) and a radius of 12 the centre is (88,
        // 12); starting at 90 degrees, the arc runs from (88, 0) to (100, 12).
        const QPointF inwards(point.x() < area.center().x() ? radius : -radius,
                              point.y() < area.center().y() ? radius : -radius);
        shape.arcTo(centeredIn({point + inwards, QSizeF(0, 0)}, {2 * radius, 2 * radius}), angle, -90);
    };
    // Starts in the middle of the top edge, clear of all corners. arcTo draws the straight edge to
    // the start of each arc by itself, so the corners have to follow in this order.
    shape.moveTo(area.center().x(), area.top());
    corner(area.topRight(), 90, 12);
    corner(area.bottomRight(), 0, isOwn ? 2 : 12);
    corner(area.bottomLeft(), 270, isOwn ? 12 : 2);
    corner(area.topLeft(), 180, 12);
    shape.closeSubpath();
    return shape;
}

Drawing buildBubble(const BodyContext& context, BubbleSkin* skin)
{
    Body body = buildBubbleContent(context);
    // A body that brings its own surface, such as a money card, is used as it is, without padding,
    // skin or bubble shape.
    if (!body.framed)
        return std::move(body.drawing);
    Drawing bubble{.size = body.drawing.size.grownBy(bubblePadding)};
    // The skin is tried first, and the plain shape is drawn when there is none or its paint
    // returns false. The skin is held as a bare pointer, so it must live as long as this drawing
    // is painted.
    bubble.add({{}, bubble.size}, [skin, isOwn = context.message().isSelf](QPainter& painter, const QRect& at) {
        if (skin && skin->paint(painter, at))
            return;
        // A plain bubble stays inside its area, which the frames of a badge beside it need not reach.
        if (!isExposed(painter, QRectF(at).adjusted(-1, -1, 1, 1)))
            return;
        painter.fillPath(bubbleShape(at, isOwn), (isOwn ? colors::ownBubble : colors::otherBubble).get());
        // Only the other side's bubble in the light theme gets an outline. Half a pixel inwards,
        // the one pixel stroke lies on whole pixels and inside the area.
        if (!isOwn && !Theme::isDark())
            painter.strokePath(bubbleShape(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), false), colors::divider.get());
    });
    bubble.place(std::move(body.drawing), {bubblePadding.left(), bubblePadding.top()});
    return bubble;
}

QBrush nameBrush(const QString& vipBadge, const QRectF& text)
{
    if (vipBadge == u"svip")
        return palette::rowLayout::svipName.get();
    if (vipBadge == u"vip")
        return palette::rowLayout::vipName.get();
    if (vipBadge != u"zhizunvip")
        return plainName.get();
    if (!Theme::isDark())
        return palette::rowLayout::topVipNameLight.get();
    using namespace palette::rowLayout;
    // Half the length of the gradient line in each direction from the centre. For text of 100 by
    // 20 that is (23.5, 8.8), so the colours change in the middle part of the name, along a slant,
    // and the end colours fill the rest.
    const QPointF reach(0.47 * text.width() / 2, 0.88 * text.height() / 2);
    QLinearGradient gradient(text.center() - reach, text.center() + reach);
    gradient.setStops({{0, topVipName1}, {1 / 3.0, topVipName2}, {2 / 3.0, topVipName3}, {1, topVipName4}});
    return gradient;
}

Drawing buildNickname(const BodyContext& context)
{
    constexpr TextStyle style{12, plainName, QFont::Bold};
    const ChatMessage& message = context.message();
    QStringList badges{message.isLiang ? "lianghao" : "", message.vipBadge};
    // Names for which userBadgeSize has no size are dropped here, so that neither the room for the
    // name nor the loop below counts a gap for a badge that does not show.
    badges.removeIf([](const QString& badge) { return userBadgeSize(badge, 14).isEmpty(); });
    // The badges take their room first and the name is elided to what is left, so a long name
    // cannot push them out of the row.
    int room = context.maxWidth;
    for (const QString& badge : std::as_const(badges))
        room -= gap + userBadgeSize(badge, 14).width();

    // Cut to 100 units before it is measured, so that a very long name costs little, and
    // simplified so that line breaks in it become spaces.
    const QString name =
        QFontMetrics(style.font()).elidedText(message.senderName.left(100).simplified(), Qt::ElideRight, room);
    Drawing line{.size = {textWidth(name, style), lineHeight(style)}};
    line.add({{}, line.size},
             [name, style, vipBadge = message.vipBadge](QPainter& painter, const QRect& at) {
                 // The badge beside it is repainted with each of its frames, and shaping the name is what costs.
                 if (!isExposed(painter, at.adjusted(-2, -1, 2, 1)))
                     return;
                 painter.setFont(style.font());
                 // The pen is made from a brush because one kind of name is filled with a
                 // gradient, which a plain pen colour could not carry.
                 painter.setPen(QPen(nameBrush(vipBadge, at), 1));
                 painter.drawText(at, Qt::AlignVCenter | Qt::TextDontClip, name);
             })
        .label = name;
    for (const QString& badge : std::as_const(badges)) {
        const QSize size = userBadgeSize(badge, 14);
        line.add({{line.size.width() + gap, (line.size.height() - size.height()) / 2}, size},
                 [badge, host = context.host](QPainter& painter, const QRect& at) {
                     paintUserBadge(painter, at, badge, host);
                 });
        // The line's width doubles as the position of the next badge. A name of 60 with badges of
        // 30 and 20 puts them at 64 and 98 and ends at 118.
        line.size.rwidth() += gap + size.width();
    }
    return line;
}

void addRoleTag(Drawing& column, const QString& role)
{
    constexpr TextStyle style{10, colors::white, QFont::Bold};
    const int width = textWidth(role, style) + 8;
    // Centred under the avatar, and allowed to be wider than it: a tag of 48 starts at -4 and juts
    // out by 4 on both sides. The column's width stays that of the avatar, so the bubble does not
    // shift.
    const QRect tag((avatarSide - width) / 2, avatarSide + 6, width, lineHeight(style) + 2);
    column
        .add(tag,
             [role, style](QPainter& painter, const QRect& at) {
                 using namespace palette::rowLayout;
                 const bool isOwner = role == u"群主";
                 QLinearGradient fill(at.topLeft(), at.topRight());
                 fill.setStops(
                     {{0, isOwner ? ownerTagStart : managerTagStart}, {1, isOwner ? ownerTagEnd : managerTagEnd}});
                 fillRounded(painter, at, 4, QBrush(fill));
                 paintText(painter, at, role, style, Qt::AlignHCenter);
             })
        .label = role;
    // Only the height grows, so that layOutRow makes the row tall enough for the tag when the
    // messages beside it are short.
    column.size.setHeight(below(tag));
}

Drawing buildAvatar(const BodyContext& context)
{
    const ChatMessage& message = context.message();
    const AvatarSpec spec{message.senderAvatar.startsWith(u"http") ? message.senderAvatar : QString(),
                          message.avatarAccessory, message.isSelf ? "我" : message.senderName.left(100)};
    Drawing column{.size = {avatarSide, avatarSide}};
    Piece& avatar = column.add({{}, column.size}, [spec, host = context.host](QPainter& painter, const QRect& at) {
        paintAvatar(painter, at, spec, host);
    });
    avatar.label = spec.name + "的头像";
    // bind_front stores copies of the inputs and callbacks, so a tap still works when the context
    // that built this drawing is gone.
    avatar.onTap = std::bind_front(handleAvatarTap, context.host, context.inputs, context.callbacks);
    // Long press stands for mentioning the sender, so it is left out on the user's own avatar and
    // where no callback is given.
    if (!message.isSelf && context.callbacks.avatarLongPress)
        avatar.onLongPress = [mention = context.callbacks.avatarLongPress](QPoint) { mention(); };
    if (!message.isSelf && context.inputs.isGroup() && !message.roleLabel.isEmpty())
        addRoleTag(column, message.roleLabel);
    return column;
}

Drawing buildQuoteThumbnail(const ChatMessage& message, QWidget* host)
{
    const QString source = optimizeOssImageUrl(decorationAddress(message.quoteMediaUrl), 32);
    // The quoted type may not tell, so an address that holds a video snapshot counts as a video
    // too.
    const bool isVideo = isType(message.quoteType, MessageType::Video) || source.contains(u"video/snapshot");
    Drawing thumbnail{.size = {32, 32}};
    thumbnail
        .add({{}, thumbnail.size},
             [=](QPainter& painter, const QRect& at) {
                 const ImageState state = paintImage(painter, at, {source, ImageFit::Cover, 4, false}, host);
                 // Until the picture shows, a tile stands in for it: faint while it is on its way,
                 // dark with a camera icon when it failed. The play mark belongs to the states
                 // that have not failed, so a video is marked while its picture is still loading.
                 if (state != ImageState::Shown)
                     fillRounded(painter, at, 4, colors::black.faded(state == ImageState::Failed ? 0.55 : 0.1).get());
                 if (state == ImageState::Failed)
                     paintIcon(painter, centeredIn(at, {16, 16}), "videocam", colors::white.faded(0.7));
                 else if (isVideo)
                     paintPlayMark(painter, centeredIn(at, {16, 16}));
             })
        .label = "引用的图片";
    return thumbnail;
}

Drawing buildQuoteStrip(const BodyContext& context)
{
    constexpr QMargins padding(10, 6, 10, 6);
    constexpr TextStyle nameStyle{12, quoteInk, QFont::Medium};
    const ChatMessage& message = context.message();
    const bool hasMedia = !message.quoteMediaUrl.isEmpty();
    const QString sender = message.quoteSenderName.isEmpty() ? "引用" : message.quoteSenderName;

    Drawing strip;
    const int nameTop = padding.top() + (hasMedia ? (32 - lineHeight(nameStyle)) / 2 : 0);
    // The name may take two fifths of the width and the quoted text gets what it leaves. At a
    // width of 300 the name has at most 120, ends at 130, and leaves 300 - 130 - 10 = 160 for the
    // text.
    const QRect name = strip.line({padding.left(), nameTop}, context.maxWidth * 2 / 5, sender + ": ", nameStyle);
    const int room = context.maxWidth - beside(name) - padding.right();
    const QRect quoted = strip.place(hasMedia ? buildQuoteThumbnail(message, context.host)
                                              : Drawing::paragraph(message.quoteText, {12, quoteInk}, room, 2),
                                     {beside(name), padding.top()});
    strip.size = {beside(quoted) + padding.right(), std::max(below(quoted), below(name)) + padding.bottom()};
    // The background is added last because its size follows from the parts, and as an underlay so
    // that it still lies beneath them.
    Piece& face = strip.underlay(
        {{}, strip.size}, [](QPainter& painter, const QRect& at) { fillRounded(painter, at, 8, quoteFill.get()); });
    if (const auto quoteTap = context.callbacks.quoteTap) {
        face.onTap = [quoteTap](QPoint) { quoteTap(); };
        face.buttonRadius = 8;
    }
    return strip;
}

Task<> showResendConfirmDialog(QWidget* host, Action resend)
{
    // Anything but an explicit yes, such as closing the dialog, leaves the message as it is. Host
    // and action come by value, since the dialog stays open after the tap handler has returned.
    if (co_await ModalUtil::showConfirmDialog(host, "重发消息", "是否重新发送该条消息？", "重发") == true)
        resend();
}

Drawing buildStatusRow(const BodyContext& context)
{
    constexpr TextStyle style{10, colors::hint};
    const ChatMessage& message = context.message();
    const bool hasFailed = message.status == MessageStatus::failed || message.status == MessageStatus::stickerFailed;
    // One height for every status, so that a row does not move when its message is acknowledged.
    const int height = std::max(16, lineHeight(style));
    Drawing row;
    int left = 0;
    // Hands out the next area from left to right, centred in the row's height, and moves on past a
    // gap. The order of the calls is therefore the order on screen.
    const auto next = [&](QSize size) {
        const QRect area({left, (height - size.height()) / 2}, size);
        left = beside(area) + gap;
        return area;
    };
    const auto addText = [&](const QString& text, ThemeColor color) {
        const QRect area = next({textWidth(text, style), lineHeight(style)});
        row.line(area.topLeft(), area.width(), text, style.in(color));
    };

    // Text and stickers show no spinner while they are sent; for the other types it stands before
    // the time.
    if (message.isSelf && message.status == MessageStatus::sending && !isType(message.type, MessageType::Text) &&
        !isType(message.type, MessageType::Sticker)) {
        row.add(next({10, 10}),
                [host = context.host](QPainter& painter, const QRect& at) {
                    paintSpinner(painter, at, loopPhase(host, 1s, at.adjusted(-1, -1, 1, 1)), colors::hint);
                })
            .label = "发送中";
    }
    if (message.isSelf && hasFailed) {
        row.icon(next({16, 16}), "error", colors::danger);
        // An invisible piece of 24 by 24 around the icon of 16, to make it easier to hit. It takes
        // its place from the last piece, so it has to follow the icon directly.
        Piece& target = row.add(row.pieces.back().area.adjusted(-4, -4, 4, 4));
        target.label = "发送失败";
        if (const Action resend = context.callbacks.resend)
            target.onTap = [resend, host = context.host](QPoint) { showResendConfirmDialog(host, resend); };
    }
    addText(message.timeText, style.color);
    // The read state is shown for the user's own messages in a chat between two. Groups, failed
    // messages and call records go without it.
    if (message.isSelf && !hasFailed && !context.inputs.isGroup() && !isCallRecordType(message.type))
        addText(message.isRead ? "已读" : "未读", message.isRead ? style.color : unreadRed);
    // Takes off the gap behind the last part. The time is added in every case, so `left` is at
    // least one gap and the width cannot become negative.
    row.size = {left - gap, height};
    return row;
}

void addCheckbox(Drawing& row, const BubbleInputs& inputs)
{
    const QRect box(sideMargin, topMargin + (avatarSide - 24) / 2, 24, 24);
    // A paler ring marks a message that cannot be selected. hasMessageMenu decides this too, so
    // the checkbox and the menu agree.
    const ThemeColor ring = colors::hint.faded(hasMessageMenu(inputs.message) ? 1 : 0.3);
    row.add(box,
            [ring, isSelected = inputs.isSelected](QPainter& painter, const QRect& at) {
                const QRect disc = at.adjusted(2, 2, -2, -2);
                if (!isSelected)
                    return strokeRounded(painter, disc, 10, ring, 1.5);
                fillRounded(painter, disc, 10, checkedGreen.get());
                paintIcon(painter, centeredIn(at, {15, 15}), "check", Qt::white);
            })
        .label = inputs.isSelected ? "已选中" : "未选中";
}

RowLayout layOutTip(const BodyContext& context, int width)
{
    Drawing tip = buildTip(context.host, context.message(), width - 48);
    // A tip with nothing to draw gives an empty layout without margins, so the row takes no
    // height.
    if (tip.pieces.empty())
        return {};
    RowLayout row;
    const QPoint topLeft((width - tip.size.width()) / 2, topMargin);
    row.drawing.size = {width, below(row.drawing.place(std::move(tip), topLeft)) + topMargin};
    return row;
}

} // namespace

int maxBubbleWidth(const QWidget* host, int rowWidth)
{
    const int limit = ResponsiveUtil::isDesktop() ? 450 : qRound(host->window()->width() * 0.62);
    // The other side's avatars stay clear, and the checkbox takes their place.
    const int room = rowWidth - 2 * (sideMargin + avatarLane);
    // The minimum wins over both limits. On a desktop a row of 400 leaves 400 - 120 = 280; a row
    // of 200 leaves 80, so the bubble gets 120 and may reach into the other side's lane.
    return std::max(120, std::min(limit, room));
}

RowLayout layOutRow(const BodyContext& context, BubbleSkin* skin, int width)
{
    const BubbleInputs& inputs = context.inputs;
    const ChatMessage& message = inputs.message;
    // Checked before anything is built: text of blanks alone gives no row at all, even when it
    // carries a quote.
    if (isType(message.type, MessageType::Text) && QStringView(message.content).trimmed().isEmpty())
        return {};
    if (isSystemTip(message.type))
        return layOutTip(context, width);

    RowLayout row;
    Drawing& drawing = row.drawing;
    if (inputs.isMultiSelectMode)
        addCheckbox(drawing, inputs);
    // The checkbox stands on the left, so it pushes only the other side's messages. In a selecting
    // row of 400 their avatar starts at 12 + 34 = 46 and their bubble at 94, while the user's own
    // avatar stays at 400 - 12 - 40 = 348.
    const int start = sideMargin + (inputs.isMultiSelectMode && !message.isSelf ? checkboxLane : 0);
    // `inset` counts from the sender's side.
    const auto place = [&](Drawing part, int inset, int top) {
        const int left = message.isSelf ? width - start - inset - part.size.width() : start + inset;
        return drawing.place(std::move(part), {left, top});
    };
    const QRect avatar = place(buildAvatar(context), 0, topMargin);

    int top = topMargin;
    // Each part goes under the previous one on the bubble's side of the avatar, and `top` carries
    // the position along. A part that is left out takes no gap.
    const auto stack = [&](Drawing part) {
        const QRect area = place(std::move(part), avatarLane, top);
        top = below(area) + gap;
        return area;
    };
    if (inputs.isGroup() && !message.isSelf)
        stack(buildNickname(context));
    // The bubble's area is kept in the row's coordinates, so that the caller can find it without
    // searching the pieces.
    row.bubble = stack(buildBubble(context, skin));
    if (!message.quoteText.isEmpty() || !message.quoteMediaUrl.isEmpty())
        stack(buildQuoteStrip(context));
    const QRect status = stack(buildStatusRow(context));
    // The avatar column can reach lower than the status, above all with a role tag under it, so
    // the taller of both sets the height. With the avatar alone that is at least 8 + 40 + 8 = 56.
    drawing.size = {width, std::max(below(status), below(avatar)) + topMargin};
    return row;
}

} // namespace ondrel
