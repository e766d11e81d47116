#pragma once

#include "shared/theme/theme.h"

/// The colours that only one screen or control uses, by the file that draws them, so that every colour of the client
/// is named here. What several screens share is a role in `colors`.
namespace ondrel::palette {

namespace aboutPage {
/// The logo's card stays white in both themes.
inline constexpr ThemeColor logoCard{0xFFFFFFFF};
inline constexpr ThemeColor logoShadow{0x66000000, 0x1F000000};
inline constexpr ThemeColor badgeFrom{0xFF3DDC97, 0xFFB9F3D6};
inline constexpr ThemeColor badgeTo{0xFF4F8EF7, 0xFFB7D3FF};
inline constexpr ThemeColor badgeIcon{0xFFFFFFFF, 0xFF2F6FE4};
} // namespace aboutPage

namespace attachmentPanel {
inline constexpr QRgb album = 0xFF4F81FF;
inline constexpr QRgb camera = 0xFF22B8CF;
inline constexpr QRgb video = 0xFF8E6BFF;
inline constexpr QRgb call = 0xFF22C373;
inline constexpr QRgb card = 0xFF3BA0F2;
inline constexpr QRgb favorite = 0xFFF5A623;
inline constexpr QRgb quickPhrases = 0xFF1FBFA5;
inline constexpr QRgb redPacket = 0xFFFA5151;
inline constexpr QRgb transfer = 0xFFFF8A34;
} // namespace attachmentPanel

namespace avatarPainter {
inline constexpr ThemeColor loadingFill{0xFF2E3047, 0xFFEEF0F5};
inline constexpr ThemeColor dotBorder{0xFF222438, 0xFFFFFFFF};
inline constexpr QRgb busyDot = 0xFFFFB800;
inline constexpr QRgb onlineDot = 0xFF4CD964;
inline constexpr QRgb offlineDot = 0xFFA0A0A0;
} // namespace avatarPainter

namespace billPage {
inline constexpr ThemeColor divider{0x1AFFFFFF, 0x0A000000};
} // namespace billPage

namespace body {
inline constexpr ThemeColor tipFill{0x1FFFFFFF, 0xFFEAEAEE};
inline constexpr ThemeColor tipInk{0xB3FFFFFF, 0xFF8E8E93};
inline constexpr ThemeColor packetRed{0xFFE64340};
} // namespace body

namespace buttons {
inline constexpr ThemeColor offTrack{0xFF484B63, 0xFFD9DCE8};
inline constexpr ThemeColor onTrack{0xFF4F81FF};
} // namespace buttons

namespace callOverlayWrapper {
/// The window behind the full call view.
inline constexpr ThemeColor dim{0x8C000000};
inline constexpr ThemeColor panelShadow{0x80000000, 0x59000000};
} // namespace callOverlayWrapper

namespace cardBodies {
inline constexpr ThemeColor cardFill{0xFF2C2D43, 0xFFFFFFFF};
inline constexpr ThemeColor cardShadow{0x30000000, 0x141B2559};
inline constexpr ThemeColor amber{0xFFFFC107, 0xFFFFAB00};
inline constexpr ThemeColor deepOrange{0xFFFF8A5C, 0xFFFF5722};
inline constexpr ThemeColor strip{0xFF2A2D45, 0xFFFFFFFF};
inline constexpr ThemeColor ownPrice{0xFFFFE0B2};
inline constexpr ThemeColor bannerStart{0xFF4F8CFF};
inline constexpr ThemeColor bannerEnd{0xFF38CFAB};
} // namespace cardBodies

namespace chatBackgroundPreviewPage {
/// Over a picture of any colour.
inline constexpr ThemeColor barText{0xFFFFFFFF};
} // namespace chatBackgroundPreviewPage

namespace contactTile {
inline constexpr ThemeColor busyColor{0xFFFFB800};
inline constexpr ThemeColor onlineColor{0xFF30D158};
} // namespace contactTile

namespace decorationKinds {
inline constexpr ThemeColor bubbleFrom{0xFF9B6BFF};
inline constexpr ThemeColor bubbleTo{0xFF6F5BFF};
inline constexpr ThemeColor bubbleShadow{0x668E6BFF, 0x408E6BFF};
inline constexpr ThemeColor avatarShadow{0x66000000, 0x29000000};
} // namespace decorationKinds

namespace desktopNavRail {
inline constexpr ThemeColor selectedFill{0x0FFFFFFF, 0x0A000000};
inline constexpr ThemeColor power{0x8AFFFFFF, 0x8A000000};
} // namespace desktopNavRail

namespace floatingCard {
// The card stays dark in both themes, as the call screens do.
inline constexpr ThemeColor panel{0xFF1F2130};
inline constexpr ThemeColor voiceFill{0xF2262838};
inline constexpr ThemeColor border{0x2EFFFFFF};
inline constexpr ThemeColor shadow{0x66000000, 0x40000000};
inline constexpr ThemeColor shadeTop{0x73000000};
inline constexpr ThemeColor shadeBottom{0xB3000000};
inline constexpr ThemeColor text{0xFFFFFFFF};
inline constexpr ThemeColor secondaryText{0xB3FFFFFF};
inline constexpr ThemeColor hangUp{0xFFFF3B30};
} // namespace floatingCard

namespace floatingPageStyle {
/// Behind the meeting page while it is shrunk into the floating card.
inline constexpr ThemeColor cardPage{0xFF1C1F25};
} // namespace floatingPageStyle

namespace formPieces {
inline constexpr ThemeColor shadow{0x80000000, 0x381B2559};
inline constexpr QRgb greenGlow = 0xB356E37E;
inline constexpr QRgb blueGlow = 0xFF3877FF;
} // namespace formPieces

namespace gradientBorder {
inline constexpr ThemeColor edge{0x806176FF};
inline constexpr ThemeColor clear{0x006176FF};
inline constexpr ThemeColor glint{0x1AFFFFFF};
} // namespace gradientBorder

namespace groupCallCard {
/// A call screen is dark in both themes.
inline constexpr ThemeColor fill{0xFF2A2C3A};
inline constexpr ThemeColor nameFill{0x8C000000};
inline constexpr ThemeColor micOn{0xFF34C759};
inline constexpr ThemeColor micOff{0xFFFF453A};
} // namespace groupCallCard

namespace groupCallView {
inline constexpr ThemeColor background{0xFF12131A};
inline constexpr ThemeColor barButton{0x29FFFFFF};
inline constexpr ThemeColor durationFill{0x33FFFFFF};
} // namespace groupCallView

namespace groupMemberList {
inline constexpr ThemeColor managerBadge{0xFF2CC2B0, 0xFF14A594};
} // namespace groupMemberList

namespace historyBody {
inline constexpr ThemeColor bubbleFill{0xFF2C2D43, 0xFFFFFFFF};
inline constexpr ThemeColor videoFill{0xFF0E0F16};
} // namespace historyBody

namespace imagePainter {
inline constexpr ThemeColor tint{0x1AFFFFFF, 0x1F000000};
inline constexpr ThemeColor ink{0x3DFFFFFF, 0x42000000};
} // namespace imagePainter

namespace inputPieces {
inline constexpr ThemeColor fill{0xFF4C84FF};
inline constexpr ThemeColor hoveredFill{0xFF6699FF, 0xFF3A70E8};
} // namespace inputPieces

namespace invitePage {
/// The sky at the top of the page's first picture.
inline constexpr ThemeColor bar{0xFF5B3FD9};
/// Dark in both themes, under white texts.
inline constexpr ThemeColor page{0xFF16122E};
inline constexpr ThemeColor text{0xFFFFFFFF};
inline constexpr ThemeColor secondaryText{0xB3FFFFFF};
inline constexpr ThemeColor divider{0x1AFFFFFF};
inline constexpr ThemeColor gold{0xFFE9B44C};
inline constexpr ThemeColor goldField{0x1FE9B44C};
} // namespace invitePage

namespace levelDialog {
inline constexpr ThemeColor cream{0xFF2E2A24, 0xFFFFF8EC};
inline constexpr ThemeColor standIn{0xFF4A4640, 0xFFD9D9D9};
inline constexpr ThemeColor boost{0xFFFFB340, 0xFFE08A00};
} // namespace levelDialog

namespace loadingOverlay {
inline constexpr ThemeColor track{0x1F7B6EF6, 0x1A9E9E9E};
inline constexpr ThemeColor scrim{0x73000000, 0x40000000};
inline constexpr ThemeColor fill{0xFF222438, 0xFFFFFFFF};
inline constexpr QRgb violet = 0x7B6EF6;
inline constexpr QRgb blue = 0x4F8EF7;
inline constexpr QRgb cyan = 0x00D4FF;
inline constexpr QRgb pink = 0xFF6FD8;
} // namespace loadingOverlay

namespace mallBannerSwiper {
inline constexpr ThemeColor shadow{0x66000000, 0x331B2559};
} // namespace mallBannerSwiper

namespace mallItemCard {
inline constexpr ThemeColor price{0xFF3877FF};
inline constexpr ThemeColor ringTop{0x80FFFFFF, 0x1F1B2559};
} // namespace mallItemCard

namespace mallPage {
/// What the number plaza is drawn in.
inline constexpr ThemeColor plazaCard{0xFF26293F, 0xFFFFFFFF};
inline constexpr ThemeColor plazaTitle{0xFFFFFFFF, 0xFF222438};
inline constexpr ThemeColor plazaSubtitle{0xFF8E92B2, 0xFF7A7E98};
} // namespace mallPage

namespace mallPurchaseBottomSheet {
inline constexpr ThemeColor levelChip{0x66000000};
inline constexpr ThemeColor readyChip{0x263877FF};
inline constexpr ThemeColor readyChipText{0xFF6E9BFF, 0xFF3877FF};
} // namespace mallPurchaseBottomSheet

namespace mallSubTabSwitcher {
inline constexpr ThemeColor track{0x14FFFFFF, 0x0D1B2559};
inline constexpr ThemeColor label{0x4DFFFFFF, 0x61000000};
} // namespace mallSubTabSwitcher

namespace mallTabRow {
inline constexpr ThemeColor idle{0x80FFFFFF, 0xFF8A8DA3};
} // namespace mallTabRow

namespace mediaBodies {
inline constexpr ThemeColor loadingFill{0x14FFFFFF, 0x121B2559};
} // namespace mediaBodies

namespace mePage {
inline constexpr ThemeColor newVersionPill{0xFFFF4D4F};
inline constexpr ThemeColor vipGold{0xFFF5CD76};
} // namespace mePage

namespace meProfileHeader {
inline constexpr ThemeColor cardFill{0xFF26283C, 0xFFFFFFFF};
inline constexpr ThemeColor standIn{0xFF4A4C60, 0xFFD9D9D9};
inline constexpr ThemeColor levelPill{0xFF6B5BFF, 0xFF7A6CFF};
} // namespace meProfileHeader

namespace drawerNote {
// The meeting's drawers are dark in both themes.
inline constexpr ThemeColor icon{colors::hint.dark};
inline constexpr ThemeColor text{colors::secondaryText.dark};
inline constexpr ThemeColor spinner{colors::primary.dark};
} // namespace drawerNote

namespace editProfilePage {
inline constexpr ThemeColor standIn{0xFF3A3C54, 0xFFEEEEF2};
} // namespace editProfilePage

namespace meetingChatDrawer {
// A meeting's drawers are dark in both windows, as its room is: the dark values of the shared roles.
inline constexpr ThemeColor sheet{colors::dialog.dark};
inline constexpr ThemeColor ink{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor hint{colors::hint.dark};
inline constexpr ThemeColor accent{colors::primary.dark};
inline constexpr ThemeColor field{colors::field.dark};
inline constexpr ThemeColor divider{colors::divider.dark};
inline constexpr ThemeColor handle{colors::outline.dark};
inline constexpr ThemeColor otherBubble{0x17FFFFFF};
inline constexpr ThemeColor ownBubble{0x474F81FF};
inline constexpr ThemeColor avatarTint{0x2E4F81FF};
} // namespace meetingChatDrawer

namespace meetingMemberPage {
/// The membership page is dark in both themes, as the VIP centre is.
inline constexpr ThemeColor background{0xFF15161F};
inline constexpr ThemeColor onDark{0xFFFFFFFF};
inline constexpr ThemeColor faint{0xA6FFFFFF};
inline constexpr ThemeColor gold{0xFFFFD18C};
inline constexpr ThemeColor panel{0xFF1F2130};
inline constexpr ThemeColor chosenPanel{0xFF2A2A33};
inline constexpr ThemeColor rim{0x14FFFFFF};
inline constexpr ThemeColor bottomPanel{0xFF1C1D29};
inline constexpr ThemeColor buyInk{0xFF4A2E0E};
/// Under the card's picture while it loads.
inline constexpr ThemeColor cardGround{0xFF2C3550};
inline constexpr ThemeColor cardInk{0xFFFFF3DE};
inline constexpr ThemeColor cardFaint{0xCCFFE7C2};
} // namespace meetingMemberPage

namespace meetingControlBar {
// The meeting window is dark in both themes: the dark values of the shared roles.
inline constexpr ThemeColor bar{colors::rail.dark};
inline constexpr ThemeColor text{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor plain{colors::white.faded(0.10)};
inline constexpr ThemeColor idle{colors::white.faded(0.06)};
inline constexpr ThemeColor highlighted{colors::white.faded(0.26)};
inline constexpr ThemeColor leave{colors::danger.dark};
inline constexpr ThemeColor speaking{colors::success.dark};
inline constexpr ThemeColor waiting{colors::warning.dark};
inline constexpr ThemeColor hover{colors::hover.dark};
inline constexpr ThemeColor pressed{colors::pressed.dark};
} // namespace meetingControlBar

namespace meetingVideoLayout {
// The meeting window is dark in both themes: the dark theme's roles.
inline constexpr ThemeColor stage{colors::page.dark};
inline constexpr ThemeColor ink{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor hint{colors::hint.dark};
inline constexpr ThemeColor sharing{colors::success.dark};
inline constexpr ThemeColor accent{colors::primary.dark};
inline constexpr ThemeColor chip{0x1FFFFFFF};
inline constexpr ThemeColor button{0x26FFFFFF};
/// Over a picture of any colour.
inline constexpr ThemeColor label{0x99000000};
inline constexpr ThemeColor tip{0xE6202232};
inline constexpr ThemeColor tipIcon{colors::warning.dark};
} // namespace meetingVideoLayout

namespace meetingRoomPage {
// The meeting window is dark in both themes: the dark theme's roles.
inline constexpr ThemeColor ground{colors::page.dark};
inline constexpr ThemeColor ink{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor sheet{colors::dialog.dark};
inline constexpr ThemeColor handle{colors::outline.dark};
inline constexpr ThemeColor entry{colors::white.faded(0.06)};
inline constexpr ThemeColor end{colors::danger.dark};
inline constexpr ThemeColor leave{colors::warning.dark};
inline constexpr ThemeColor live{colors::success.dark};
inline constexpr ThemeColor button{colors::white.faded(0.12)};
/// Over a picture of any colour.
inline constexpr ThemeColor shade{colors::black.faded(0.55)};
inline constexpr ThemeColor badge{colors::black.faded(0.6)};
} // namespace meetingRoomPage

namespace micRequestDrawer {
inline constexpr ThemeColor sheet{colors::dialog.dark};
inline constexpr ThemeColor card{colors::card.dark};
inline constexpr ThemeColor text{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor hint{colors::hint.dark};
inline constexpr ThemeColor handle{colors::outline.dark};
inline constexpr ThemeColor divider{colors::divider.dark};
inline constexpr ThemeColor track{colors::field.dark};
inline constexpr ThemeColor selected{colors::primary.dark};
inline constexpr ThemeColor request{colors::warning.dark};
inline constexpr ThemeColor speaker{colors::primary.dark};
inline constexpr ThemeColor speaking{colors::success.dark};
inline constexpr ThemeColor approve{colors::primary.dark};
inline constexpr ThemeColor reject{colors::white.faded(0.10)};
inline constexpr ThemeColor revoke{colors::danger.dark};
inline constexpr ThemeColor badgeFaint{colors::white.faded(0.22)};
} // namespace micRequestDrawer

namespace momentNotices {
inline constexpr ThemeColor like{0xFFFF5A5F, 0xFFF53F3F};
inline constexpr ThemeColor action{0xFF5B8CFF, 0xFF3877FF};
} // namespace momentNotices

namespace moneyHistoryPage {
inline constexpr ThemeColor redPacketAccent{0xFFFF6B6B, 0xFFFA5151};
inline constexpr ThemeColor transferAccent{0xFF2BD47D, 0xFF07C160};
} // namespace moneyHistoryPage

namespace modal {
inline constexpr ThemeColor shadow{0x8C000000, 0x47101A40};
inline constexpr ThemeColor edge{0x2EFFFFFF, 0x0F000000};
} // namespace modal

namespace momentTile {
/// "全文", "收起" and the names in the comments.
inline constexpr ThemeColor accent{0xFF8FA3D6, 0xFF576B95};
inline constexpr ThemeColor panel{0xFF3A3C54, 0xFF4C4C4C};
inline constexpr ThemeColor panelText{0xFFFFFFFF};
inline constexpr ThemeColor videoFill{0xFF111216};
inline constexpr ThemeColor playDisc{0x8C000000};
} // namespace momentTile

namespace moneyBodies {
// Red while a packet can be opened, a faded pink once it is done; gold for its gift tile.
inline constexpr ThemeColor packetStart{0xFFFA5151};
inline constexpr ThemeColor packetEnd{0xFFE64340};
inline constexpr ThemeColor spentPacketStart{0xFFC98784, 0xFFECA3A0};
inline constexpr ThemeColor spentPacketEnd{0xFFB9716E, 0xFFDF918E};
inline constexpr ThemeColor gold{0xFFFCE18B};
inline constexpr ThemeColor giftInk{0xFFE64340};
inline constexpr ThemeColor transferStart{0xFFFA9D3B};
inline constexpr ThemeColor transferEnd{0xFFF78C22};
inline constexpr ThemeColor claimedTransferStart{0xFFD4A06C, 0xFFF5BD82};
inline constexpr ThemeColor claimedTransferEnd{0xFFC98B50, 0xFFECA35F};
inline constexpr ThemeColor cardShadow{0x40000000, 0x22B23A1E};
} // namespace moneyBodies

namespace nameLayout {
inline constexpr ThemeColor vipColor{0xFFF0A93E};
inline constexpr ThemeColor liangColor{0xFFE9445A};
inline constexpr ThemeColor highlightColor{0xFF5BA3FF, 0xFF3877FF};
inline constexpr QRgb topVipStops[] = {0xFFFF6B54, 0xFFFF5CA0, 0xFFE666FF, 0xFF9E66FF, 0xFF2BA0FF};
inline constexpr QRgb svipStops[] = {0xFFE8C7FF, 0xFF9C63FF, 0xFFE3C0FE, 0xFFA16BFF};
} // namespace nameLayout

namespace networkDiagnosisPage {
inline constexpr ThemeColor scanning{0xFF00E5FF, 0xFF00A9C7};
inline constexpr ThemeColor good{0xFF00F5D4, 0xFF00B39B};
inline constexpr ThemeColor weak{0xFFFFB703, 0xFFE09600};
inline constexpr ThemeColor offline{0xFFFF0055};
} // namespace networkDiagnosisPage

namespace numberGrid {
inline constexpr ThemeColor light{0xFFFCE5C7};
inline constexpr ThemeColor deep{0xFFF0C48B};
inline constexpr ThemeColor pale{0xFFFFF3C2};
inline constexpr ThemeColor brownInk{0xFF3E2D1A};
inline constexpr ThemeColor bannerFrom{0xFF4A3421};
inline constexpr ThemeColor bannerTo{0xFF1C140D};
inline constexpr ThemeColor price{0xFF8E92B2, 0xFF9A9DB0};
inline constexpr ThemeColor tile{0x0DFFFFFF, 0xFFF8F5EF};
inline constexpr ThemeColor rim{0x14FFFFFF, 0x1FB8893F};
} // namespace numberGrid

namespace numberPlazaTab {
inline constexpr ThemeColor bannerInk{0xFFFFE3B0};
inline constexpr ThemeColor bannerShadow{0x99000000};
inline constexpr ThemeColor track{0x14FFFFFF, 0x0F000000};
inline constexpr ThemeColor idleInk{0xB3FFFFFF, 0x8A000000};
inline constexpr ThemeColor emptyInk{0x4DFFFFFF, 0x61000000};
} // namespace numberPlazaTab

namespace ondrelHydroGlassNavBar {
inline constexpr ThemeColor rim{0x2EFFFFFF, 0x333877FF};
inline constexpr ThemeColor shadow{0x59000000, 0x1F3877FF};
inline constexpr ThemeColor top{0xFF2E2F45, 0xFFEDF4FF};
inline constexpr ThemeColor bottom{0xFF222336, 0xFFF4F8FF};
} // namespace ondrelHydroGlassNavBar

namespace orbielPage {
/// The bar that the header fades into.
inline constexpr ThemeColor bar{0xFF232439, 0xFFFFFFFF};
inline constexpr ThemeColor headerShade{0x99000000};
inline constexpr ThemeColor headerFallback{0xFF2B3A67, 0xFF6C8FE0};
inline constexpr ThemeColor noticeDot{0xFFFE2B54};
inline constexpr ThemeColor pill{0xE6303240, 0xE6333333};
inline constexpr ThemeColor onHeader{0xFFFFFFFF};
} // namespace orbielPage

namespace ownedGoods {
/// The premium numbers' gold: the "靓" badge, the "使用" button and the kind selector's highlight.
inline constexpr ThemeColor goldFrom{0xFFFFE3A3};
inline constexpr ThemeColor goldTo{0xFFF2B450};
inline constexpr ThemeColor onGold{0xFF6B3E0A};
inline constexpr ThemeColor greyFrom{0xFF5A5D72, 0xFFD5D7E0};
inline constexpr ThemeColor greyTo{0xFF45485B, 0xFFB9BCC8};
inline constexpr ThemeColor onGrey{0xFFD7D9E4, 0xFFFFFFFF};
inline constexpr ThemeColor ownerName{0xFFFFA33A, 0xFFF08C1E};
/// What stands for the top picture when it cannot be drawn.
inline constexpr ThemeColor backdropFallback{0xFF1B2A5C};
inline constexpr ThemeColor backdropStar{0xFF4F81FF};
inline constexpr ThemeColor avatarBorder{0xFFFFFFFF};
inline constexpr ThemeColor pictureBox{0xFF34364C, 0xFFE9EBF0};
} // namespace ownedGoods

namespace orderRecordPage {
inline constexpr ThemeColor paid{0xFF3877FF};
inline constexpr ThemeColor unpaid{0xFFF53F3F};
} // namespace orderRecordPage

namespace participantAvatar {
/// Blue, green, orange, purple, teal, red, indigo and amber, in this order.
inline constexpr ThemeColor nameColours[]{
    {0xFF64B5F6, 0xFF2196F3}, {0xFF81C784, 0xFF43A047}, {0xFFFFB74D, 0xFFFB8C00}, {0xFFBA68C8, 0xFF8E24AA},
    {0xFF4DB6AC, 0xFF00897B}, {0xFFE57373, 0xFFE53935}, {0xFF7986CB, 0xFF3949AB}, {0xFFFFD54F, 0xFFFFB300},
};
} // namespace participantAvatar

namespace participantListDrawer {
// The meeting window is dark in both themes: the dark values of the shared roles.
inline constexpr ThemeColor sheet{colors::dialog.dark};
inline constexpr ThemeColor ink{colors::text.dark};
inline constexpr ThemeColor faint{colors::secondaryText.dark};
inline constexpr ThemeColor hint{colors::hint.dark};
inline constexpr ThemeColor field{colors::field.dark};
inline constexpr ThemeColor hover{colors::hover.dark};
inline constexpr ThemeColor divider{colors::divider.dark};
inline constexpr ThemeColor handle{0x40FFFFFF};
inline constexpr ThemeColor hostBadge{0xFFFFB300};
inline constexpr ThemeColor adminBadge{colors::primary.dark};
inline constexpr ThemeColor micOff{colors::danger.dark};
} // namespace participantListDrawer

namespace passwordStrengthIndicator {
inline constexpr ThemeColor met{0xFF00C853};
} // namespace passwordStrengthIndicator

namespace payPasswordDialog {
inline constexpr ThemeColor face{0xFF33354D, 0xFFFFFFFF};
} // namespace payPasswordDialog

namespace premiumNumberDetailPage {
inline constexpr ThemeColor cardFrom{0xFF3D2B1A};
inline constexpr ThemeColor cardTo{0xFF0D0A07};
inline constexpr ThemeColor titleTop{0xFFFFF1C9};
inline constexpr ThemeColor titleBottom{0xFFE2B873};
inline constexpr ThemeColor numberTop{0xFFF8DDA6};
inline constexpr ThemeColor numberBottom{0xFFB8873F};
inline constexpr ThemeColor priceInk{0xFFC99A58};
inline constexpr ThemeColor link{0xFFD9A55A, 0xFFC08A3E};
inline constexpr ThemeColor shadow{0x59F0C48B};
} // namespace premiumNumberDetailPage

namespace premiumNumberSearchPage {
inline constexpr ThemeColor frostFill{0x1FFFFFFF};
inline constexpr ThemeColor frostRim{0x40FFFFFF};
inline constexpr ThemeColor chipFill{0x14FFFFFF};
inline constexpr ThemeColor chipRim{0x2EFFFFFF};
inline constexpr ThemeColor chipInk{0xD9FFFFFF};
} // namespace premiumNumberSearchPage

namespace privateCallButtons {
inline constexpr ThemeColor controlFill{0x26FFFFFF};
inline constexpr ThemeColor controlIcon{0xFFFFFFFF};
inline constexpr ThemeColor onFill{0xFFFFFFFF};
inline constexpr ThemeColor onIcon{0xFF191B28};
inline constexpr ThemeColor hover{0x1AFFFFFF};
inline constexpr ThemeColor pressed{0x33000000};
inline constexpr ThemeColor label{0xCCFFFFFF};
inline constexpr ThemeColor hangUp{0xFFFF3B30};
inline constexpr ThemeColor accept{0xFF34C759};
} // namespace privateCallButtons

namespace privateCallWidget {
/// The call screen stays dark in both themes.
inline constexpr ThemeColor background{0xFF191B28};
inline constexpr ThemeColor previewCard{0xFF282A3A};
inline constexpr ThemeColor previewShadow{0x73000000};
inline constexpr ThemeColor cameraOffIcon{0x99FFFFFF};
inline constexpr ThemeColor name{0xFFFFFFFF};
inline constexpr ThemeColor status{0x99FFFFFF};
inline constexpr ThemeColor spinner{0xCCFFFFFF};
/// Over the peer's picture, behind the controls.
inline constexpr ThemeColor shade{0x8C000000};
} // namespace privateCallWidget

namespace purchaseHistoryPage {
inline constexpr ThemeColor price{0xFFF53F3F};
} // namespace purchaseHistoryPage

namespace qrLoginPanel {
inline constexpr ThemeColor ink{0xFF3A3C54};
} // namespace qrLoginPanel

namespace radarDisc {
inline constexpr ThemeColor hair{0x1FFFFFFF, 0x1F000000};
inline constexpr ThemeColor core{0xFF12141F, 0xFFFFFFFF};
} // namespace radarDisc

namespace redPacketDetailPage {
// The band runs from the bar's red down to a warmer one; the user's share is in gold.
inline constexpr ThemeColor bandTop{0xFFC8392F, 0xFFE64340};
inline constexpr ThemeColor bandBottom{0xFFBA4C36, 0xFFD95940};
inline constexpr ThemeColor bandText{0xFFFFF1E0};
inline constexpr ThemeColor share{0xFFF0C987, 0xFFC7954D};
inline constexpr ThemeColor bestLuck{0xFFFAAD14};
} // namespace redPacketDetailPage

namespace recordingIndicator {
inline constexpr ThemeColor cardColor{0xF03A3C54, 0xE0222438};
inline constexpr ThemeColor barColor{0xFF56E37E};
} // namespace recordingIndicator

namespace redPacketOpenDialog {
inline constexpr ThemeColor top{0xFFE64340};
inline constexpr ThemeColor bottom{0xFFD95940};
inline constexpr ThemeColor gold{0xFFFCE18B};
inline constexpr ThemeColor discEdge{0xFFF0BA43};
inline constexpr ThemeColor discBack{0xFFE0A530};
inline constexpr ThemeColor discInk{0xFF3D3222};
inline constexpr ThemeColor lid{0xFFEC5147};
inline constexpr ThemeColor lidShade{0x33000000};
inline constexpr ThemeColor veilTop{0x59000000};
inline constexpr ThemeColor veilMiddle{0x26000000};
inline constexpr ThemeColor veilBottom{0x66000000};
} // namespace redPacketOpenDialog

namespace riskVerificationPage {
inline constexpr ThemeColor statusText{colors::warning.dark, 0xFFC96A00};
} // namespace riskVerificationPage

namespace rowLayout {
inline constexpr ThemeColor plainName{0x8AFFFFFF, 0x8A000000};
inline constexpr ThemeColor quoteFill{0xFF2C2C2E, 0xFFE9E9E9};
inline constexpr ThemeColor quoteInk{0xA6FFFFFF, 0x99000000};
inline constexpr ThemeColor unreadRed{0xFFFF5252};
inline constexpr ThemeColor svipName{0xFF8AA5FF, 0xFF577EFF};
inline constexpr ThemeColor vipName{0xFFF2C98A, 0xFFE3A952};
inline constexpr ThemeColor topVipNameLight{0xFFFF3D3D};
inline constexpr ThemeColor topVipName1{0xFFFF8C7A};
inline constexpr ThemeColor topVipName2{0xFF730B0B};
inline constexpr ThemeColor topVipName3{0xFFFF6ECC};
inline constexpr ThemeColor topVipName4{0xFF5A27DB};
inline constexpr ThemeColor ownerTagStart{0xFF38E3B6};
inline constexpr ThemeColor ownerTagEnd{0xFF268BFF};
inline constexpr ThemeColor managerTagStart{0xFF5672FF};
inline constexpr ThemeColor managerTagEnd{0xFF8C38FF};
} // namespace rowLayout

namespace scanQrPage {
inline constexpr ThemeColor scanColor{0xFF3BC6D9};
} // namespace scanQrPage

namespace searchBarWidget {
inline constexpr ThemeColor ink{0xFFFFFFFF, 0xFF3A3C54};
} // namespace searchBarWidget

namespace sendRedPacketPage {
/// The red of red packets, alike in both themes.
inline constexpr ThemeColor red{0xFFFA5151};
} // namespace sendRedPacketPage

namespace sendTransferPage {
/// The green of transfers.
inline constexpr ThemeColor green = colors::checked;
} // namespace sendTransferPage

namespace sessionListItem {
inline constexpr ThemeColor pressedFill{0xFF2C2C3E, 0xFFEBEBEB};
inline constexpr ThemeColor pinnedFill{0xFF1E1F2C, 0xFFF7F9FC};
inline constexpr ThemeColor previewInk{0xFF868BA3, 0xFF9092AB};
} // namespace sessionListItem

namespace settingListTile {
inline constexpr ThemeColor shadow{0, 0x301B2559};
inline constexpr ThemeColor rimTop{0x26FFFFFF, 0x66FFFFFF};
} // namespace settingListTile

namespace shareCards {
inline constexpr ThemeColor premiumName{0xFFE9445A};
inline constexpr ThemeColor male{0xFF5AA9FF, 0xFF2F8CFF};
inline constexpr ThemeColor female{0xFFFF7AAE, 0xFFF2558F};
inline constexpr ThemeColor code{0xFF9C8CFF, 0xFF6A4CF0};
inline constexpr ThemeColor levelChip{0xFF6B5BFF, 0xFF7A6CFF};
} // namespace shareCards

namespace shimmerWidget {
inline constexpr ThemeColor base{0xFF2C2C2E, 0xFFE5E5EA};
inline constexpr ThemeColor highlight{0xFF3A3A3C, 0xFFF2F2F7};
} // namespace shimmerWidget

namespace tabs {
inline constexpr ThemeColor raised{0xFF3A3C54, 0xFFFFFFFF};
} // namespace tabs

namespace toastUtil {
inline constexpr ThemeColor fill{0xF53A3C54, 0xF02B2D42};
} // namespace toastUtil

namespace toolPopover {
inline constexpr ThemeColor shadow{0x66000000, 0x381B2559};
} // namespace toolPopover

namespace transferDetailPage {
inline constexpr ThemeColor claimed{0xFF07C160};
inline constexpr ThemeColor pending{0xFFFA9D3B};
inline constexpr ThemeColor returned{0xFF5C5F75, 0xFFC4C6CF};
} // namespace transferDetailPage

namespace userProfilePage {
inline constexpr ThemeColor cardFill{0xFF222438, 0xFFFFFFFF};
inline constexpr ThemeColor cardDivider{0x0DFFFFFF, 0x0A000000};
inline constexpr ThemeColor standIn{0xFF4A4D66, 0xFFD9DCE3};
inline constexpr ThemeColor ringShadow{0x1A000000};
inline constexpr ThemeColor edgeBright{0xB3FFFFFF};
inline constexpr ThemeColor edgeClear{0x00FFFFFF};
inline constexpr ThemeColor edgeGlint{0x1AFFFFFF};
inline constexpr ThemeColor edgeEnd{0x80FFFFFF};
} // namespace userProfilePage

namespace vipCenterPage {
/// The centre is dark in both themes.
inline constexpr ThemeColor background{0xFF171822};
inline constexpr ThemeColor onDark{0xFFFFFFFF};
inline constexpr ThemeColor faint{0xB3FFFFFF};
inline constexpr ThemeColor gold{0xFFFFD18C};
inline constexpr ThemeColor paleGold{0xFFFFECCC};
inline constexpr ThemeColor barTrack{0x3DFFFFFF};
inline constexpr ThemeColor panel{0xFF212331};
inline constexpr ThemeColor tile{0xFF252737};
inline constexpr ThemeColor tileStrip{0xFF30323F};
inline constexpr ThemeColor chosenStrip{0xFFFFE5BD};
inline constexpr ThemeColor chosenInk{0xFF5A3815};
inline constexpr ThemeColor greyPrice{0xFF9A9DB0};
inline constexpr ThemeColor untick{0xFF6E7186};
inline constexpr ThemeColor bottomBar{0xFF1E202C};
inline constexpr ThemeColor buttonInk{0xFF3B250C};
} // namespace vipCenterPage

} // namespace ondrel::palette
