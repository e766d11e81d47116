#include "features/message/bubbles/body.h"

#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "features/message/bubbles/card_bodies.h"
#include "features/message/bubbles/media_bodies.h"
#include "features/message/bubbles/message_text.h"
#include "features/message/bubbles/money_bodies.h"
#include "features/message/money/money_openers.h"
#include "services/account/account_providers.h"
#include "services/message/message_content.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

using palette::body::packetRed;
using palette::body::tipFill;
using palette::body::tipInk;

Body textBody(const BodyContext& context)
{
    MessageText& text = context.text();
    const bool onOwnColour = context.message().isSelf && !context.skinned;
    const ThemeColor highlight =
        onOwnColour ? colors::white.faded(0.38) : colors::primary.faded(Theme::isDark() ? 0.4 : 0.25);
    Body body;
    body.drawing.size = text.layOut(styles::body.in(context.ink()), context.innerWidth());
    Piece& piece = body.drawing.add({{}, body.drawing.size}, [&text, highlight](QPainter& painter, const QRect& at) {
        text.paint(painter, at.topLeft(), highlight);
    });
    piece.label = text.source();
    piece.isSelectable = true;
    return body;
}

Body unsupportedBody(const BodyContext& context)
{
    return noteBody(context, "[暂不支持该消息类型]",
                    {13, context.message().isSelf ? colors::white.faded(0.7) : colors::secondaryText});
}

Body callBody(const BodyContext& context)
{
    const bool video = isType(context.message().type, MessageType::VideoCallRecord);
    const QString& content = context.message().content;
    const QString text = !content.isEmpty() ? content : video ? "视频通话" : "语音通话";
    Body body;
    Drawing& drawing = body.drawing;
    const QRect label =
        drawing.place(Drawing::paragraph(text, {13, context.ink()}, context.innerWidth() - 26, 4), {26, 0});
    drawing.icon({0, (label.height() - 18) / 2, 18, 18}, video ? "videocam" : "call", context.ink());
    drawing.size = {beside(label), label.height()};

    const QString peer = callPeerOf(context.inputs, currentUserId());
    if (const auto callBack = context.callbacks.callBack; callBack && !peer.isEmpty())
        drawing.add(QRect({}, drawing.size) + bubblePadding).onTap = [=](QPoint) { callBack(peer, video); };
    return body;
}

bool isRedPacketTip(const QString& text)
{
    return text.contains(u"领取了你的红包") || text.contains(u"你领取了红包") || text.contains(u"红包已过期");
}

struct BodyKind {
    MessageType type;
    Body (*build)(const BodyContext&);
};

using enum MessageType;

constexpr BodyKind bodyKinds[] = {
    {Image, imageBody},
    {Video, videoBody},
    {Sticker, stickerBody},
    {Voice, voiceBody},
    {File, fileBody},
    {UserCard, contactCardBody},
    {GroupCard, contactCardBody},
    {GroupInviteCard, invitationBody},
    {MergedRecord, mergedRecordBody},
    {VipCard, vipCardBody},
    {NumberCard, numberCardBody},
    {RechargeCard, rechargeCardBody},
    {VoiceCallRecord, callBody},
    {VideoCallRecord, callBody},
    {CallRecord, callBody},
    {RedPacket, redPacketBody},
    {Transfer, transferBody},
};

} // namespace

int BodyContext::innerWidth() const
{
    return maxWidth - bubblePadding.left() - bubblePadding.right();
}

Body buildBubbleContent(const BodyContext& context)
{
    const QString name = normalizeMessageType(context.message().type);
    for (const BodyKind& kind : bodyKinds)
        if (name == nameOf(kind.type))
            return kind.build(context);
    return name == u"unknown" ? unsupportedBody(context) : textBody(context);
}

Body noteBody(const BodyContext& context, const QString& text, const TextStyle& style)
{
    return {Drawing::paragraph(text, style, context.innerWidth(), 12)};
}

Drawing buildTip(QWidget* host, const ChatMessage& message, int maxWidth)
{
    constexpr QMargins padding(12, 4, 12, 4);
    constexpr TextStyle linkStyle{11, packetRed, QFont::Medium};
    const auto text = systemTipContent(message);
    if (!text)
        return {};
    const bool isPacket = isRedPacketTip(*text);
    const QString packetId = isPacket ? Json::parse(message.extraJson)["packetId"].text() : QString();
    const int iconWidth = isPacket ? 17 : 0;
    const int linkWidth = packetId.isEmpty() ? 0 : textWidth("查看详情", linkStyle) + 4;
    const int room = maxWidth - 2 * padding.left() - iconWidth - linkWidth;

    Drawing tip;
    const QRect words = tip.place(Drawing::paragraph(*text, {11, tipInk}, room, 40, Qt::AlignHCenter),
                                  {padding.left() + iconWidth, padding.top()});
    tip.size = {beside(words) + linkWidth + padding.right(), below(words) + padding.bottom()};
    if (isPacket)
        tip.icon({padding.left(), (tip.size.height() - 13) / 2, 13, 13}, "card_giftcard", packetRed);
    if (linkWidth > 0)
        tip.line({beside(words) + 4, (tip.size.height() - lineHeight(linkStyle)) / 2}, linkWidth, "查看详情",
                 linkStyle);
    Piece& pill = tip.underlay({{}, tip.size},
                               [](QPainter& painter, const QRect& at) { fillRounded(painter, at, 12, tipFill.get()); });
    if (linkWidth > 0)
        pill.onTap = [host, packetId](QPoint) { MoneyOpeners::showRedPacketDetail(host, packetId); };
    return tip;
}

QString callPeerOf(const BubbleInputs& inputs, const QString& ownId)
{
    const QString& session = inputs.sessionId;
    QString peer;
    if (!SessionIdUtil::isGroup(session) && (!SessionIdUtil::isP2p(session) || session.count('_') == 2))
        peer = SessionIdUtil::peerIdOf(session, ownId);
    if (peer.isEmpty() && !inputs.isGroup() && !inputs.message.isSelf)
        peer = inputs.message.senderId;
    return ownId.isEmpty() || SessionIdUtil::isGroup(peer) ? QString() : peer;
}

} // namespace ondrel
