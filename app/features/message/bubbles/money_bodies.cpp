/*
 * Draws red packets and transfers as gradient cards and works out whether their money has been
 * claimed. Each body function parses the message's content, asks MoneyClaim for the state, builds
 * the upper part from a picture and stacked lines, and hands it to moneyCard, which adds the
 * background, the hairline and the footer. The claimed state picks the colours and wording while
 * the drawing is built, so a change of state shows after the body has been built again. Content
 * that cannot be parsed still gives a card, with default text and no tap.
 */
#include "features/message/bubbles/money_bodies.h"

#include "core/common/message_type.h"
#include "features/message/money/money_openers.h"
#include "services/money/fund_status_manager.h"
#include "services/money/money_records.h"
#include "services/people/people_directory.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

using namespace palette::moneyBodies;

// The card is this wide unless the row allows less. The body functions work out their text room
// from the same minimum, so both sides have to change together.
constexpr int cardWidth = 232;
constexpr int radius = 10;
constexpr int inset = 12;
constexpr int footerHeight = 26;

struct Face {
    ThemeColor start;
    ThemeColor end;
};

/// The card, its hairline and its footer note; `top` is the height of the part above the hairline.
Body moneyCard(const BodyContext& context, Drawing top, Face face, const QString& footer, bool isDone,
               Piece::Handler onTap)
{
    const int width = std::min(cardWidth, context.maxWidth);
    Body card{.framed = false};
    Drawing& drawing = card.drawing;
    // The upper part gets the inset above and below it. A part 42 high puts the hairline at 66 and
    // makes the card 66 + 1 + 26 = 93 high.
    const int hairline = top.size.height() + 2 * inset;
    drawing.size = {width, hairline + 1 + footerHeight};
    // The first piece covers the whole card and lies under the rest. It also carries the tap, so
    // the card answers anywhere on it; an empty handler leaves it without one.
    Piece& surface = drawing.add({{}, drawing.size}, [face](QPainter& painter, const QRect& at) {
        paintShadow(painter, at.translated(0, 1), radius, 6, cardShadow);
        QLinearGradient fill(at.topLeft(), at.bottomRight());
        fill.setStops({{0, face.start.get()}, {1, face.end.get()}});
        fillRounded(painter, at, radius, QBrush(fill));
    });
    surface.buttonRadius = radius;
    surface.onTap = std::move(onTap);
    drawing.place(std::move(top), {inset, inset});
    drawing.box({inset, hairline, width - 2 * inset, 1}, 0, colors::white.faded(isDone ? 0.22 : 0.3));
    const TextStyle note{11, colors::white.faded(isDone ? 0.7 : 0.85)};
    drawing.line({inset, hairline + 1 + (footerHeight - lineHeight(note)) / 2}, width - 2 * inset, footer, note);
    return card;
}

/// Lines stacked and centred beside a picture of `side`, from `left`.
Drawing besidePicture(int side, int left, int room, const QList<std::pair<QString, TextStyle>>& lines)
{
    int height = 0;
    for (const auto& [text, style] : lines)
        height += lineHeight(style);
    // Two pixels between neighbouring lines, which expects at least one line. Lines of 20 and 16
    // make 38; beside a picture of 42 they start at 2, and a stack taller than the picture makes
    // the drawing taller instead.
    height += 2 * int(lines.size() - 1);
    Drawing drawing{.size = {left + room, std::max(side, height)}};
    int y = (drawing.size.height() - height) / 2;
    for (const auto& [text, style] : lines)
        y = below(drawing.line({left, y}, room, text, style)) + 2;
    return drawing;
}

void addPacketPicture(Drawing& drawing, const std::optional<RedPacketMessageContent>& packet, bool isDone,
                      QWidget* host)
{
    // A missing cover and one of blanks alone both come out empty and lead to the gift tile below.
    const QString cover = packet ? packet->coverUrl.value_or(QString()).trimmed() : QString();
    const int top = (drawing.size.height() - 42) / 2;
    if (!cover.isEmpty()) {
        drawing.add({0, top, 42, 42}, [=](QPainter& painter, const QRect& at) {
            const PainterSaver saver(painter);
            painter.setOpacity(isDone ? 0.75 : 1);
            // The placeholder is filled only while the cover is loading. The saver puts the
            // opacity back, so a claimed packet does not fade what is painted after it.
            if (paintCachedImage(painter, at, {.source = cover, .borderRadius = 8}, host) == ImageState::Loading)
                fillRounded(painter, at, 8, colors::white.faded(0.2).get());
        });
        return;
    }
    // The tile is one pixel smaller on each side than a cover picture, centred in the same 42
    // pixel slot, so the text beside it does not move.
    const QRect tile(1, top + 1, 40, 40);
    drawing.box(tile, 8, isDone ? gold.faded(0.7) : gold);
    drawing.icon(tile.adjusted(8, 8, -8, -8), "assets/icons/money/gift.svg", isDone ? giftInk.faded(0.6) : giftInk);
}

// The name in the message wins; otherwise the directory is asked by id. The result stays empty
// when the message has neither a name nor an id, and callers take that as leave to omit the name.
QString payeeNameOf(const TransferMessageContent& transfer)
{
    if (const QString named = transfer.receiverName.value_or(QString()); !named.isEmpty())
        return named;
    return transfer.receiverId.isEmpty() ? QString() : people().peek(transfer.receiverId).shownName(QString());
}

QString transferNote(const std::optional<TransferMessageContent>& transfer, bool isOwn, bool isDone,
                     const QString& payee)
{
    // The order matters: a claimed transfer shows its outcome even if it has a remark, and a
    // remark replaces the wording about the direction. A receipt reads as received on both sides,
    // since its sender is the one who received the money.
    if (isDone)
        return (transfer && transfer->isReceipt) || !isOwn ? "已收款" : "对方已收款";
    if (transfer && !transfer->remark.isEmpty())
        return transfer->remark;
    if (!isOwn)
        return "转账给你";
    return payee.isEmpty() ? "转账给对方" : "转账给 " + payee;
}

} // namespace

// The type decides whether there is a claim at all; the content only fills it in. A red packet or
// transfer that cannot be parsed therefore still gives a claim, with an empty id and nothing
// marked in the content.
std::optional<MoneyClaim> MoneyClaim::of(const ChatMessage& message)
{
    const QString type = normalizeMessageType(message.type);
    MoneyClaim claim;
    if (type == nameOf(MessageType::RedPacket)) {
        const auto packet = RedPacketMessageContent::tryParse(message.content);
        claim.m_id = packet ? packet->packetId : QString();
        claim.m_inContent = packet && packet->isClaimed;
    } else if (type == nameOf(MessageType::Transfer)) {
        const auto transfer = TransferMessageContent::tryParse(message.content);
        claim.m_isPacket = false;
        claim.m_id = transfer ? transfer->transferId : QString();
        // A receipt counts as claimed by itself, whatever its claimed flag says.
        claim.m_inContent = transfer && (transfer->isClaimed || transfer->isReceipt);
    } else {
        return std::nullopt;
    }
    return claim;
}

bool MoneyClaim::isClaimed() const
{
    const FundStatusManager& registry = FundStatusManager::instance();
    // A claim stated in the content settles it without the registry. Otherwise the answer may
    // change between two calls for the same message, as the registry learns more.
    return m_inContent || (m_isPacket ? registry.isRedPacketClaimed(m_id) : registry.isTransferClaimed(m_id));
}

Body redPacketBody(const BodyContext& context)
{
    const auto packet = RedPacketMessageContent::tryParse(context.message().content);
    const bool isOwn = context.message().isSelf;
    const bool isDone = MoneyClaim::of(context.message()).value_or(MoneyClaim()).isClaimed();
    const QString state = !isDone ? "查看红包" : isOwn ? "已被领取" : "已领取";
    // The picture takes 42 and the gap after it 10. At full width the text has 232 - 24 - 52 = 156
    // pixels.
    const int room = std::min(cardWidth, context.maxWidth) - 2 * inset - 52;
    Drawing top = besidePicture(
        42, 52, room,
        {{packet ? packet->remark : defaultGreeting(), {15, colors::white.faded(isDone ? 0.85 : 1), QFont::DemiBold}},
         {state, {12, colors::white.faded(isDone ? 0.7 : 0.85)}}});
    addPacketPicture(top, packet, isDone, context.host);
    const QString id = packet ? packet->packetId : QString();
    Piece::Handler onTap;
    // Without an id there is nothing to open, so the card stays inert. The handler copies what it
    // needs, because the context does not have to live as long as the drawing.
    if (!id.isEmpty())
        onTap = [host = context.host, id, isOwn](QPoint) { MoneyOpeners::openRedPacket(host, id, isOwn); };
    return moneyCard(context, std::move(top),
                     isDone ? Face{spentPacketStart, spentPacketEnd} : Face{packetStart, packetEnd},
                     packet && packet->kind == 2 ? "Ondrel拼手气红包" : "Ondrel红包", isDone, std::move(onTap));
}

Body transferBody(const BodyContext& context)
{
    const auto transfer = TransferMessageContent::tryParse(context.message().content);
    const bool isOwn = context.message().isSelf;
    const bool isDone = MoneyClaim::of(context.message()).value_or(MoneyClaim()).isClaimed();
    const QString payee = transfer ? payeeNameOf(*transfer) : QString();
    QList<std::pair<QString, TextStyle>> lines;
    // A payee's name can only come from parsed content, so the name being there also makes the
    // access to `transfer` valid.
    if (!payee.isEmpty() && !transfer->isReceipt)
        lines.append({"向" + payee + "转账", {13, colors::white, QFont::DemiBold}});
    lines.append({"¥" + (transfer ? transfer->amount : "0.00"), {18, colors::white, QFont::Bold}});
    lines.append({transferNote(transfer, isOwn, isDone, payee), {12, colors::white.faded(0.85)}});
    // The same 52 as for a packet, but made of a disc of 40 and a gap of 12, so the text of both
    // cards starts at one place.
    const int room = std::min(cardWidth, context.maxWidth) - 2 * inset - 52;
    Drawing top = besidePicture(40, 52, room, lines);
    const QRect disc(0, (top.size.height() - 40) / 2, 40, 40);
    top.box(disc, 20, colors::white.faded(0.24));
    top.icon(disc.adjusted(9, 9, -9, -9), isDone ? "assets/icons/money/check.svg" : "assets/icons/chat/zhuanzhang.svg",
             colors::white);
    const QString id = transfer ? transfer->transferId : QString();
    Piece::Handler onTap;
    if (!id.isEmpty())
        onTap = [host = context.host, id](QPoint) { MoneyOpeners::openTransfer(host, id); };
    return moneyCard(context, std::move(top),
                     isDone ? Face{claimedTransferStart, claimedTransferEnd} : Face{transferStart, transferEnd},
                     isDone ? "Ondrel转账 - 已收款" : "Ondrel转账", isDone, std::move(onTap));
}

} // namespace ondrel
