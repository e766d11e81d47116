/*
 * Shows the user's avatar, name, level and number above a code that holds a link with the user id.
 * Control runs from a provider's change through refresh() to the base class, which asks badge()
 * and rows() for new widgets. The same two are called again for the saved picture, so they only
 * read m_card and never change it.
 */
#include "features/profile/cards/my_qr_code_page.h"

#include "core/network/app_env.h"
#include "services/account/account_providers.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/qr_card.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"

namespace ondrel {

namespace {

// The box, the avatar and the frame share this side, so the frame lies right over the avatar.
constexpr int badgeInner = 72;

QWidget* levelRow(int level)
{
    auto* chip = new Surface(
        {palette::shareCards::levelChip, 8},
        Row{Padding{7, 1}, new Text("LV." + QString::number(level), styles::caption.in(colors::white).bold())});
    return Row{Stretch{}, Spacing{6}, chip, new UserLevelBadge(level), Stretch{}}.toWidget();
}

} // namespace

MyQrCodePage::MyQrCodePage()
    : ShareCardPage("我的二维码",
                    {.prefix = "ondrel_qrcode_", .savedToAlbum = "二维码已保存至相册", .asksPermission = true})
{
    followOwner([this] { refresh(); });
}

void MyQrCodePage::refresh()
{
    const PersonalCard card =
        personalCardOf(ownProfileProvider().get().value_or(OwnProfile()), currentUserProvider().get());
    // Frame and level are part of the comparison, so a change of either one builds the card again.
    if (m_shown && card == m_card)
        return;
    m_shown = true;
    m_card = card;
    const QString link = personalQrLink(AppEnv::qrLinkUrl(), m_card.userId);
    auto* share = new QrCardAction("assets/icons/chat/share.png", "share", "分享",
                                   [link] { copyWithToast(link, "分享链接已复制", "暂未配置二维码地址"); });
    showCard({share});
}

QWidget* MyQrCodePage::badge() const
{
    auto* box = sized(new QWidget, badgeInner, badgeInner);
    // The avatar joins the box before the frame does: Qt stacks later siblings on top, and in the
    // other order the picture would cover its frame.
    QWidget* avatar = ownerAvatar(m_card.owner.avatarUrl, badgeInner);
    avatar->setParent(box);
    if (!m_card.frame.isEmpty()) {
        // Unlike the avatars elsewhere, the card shows a GIF frame too.
        auto* frame = new AvatarFrameLottieWidget(
            m_card.frame, {.width = badgeInner, .height = badgeInner, .fit = ImageFit::Contain}, true);
        frame->setAccessibleName("头像框");
        frame->setParent(box);
    }
    return box;
}

QWidget* MyQrCodePage::rows(bool picture) const
{
    auto* id = new Text("ID:  " + m_card.shownId, styles::secondary);
    // The number row and the code differ on purpose of use: with a premium number 888 and user id
    // 12345, the row shows and copies 888 while the link in the code carries 12345.
    return Column{Spacing{10},
                  ownerNameRow(m_card.owner),
                  levelRow(m_card.level),
                  copyRow("复制ID", id, picture, m_card.shownId, "ID已复制"),
                  Gap{4},
                  shareCardCode(personalQrLink(AppEnv::qrLinkUrl(), m_card.userId), "暂未配置二维码地址"),
                  Gap{2},
                  new Text("打开OndrelAPP，扫码添加翎友", styles::caption, centered)}
        .toWidget();
}

} // namespace ondrel
