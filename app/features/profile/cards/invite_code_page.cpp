/*
 * Shows the invite code above a scannable download address, with buttons that copy an invitation
 * or the bare address. The constructor subscribes refresh(), which runs at once and again when the
 * user or the profile changes. A refresh that finds new values stores them and has the base class
 * build the card, which calls back into badge() and rows(). Those two read m_card, so it must be
 * set before showCard().
 */
#include "features/profile/cards/invite_code_page.h"

#include "core/network/app_env.h"
#include "services/account/account_providers.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/qr_card.h"

namespace ondrel {

namespace {

// Both buttons and the code's box use this text, so a missing address reads the same in all three.
constexpr char noDownloadPage[] = "暂未提供下载地址";

QWidget* genderSign(bool male)
{
    using namespace palette::shareCards;
    // The parameter hides the colour of the same name, so that one needs its full path.
    return new Icon(male ? "male" : "female", 18, male ? palette::shareCards::male : female);
}

} // namespace

InviteCodePage::InviteCodePage()
    : ShareCardPage("邀请码", {.prefix = "ondrel_invitecode_", .savedToAlbum = "邀请码已保存至相册"})
{
    followOwner([this] { refresh(); });
}

void InviteCodePage::refresh()
{
    const InviteCard card =
        inviteCardOf(ownProfileProvider().get().value_or(OwnProfile()), currentUserProvider().get());
    // A change that this card does not hold, such as the level, builds nothing.
    if (m_shown && card == m_card)
        return;
    m_shown = true;
    m_card = card;
    const QString page = AppEnv::downloadPageUrl();
    // An invitation around an empty address would not be empty itself, and copyWithToast() would
    // copy it instead of telling that there is no address.
    const QString shareText = page.isEmpty() ? QString() : inviteShareText(m_card.code, page);
    auto* share = new QrCardAction("assets/icons/chat/share.png", "share", "分享",
                                   [shareText] { copyWithToast(shareText, "分享内容已复制到剪贴板", noDownloadPage); });
    auto* link = new QrCardAction("assets/icons/chat/link.png", "link", "复制链接",
                                  [page] { copyWithToast(page, "邀请链接已复制", noDownloadPage); });
    showCard({share, link});
}

QWidget* InviteCodePage::badge() const
{
    return ownerAvatar(m_card.owner.avatarUrl, QrCardFrame::badgeSize - 8);
}

QWidget* InviteCodePage::rows(bool picture) const
{
    const TextStyle codeStyle{26, palette::shareCards::code, QFont::Bold, 4};
    auto* code = new Text(m_card.code, codeStyle);
    return Column{Spacing{10},
                  ownerNameRow(m_card.owner, genderSign(m_card.isMale)),
                  Gap{4},
                  new Text("邀请码", styles::caption, centered),
                  copyRow("复制邀请码", code, picture, m_card.code, "邀请码已复制"),
                  Gap{4},
                  shareCardCode(AppEnv::downloadPageUrl(), noDownloadPage),
                  Gap{2},
                  new Text("扫描下载【Ondrel】\n输入我的邀请码完成注册", styles::caption, {0, Qt::AlignHCenter, 1.5})}
        .toWidget();
}

} // namespace ondrel
