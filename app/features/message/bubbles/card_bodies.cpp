#include "features/message/bubbles/card_bodies.h"

#include "core/people/profile.h"
#include "services/account/account_providers.h"
#include "services/message/merged_record.h"
#include "services/message/message_content.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_painter.h"

namespace ondrel {

namespace {

constexpr int cardPadding = 12;
constexpr int pictureSide = 40;
using palette::cardBodies::amber;
using palette::cardBodies::cardFill;
using palette::cardBodies::cardShadow;
using palette::cardBodies::deepOrange;
constexpr TextStyle cardTitle = styles::body.bold();
constexpr TextStyle cardFootnote{10, colors::secondaryText};

/// A title over an optional second line, centred in at least `minHeight`.
Drawing heading(int width, int minHeight, const QString& title, const TextStyle& titleStyle, const QString& detail = {},
                const TextStyle& detailStyle = {}, int detailLines = 1)
{
    Drawing lines;
    QRect used = lines.line({}, width, title, titleStyle);
    if (!detail.isEmpty())
        used |= lines.place(Drawing::paragraph(detail, detailStyle, width, detailLines), {0, below(used) + 1});
    Drawing centred;
    centred.size = {used.width(), std::max(minHeight, used.height())};
    centred.place(std::move(lines), {0, (centred.size.height() - used.height()) / 2});
    return centred;
}

void addIconTile(Drawing& drawing, const QRect& tile, const QString& icon, int iconSide, ThemeColor color,
                 double radius = 8)
{
    drawing.box(tile, radius, color.faded(0.18));
    drawing.icon(centeredIn(tile, QSizeF(iconSide, iconSide)).toRect(), icon, color);
}

/// A rule across the drawing at `top`, and under it a note with an optional text at its right. Ends the drawing.
void addFooter(Drawing& drawing, int top, const QString& note, const TextStyle& noteStyle, const QString& trailing = {},
               const TextStyle& trailingStyle = {})
{
    const int width = drawing.size.width();
    drawing.box({0, top, width, 1}, 0, noteStyle.color.faded(0.22));
    const int height = std::max(lineHeight(noteStyle), trailing.isEmpty() ? 0 : lineHeight(trailingStyle));
    const auto topOf = [&](const TextStyle& style) { return top + 7 + (height - lineHeight(style)) / 2; };
    int room = width;
    if (!trailing.isEmpty())
        room =
            drawing.line({width / 2, topOf(trailingStyle)}, width / 2, trailing, trailingStyle, Qt::AlignRight).x() - 8;
    drawing.line({0, topOf(noteStyle)}, room, note, noteStyle);
    drawing.size.setHeight(top + 7 + height - 2);
}

/// An empty drawing as wide as the inside of a card of `width`.
Drawing cardInside(const BodyContext& context, int width)
{
    return {.size = {std::min(width, context.maxWidth) - 2 * cardPadding, 0}};
}

Body onCard(Drawing inside, Piece::Handler onTap = {})
{
    Body card{.framed = false};
    card.drawing.size = inside.size + QSize(2 * cardPadding, 2 * cardPadding - 2);
    Piece& face = card.drawing.add({{}, card.drawing.size}, [](QPainter& painter, const QRect& at) {
        paintShadow(painter, at.translated(0, 1), 12, 5, cardShadow);
        fillRounded(painter, at, 12, cardFill.get());
        strokeRounded(painter, at, 12, colors::divider);
    });
    if (onTap)
        face.buttonRadius = 12;
    face.onTap = std::move(onTap);
    card.drawing.place(std::move(inside), {cardPadding, cardPadding});
    return card;
}

void addAvatar(Drawing& drawing, QPoint topLeft, const AvatarSpec& spec, QWidget* host)
{
    drawing.add({topLeft, QSize(pictureSide, pictureSide)},
                [=](QPainter& painter, const QRect& at) { paintAvatar(painter, at, spec, host); });
}

Piece::Handler cardOpener(const BodyContext& context, bool isGroup)
{
    const QString id = (isGroup ? context.content.first("groupId", "id") : context.content["userId"]).text();
    if (id.isEmpty())
        return {};
    const Path route =
        isGroup ? Path("/group_info").with("id", id)
                : Path("/user_profile").with("id", id).with("isSelf", id == currentUserId()).with("source", 4);
    return [route, host = context.host](QPoint) { ResponsiveUtil::push(host, route); };
}

struct CardButton {
    QString label;
    ThemeColor ink;
    /// Outlined when it has none.
    ThemeColor fill;
    std::function<void(Json)> action;
};

void addButton(Drawing& drawing, const QRect& area, const CardButton& button, const Json& invitation)
{
    Piece& piece = drawing.add(area, [button](QPainter& painter, const QRect& at) {
        if (button.fill == colors::none)
            strokeRounded(painter, at, 6, button.ink.faded(0.5));
        else
            fillRounded(painter, at, 6, button.fill.get());
        paintText(painter, at, button.label, {12, button.ink, QFont::Medium}, Qt::AlignHCenter);
    });
    piece.label = button.label;
    piece.buttonRadius = 6;
    if (button.action)
        piece.onTap = [action = button.action, invitation](QPoint) { action(invitation); };
}

QString invitationStateText(const Json& invitation)
{
    switch (invitation["status"].integer()) {
    case 1:
        if (invitation["inviteeStatus"].integer() == 2 && invitation["adminStatus"].integer() == 1)
            return "等待管理员审核";
        return {};
    case 2: return "已入群";
    case 3: return "已拒绝";
    case 4: return "已撤回";
    default: return {};
    }
}

/// The buttons of an open invitation or what came of it, from `top`; gives where the card goes on.
int addInvitationState(Drawing& card, int top, const BodyContext& context)
{
    const Json& invitation = context.content;
    const BubbleCallbacks& callbacks = context.callbacks;
    const QRect row(0, top, card.size.width(), 30);
    if (invitation["status"].integer() != 1 || invitation["inviteeStatus"].integer() != 1) {
        const QString state = invitationStateText(invitation);
        constexpr TextStyle style{12, colors::secondaryText, QFont::Medium};
        return state.isEmpty() ? top : below(card.line(row.topLeft(), row.width(), state, style, Qt::AlignHCenter)) + 8;
    }
    if (context.message().isSelf) {
        addButton(card, row, {"撤回邀请", colors::danger, colors::none, callbacks.recallInvite}, invitation);
    } else {
        const int other = (row.width() + 8) / 2;
        addButton(card, row.adjusted(0, 0, -other, 0), {"同意", colors::white, colors::primary, callbacks.acceptInvite},
                  invitation);
        addButton(card, row.adjusted(other, 0, 0, 0),
                  {"拒绝", colors::secondaryText, colors::none, callbacks.rejectInvite}, invitation);
    }
    return below(row) + 10;
}

struct Offer {
    QString icon;
    ThemeColor color;
    QString title;
    /// Shown after `detailLabel` unless it is empty.
    QString detail;
    QString detailLabel;
    QString note;
};

QString priceOf(const BodyContext& context)
{
    return "¥" + context.content["price"].text("0");
}

Body offerBody(const BodyContext& context, const Offer& offer)
{
    const ThemeColor ink = context.ink();
    const bool isOwn = context.message().isSelf;
    Drawing card{.size = {std::min(220, context.innerWidth()), 0}};
    // Blue and orange are lost on the blue of an own bubble.
    addIconTile(card, {0, 0, pictureSide, pictureSide}, offer.icon, 24, isOwn ? colors::white : offer.color);
    const QString detail = offer.detail.isEmpty() ? QString() : offer.detailLabel + offer.detail;
    const QRect top = card.place(
        heading(card.size.width() - 50, pictureSide, offer.title, {13, ink, QFont::Bold}, detail, {11, ink.faded(0.7)}),
        {50, 0});
    addFooter(card, below(top) + 10, offer.note, {10, ink.faded(0.65)}, priceOf(context),
              {12, isOwn ? palette::cardBodies::ownPrice : deepOrange, QFont::Bold});
    return {card};
}

void paintRechargeFace(QPainter& painter, const QRect& area, int bannerHeight)
{
    using palette::cardBodies::strip;
    paintShadow(painter, area.translated(0, 1), 10, 5, cardShadow);
    fillRounded(painter, area, 10, strip.get());
    QLinearGradient banner(area.topLeft(), area.topRight() + QPoint(0, bannerHeight));
    banner.setStops({{0, palette::cardBodies::bannerStart}, {1, palette::cardBodies::bannerEnd}});
    const PainterSaver saver(painter);
    painter.setClipRect(QRect(area.topLeft(), QSize(area.width(), bannerHeight)), Qt::IntersectClip);
    fillRounded(painter, area, 10, QBrush(banner));
}

} // namespace

Body fileBody(const BodyContext& context)
{
    const ThemeColor ink = context.ink();
    const QString name = context.content.first("name", "fileName").text(context.message().content);
    const QString size = context.content["size"].text();
    Drawing file;
    addIconTile(file, {0, 0, 44, 44}, "insert_drive_file", 28,
                context.message().isSelf ? colors::white : colors::primary);
    const QRect texts = file.place(heading(context.innerWidth() - 54, 44, name, {13, ink, QFont::Bold},
                                           size.isEmpty() ? "文件卡片" : "文件 (" + size + ")", {10, ink.faded(0.65)}),
                                   {54, 0});
    file.size = {beside(texts), texts.height()};
    return {file};
}

Body contactCardBody(const BodyContext& context)
{
    const bool isGroup = context.message().type == u"group_card";
    const QString name = firstFilled({cardName(context.content), context.message().content});
    const QString picture = remoteAddress(context.content["headImage"].text());
    Drawing card = cardInside(context, 220);
    if (picture.isEmpty())
        addIconTile(card, {0, 0, pictureSide, pictureSide}, isGroup ? "group" : "person", 24, colors::primary, 20);
    else
        addAvatar(card, {}, {.avatarUrl = picture, .name = name.left(16), .isGroup = isGroup}, context.host);
    const QRect top = card.place(heading(card.size.width() - 50, pictureSide, name, cardTitle), {50, 0});
    addFooter(card, below(top) + 10, isGroup ? "群名片" : "个人名片", cardFootnote);
    return onCard(std::move(card), cardOpener(context, isGroup));
}

Body invitationBody(const BodyContext& context)
{
    const Json& invitation = context.content;
    const QString name = invitation.first("groupName", "name").text("群聊邀请");
    const QString inviter = partyOf(invitation, Party::inviter).nickname;
    QString detail = context.message().isSelf ? "你发出了群聊邀请" : "邀请你加入群聊";
    if (!inviter.isEmpty())
        detail = '"' + inviter + "\" 邀请你加入群聊";

    Drawing card = cardInside(context, 230);
    const int pictureLeft = card.size.width() - pictureSide;
    const QRect top =
        card.place(heading(pictureLeft - 8, pictureSide, name, cardTitle, detail, {11, colors::secondaryText}, 2), {});
    addAvatar(card, {pictureLeft, 0},
              {.avatarUrl = remoteAddress(invitation.first("groupHeadImage", "headImage").text()), .isGroup = true},
              context.host);
    addFooter(card, addInvitationState(card, below(top) + 10, context), "群聊邀请", cardFootnote);
    return onCard(std::move(card));
}

Body mergedRecordBody(const BodyContext& context)
{
    const ThemeColor ink = context.ink();
    const MergedRecord record = MergedRecord::from(context.content);
    QStringList lines;
    for (qsizetype index = 0; index < std::min<qsizetype>(3, record.preview.size()); ++index)
        lines.append(formatForwardPreviewText(record.preview.at(index)));
    if (lines.isEmpty())
        lines.append("[聊天记录详情]");

    Drawing card{.size = {std::min(220, context.innerWidth()), 0}};
    int top = below(card.line({}, card.size.width(), record.title, cardTitle.in(ink))) + 6;
    for (const QString& line : std::as_const(lines))
        top = below(card.line({0, top}, card.size.width(), line, {11, ink.faded(0.75)})) + 1;
    const TextStyle note{10, ink.faded(0.65)};
    addFooter(card, top + 6, "聊天记录", note, record.count.isEmpty() ? QString() : "共 " + record.count + " 条", note);
    card.add(QRect({}, card.size) + bubblePadding).onTap = [record, host = context.host](QPoint) {
        ResponsiveUtil::push(host, "/chat_history_detail", record.routeExtra());
    };
    return {card};
}

Body vipCardBody(const BodyContext& context)
{
    const QString title = context.content["cardTitle"].text("VIP会员购买");
    return offerBody(context, {"assets/icons/chat/premium.svg", amber, title, context.content["duration"].text(),
                               "套餐: ", title + " 咨询"});
}

Body numberCardBody(const BodyContext& context)
{
    const qint64 kind = context.content["beType"].integer();
    const char* title = kind == 2 ? "会议靓号购买" : kind == 1 ? "群靓号购买" : "个人靓号购买";
    return offerBody(context, {"star", colors::primary, title, context.content["number"].text(), "靓号: ", "靓号咨询"});
}

Body rechargeCardBody(const BodyContext& context)
{
    const int width = std::min(230, context.maxWidth);
    Drawing card;
    const QRect amount = card.place(heading(width - 78, pictureSide, priceOf(context), {18, colors::white, QFont::Bold},
                                            context.content["coins"].text(), {12, colors::white.faded(0.8)}),
                                    {66, 14});
    addIconTile(card, {14, amount.center().y() - 19, pictureSide, pictureSide}, "account_balance_wallet", 24,
                colors::white);
    const int bannerHeight = below(amount) + 14;
    const QRect title = card.line({14, bannerHeight + 6}, width - 28, context.content["cardTitle"].text("翎币充值"),
                                  {11, colors::secondaryText});
    card.size = {width, below(title) + 7};
    card.underlay({{}, card.size},
                  [bannerHeight](QPainter& painter, const QRect& at) { paintRechargeFace(painter, at, bannerHeight); });
    return {card, false};
}

} // namespace ondrel
