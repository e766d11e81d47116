/*
 * Fills the `Posters` state with moments, their likers and comment threads, notices for `me`, and
 * a list of warning articles. Moments, comments, notices and articles are dated backwards from a
 * single `now`, so their distances stay the same whenever the server starts. Comments, notices and
 * articles take their ids by raising `posters.lastId` in place, so a new entry must do the same to
 * keep its id unique. Some likers and one author are accounts made here; the others must exist
 * already.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"

namespace ondrel::devserver::demo {

namespace {

// A qint64, so that products such as 40 * 24 * hourMs = 3'456'000'000 do not overflow an int.
constexpr qint64 hourMs = 3'600'000;

// One for each entry of `friends` in `seedMoments`, which reads both with the same index: a change
// in the length of one needs the same in the other and in the loop's bound.
const char* const captions[] = {
    "清晨的第一缕阳光", "周末去了趟郊外", "今天的晚饭很满足", "路过一片花海",     "雨后的街道",
    "和老朋友的聚会",   "新买的相机试拍", "湖边散步",         "九宫格记录这一周",
};

// Headline and text, the oldest first.
constexpr std::pair<const char*, const char*> articles[] = {
    {"【警惕】冒充客服退款的骗局", "自称客服要求你提供验证码或转账的，都是骗子。官方客服不会索要密码和验证码。"},
    {"刷单返利·先小后大的陷阱", "先给小额返利取得信任，再诱导大额垫付，最后拉黑消失。"},
    {"网恋交友要当心 💔", "素未谋面却以各种理由借钱、投资的“恋人”，多半是骗子。"},
    {"【必读】保护好你的支付密码", "支付密码只有你自己知道，任何人索要都请拒绝。"},
    {"陌生链接不要点", "短信或聊天中来历不明的链接可能窃取你的账号。"},
    {"冒充熟人借钱怎么办", "先通过电话或视频确认对方身份，再决定是否转账。"},
    {"【提醒】中奖信息多为诈骗", "要求先交手续费才能领奖的，一律不要相信。"},
    {"投资理财·高收益必有高风险", "承诺稳赚不赔、收益远超常理的平台要格外小心。"},
    {"游戏装备交易的骗局 🎮", "私下交易没有保障，请通过正规渠道买卖。"},
    {"冒充公检法的电话", "公检法机关不会通过电话办案，更不会要求转账到“安全账户”。"},
    {"【科普】什么是屏幕共享诈骗", "骗子让你打开屏幕共享，就能看到你的验证码和银行卡信息。"},
    {"贷款先交费？别信", "正规贷款在放款前不会收取任何费用。"},
    {"二维码也会藏陷阱", "扫码前看清来源，不扫来历不明的二维码。"},
    {"注销校园贷的骗局", "自称能帮你注销校园贷记录的，都是为了骗钱。"},
    {"【防范】虚假购物退款", "商品问题请在平台内处理，不要添加对方的私人联系方式。"},
    {"账号被盗怎么办", "立即修改密码，并通过官方渠道冻结账号。"},
    {"兼职打字·日结高薪？", "要求先交押金或会费的兼职，基本都是骗局。"},
    {"保护个人信息 🔒", "不随意在网上填写身份证号、住址和银行卡号。"},
    {"遇到诈骗及时报警", "保留聊天记录和转账凭证，第一时间拨打 110。"},
};

QString photo(Server& server, int variant)
{
    // `variant` is captured by value, so the function stays valid even if it is kept after this
    // call returns.
    return publishPicture(server, "moment.jpg", [variant] { return paintLandscape(variant, {900, 900}); });
}

} // namespace

void seedMoments(Server& server)
{
    Posters& posters = server.state<Posters>();
    const qint64 now = nowMs();

    // One to nine pictures each.
    const UserId friends[] = {su, chen, xia, zhou, xu, gao, tang, lu, shen};
    for (int count = 1; count <= 9; ++count) {
        QStringList media;
        // Neighbouring variants within a moment: the one with two pictures gets 6 and 7, the one
        // with nine gets 27 to 35.
        for (int picture = 0; picture < count; ++picture)
            media.append(photo(server, count * 3 + picture));
        // The more pictures, the newer: a single one is 29 hours old, nine are 21 hours old.
        posters.add(friends[count - 1], captions[count - 1], media, now - (30 - count) * hourMs);
    }

    // Popular: hundreds of likers and a long thread.
    const QString avatar = publishPicture(server, "avatar.png", [] { return paintAvatar(5); });
    // The reference is used for the likers and comments below and no longer needed when the next
    // moment is added.
    Posters::Poster& popular = posters.add(gao, "我们的登山队终于登顶了！感谢每一位队友 🏔",
                                           {photo(server, 40), photo(server, 41)}, now - 1 * hourMs);
    // Each liker needs an account of its own. Every third has an empty picture, 100 of the 300, so
    // the list also shows people without one.
    for (int liker = 1; liker <= 300; ++liker)
        popular.likers.prepend(server.accounts()
                                   .add({.profile = {{"nickName", QString("点赞的翎友%1").arg(liker)},
                                                     {"headImage", liker % 3 ? avatar : ""}}})
                                   .id);
    const UserId talkers[] = {me, su, chen, xia, zhou, gao};
    qint64 lastComment = 0;
    for (int line = 0; line < 60; ++line) {
        const qint64 superior = line % 3 == 0 ? 0 : lastComment;
        const UserId by = talkers[line % std::size(talkers)];
        popular.comments.append(
            {++posters.lastId, by, superior,
             superior == 0 ? QString("恭喜恭喜！第 %1 条").arg(line + 1) : QString("哈哈，下次带上我 %1").arg(line + 1),
             now - hourMs + line * 30'000});
        // Only a comment that opens a thread is remembered, so that the second reply hangs on it
        // too and not on the first reply.
        if (superior == 0)
            lastComment = posters.lastId;
    }

    // A stranger who keeps his moments to himself.
    const UserId loner = server.accounts()
                             .add({.profile = {{"nickName", "路人小林"},
                                               {"signature", "不晒生活"},
                                               {"allowStrangerViewRecentTen", false}}})
                             .id;
    posters.add(loner, "只给朋友看", {photo(server, 50)}, now - 6 * hourMs);

    // Notices of the three kinds on a moment of `me`.
    Posters::Poster& mine = posters.add(me, "新的一周，加油", {photo(server, 51)}, now - 4 * hourMs);
    mine.likers.prepend(su);
    // Kept in a variable because both replies below name it as their superior, while `lastId`
    // moves on.
    const qint64 comment = ++posters.lastId;
    mine.comments.append({comment, xia, 0, "看起来很有精神", now - 3 * hourMs});
    mine.comments.append({++posters.lastId, me, comment, "谢谢！", now - 3 * hourMs + 60'000});
    mine.comments.append({++posters.lastId, chen, comment, "我也觉得", now - 2 * hourMs});
    // Adding a like or comment directly, as above, writes no notice, so each is entered by hand
    // with the same text and nearly the same time. The reply that `me` wrote himself gets none.
    posters.notices.append({++posters.lastId, me, su, Posters::Like, mine.id, {}, {}, now - 3 * hourMs - 60'000});
    posters.notices.append(
        {++posters.lastId, me, xia, Posters::Commented, mine.id, "看起来很有精神", {}, now - 3 * hourMs});
    posters.notices.append(
        {++posters.lastId, me, chen, Posters::Replied, mine.id, "看起来很有精神", "我也觉得", now - 2 * hourMs});

    // Raised by two days before each use, so the first of the 19 articles is 38 days old and the
    // last 2 days. A 21st would be dated in the future. Prepending leaves the newest in front.
    qint64 published = now - 40 * 24 * hourMs;
    for (const auto& [headline, text] : articles)
        posters.articles.prepend({++posters.lastId, headline, text, published += 2 * 24 * hourMs});
}

} // namespace ondrel::devserver::demo
