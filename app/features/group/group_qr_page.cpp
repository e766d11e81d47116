/*
 * Shows a group's QR code on a card and, where inviting is allowed, offers to save the card as a
 * picture or share it. The constructor shows a spinner and starts load(), which fetches the group
 * and then calls showCard() whether or not that worked. The card on screen and the saved picture
 * are built separately from the same m_group and m_groupId, so a change to the look of one has to
 * be made in the other too.
 */
#include "features/group/group_qr_page.h"

#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "features/group/group_card_rules.h"
#include "features/group/group_card_share.h"
#include "services/api/group_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/card_picture_saver.h"
#include "shared/widgets/images/qr_card.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>

namespace ondrel {

namespace {

constexpr int codeSize = 230;
constexpr char hint[] = "打开OndrelAPP，扫码加入群里";

QWidget* liangMark()
{
    return sized(new Surface({colors::danger, 4}, Row{Centered{new Text("靓", {11, colors::white, QFont::Bold})}}), 18,
                 18);
}

QWidget* nameRow(const GroupFace& face)
{
    return Row{Spacing{6}, new Text(face.name, styles::title), face.isLiang ? liangMark() : nullptr}.toWidget();
}

/// The code, covered when the group lets nobody but its leaders invite.
QWidget* codeOf(const QString& groupId, bool covered)
{
    // The code is drawn in both cases. The cover is its child, so it moves and is destroyed with
    // it, and being 95% white it hides the code beneath. It takes its geometry from the code's
    // rectangle once, here, and does not follow a later resize.
    auto* code = new QrBox(groupQrLink(groupId), codeSize);
    if (!covered)
        return code;
    const TextStyle onWhite{13, colors::black.faded(0.75), QFont::Medium};
    auto* cover = new Surface({colors::white.faded(0.95), 0},
                              Column{Stretch{}, Centered{new Icon("warning_amber", 40, colors::warning)}, Gap{8},
                                     Centered{new Text("该群不允许成员邀请加群", onWhite)}, Stretch{}});
    cover->setParent(code);
    cover->setGeometry(code->rect());
    return code;
}

} // namespace

// The saver gets a callback and not a finished picture, so the picture is built from whatever
// m_group holds when it is asked for. With an empty group id there is nothing to fetch, and the
// card is shown straight away.
GroupQrPage::GroupQrPage(const QString& groupId, bool isAllowInvite)
    : AppScaffold({.showTopBackground = true}),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_isAllowInvite(isAllowInvite),
      m_saver(new CardSaver(this, {"ondrel_group_qrcode_", "二维码已保存至相册"}, [this] { return pictureOfCard(); }))
{
    setAppBar(new CustomAppBar("群二维码"));
    if (m_groupId.isEmpty()) {
        showCard();
        return;
    }
    setBody(Column{Padding{0, 32}, Centered{new Spinner}, Stretch{}});
    load();
}

Task<> GroupQrPage::load()
{
    try {
        m_group = co_await GroupApiService::getGroupInfo(m_groupId);
    } catch (const std::exception& error) {
        // A failure is only logged: m_group stays empty, and the card is then built from the group
        // id alone.
        qDebug().noquote() << "====== [_loadGroupDetails ERROR]" << error.what() << "======";
    }
    showCard();
}

// Replaces the page's body, the spinner included, with the finished card.
void GroupQrPage::showCard()
{
    const GroupFace face = GroupFace::ofQrCard(m_group, m_groupId);
    // The number is copied into the callback, because face ends with this function while the
    // button lives on.
    auto* copy = new Pressable("复制群号", [number = face.number] {
        QGuiApplication::clipboard()->setText(number);
        ToastUtil::show("群号已复制");
    });
    Row{Padding{8, 4}, Spacing{4}, new Text("ID:  " + face.number, styles::secondary),
        new Icon("content_copy", 14, colors::secondaryText)}
        .attachTo(copy);

    // Stays null when inviting is not allowed, so that card has neither the hint nor the buttons,
    // and its code is covered.
    QWidget* actions = nullptr;
    if (m_isAllowInvite) {
        auto* share = new QrCardAction("assets/icons/chat/share.png", "share", "分享",
                                       [this] { shareGroupCard(this, m_groupId, m_group, false); });
        actions = Column{Spacing{14}, new Text(hint, styles::caption, centered),
                         Row{Stretch{}, m_saver->newButton(), Gap{40}, share, Stretch{}}}
                      .toWidget();
    }
    auto* badge = new OndrelAvatar({face.avatar, {}, face.name, true, 12}, 72);
    auto* card = new QrCardFrame(badge, Column{Padding{20, 14, 20, 28}, Spacing{10}, Centered{nameRow(face)},
                                               Centered{copy}, Gap{6}, Centered{codeOf(m_groupId, !m_isAllowInvite)},
                                               Gap{6}, actions, Stretch{}});
    setBody(Column{Padding{16, 12, 16, 0}, Expanded{new ScrollView(card)}});
}

// Builds a new card on each call and leaves the one on screen alone. The code is never covered
// here, which fits because the save button exists only where inviting is allowed.
QWidget* GroupQrPage::pictureOfCard() const
{
    const GroupFace face = GroupFace::ofQrCard(m_group, m_groupId);
    auto* badge = new OndrelAvatar({face.avatar, {}, face.name, true, 12}, 72);
    auto* card = new QrCardFrame(badge, Column{Padding{20, 14, 20, 28}, Spacing{10}, Centered{nameRow(face)},
                                               Centered{new Text("ID:  " + face.number, styles::secondary)}, Gap{6},
                                               Centered{codeOf(m_groupId, false)}, Gap{6},
                                               new Text(hint, styles::caption, centered), Stretch{}});
    return new QrCardPicture(window()->size(), card);
}

} // namespace ondrel
