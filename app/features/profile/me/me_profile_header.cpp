/*
 * Builds and paints the account card at the head of the Me tab. setProfile turns a profile into
 * facts with meHeaderOf and keeps them in m_facts; the child widgets are filled from these, and
 * the level dialog and the ID copy read the same facts later. The constructor creates the
 * children, resizeEvent places the text column and the edit button once the width is known, and
 * paintEvent draws the card beneath them. The card's top edge lies overhang pixels below the
 * widget's own, which leaves room for the avatar to stand out.
 */
#include "features/profile/me/me_profile_header.h"

#include "core/people/profile.h"
#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/level_dialog.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>

namespace ondrel {

using namespace palette::meProfileHeader;

namespace {

// The frame fills the 96 pixel box and the avatar is centred in it, which leaves (96 - 76) / 2 =
// 10 pixels for the frame on each side.
constexpr int avatarBox = 96;
constexpr int avatarSide = 76;
// The avatar box starts at x = 8 and is 96 wide, so the text begins exactly where it ends: 8 + 96
// = 104.
constexpr int textLeft = 104;
constexpr int cardHeight = 118;
constexpr double cardRadius = 18;
constexpr int nameLimit = 64;
constexpr int editWidth = 64;

void paintLoadingAvatar(QPainter& painter, const QRect& area)
{
    fillRounded(painter, area, area.width(), standIn.get());
}

void paintMissingAvatar(QPainter& painter, const QRect& area)
{
    fillRounded(painter, area, area.width(), standIn.get());
    paintIcon(painter, area, "account_circle", colors::white);
}

} // namespace

MeProfileHeader::MeProfileHeader(Action onOpen, Action onEdit)
    : Pressable("我的资料", std::move(onOpen), cardRadius),
      m_avatar(new OndrelCachedImage({}, {.width = avatarSide,
                                          .height = avatarSide,
                                          .borderRadius = avatarSide / 2.0,
                                          .placeholder = paintLoadingAvatar,
                                          .errorWidget = paintMissingAvatar})),
      m_frame(new AvatarFrameLottieWidget({}, {.fit = ImageFit::Contain})),
      m_name(new VipNameText({.showBadges = false}, styles::title)),
      m_mark(new AssetImage("assets/images/default/lianghao.png", {44, 22})),
      m_badges(Row{}.toWidget()),
      m_level(new Text({}, styles::caption.in(colors::white).bold())),
      m_levelBadge(new UserLevelBadge(1)),
      m_id(new Text({}, styles::secondary))
{
    // 26 + 118 = 144 pixels: the widget is taller than the painted card by the part of the avatar
    // above it.
    setFixedHeight(overhang + cardHeight);
    m_avatarBox = new QWidget(this);
    // A press on the avatar is passed on to the card's own click(), so both lead to the same
    // place.
    auto* avatarTap = new Pressable("头像", [this] { click(); }, Row{m_avatar}, avatarSide / 2.0);
    avatarTap->setParent(m_avatarBox);
    avatarTap->setGeometry((avatarBox - avatarSide) / 2, (avatarBox - avatarSide) / 2, avatarSide, avatarSide);
    m_frame->setParent(m_avatarBox);
    m_frame->setGeometry(0, 0, avatarBox, avatarBox);
    // The frame lies above the avatar and covers the whole box, so without this it would take the
    // clicks meant for the avatar.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatarBox->setGeometry(8, 0, avatarBox, avatarBox);

    auto* pill = new Surface({levelPill, 8}, Row{Padding{6, 1}, m_level});
    auto* level = new Pressable("等级", [this] { showLevel(); }, Row{Spacing{6}, pill, m_levelBadge, Stretch{}}, 6);
    auto* id = new Pressable(
        "复制ID", [this] { copyId(); }, Row{Spacing{4}, m_id, new Icon("content_copy", 13, colors::hint)}, 4);
    // The gap keeps the ID row clear of the edit button: the column ends 12 pixels from the right
    // edge, and 12 + 66 = 78 is where the button begins (64 wide, 14 from the edge).
    QWidget* text = Column{Spacing{6}, Row{Spacing{4}, m_name, m_mark, m_badges, Stretch{}}, Row{level, Stretch{}},
                           Row{id, Stretch{}, Gap{editWidth + 2}}}
                        .toWidget();
    text->setParent(this);
    // No member holds the column; resizeEvent finds it by this name, so the two must match.
    text->setObjectName("text");
    m_edit =
        new Pressable("编辑", onEdit, Row{new AssetImage("assets/images/me/bianji_button.png", {editWidth, 28})}, 14);
    m_edit->setParent(this);
    m_edit->setFixedSize(editWidth, 28);
    m_mark->hide();
}

void MeProfileHeader::setProfile(const OwnProfile& profile)
{
    m_facts = meHeaderOf(profile);
    m_avatar->setSource(m_facts.avatarUrl);
    m_name->setSpec({.name = m_facts.name.left(nameLimit),
                     .vipLevel = m_facts.vipLevel,
                     .isLiang = m_facts.isLiang,
                     .showBadges = false});
    m_mark->setVisible(m_facts.isLiang);
    // The badge is rebuilt only when it changes, so repeated profiles keep the same widget.
    // m_badge starts empty, which means a first profile without a badge leaves the row untouched.
    if (const QString badge = vipBadgeOf(m_facts.vipLevel); badge != m_badge) {
        m_badge = badge;
        for (QWidget* old : m_badges->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            discard(old);
        if (!badge.isEmpty())
            m_badges->layout()->addWidget(new UserBadge(badge, 52, true));
    }
    m_level->setText("LV." + QString::number(m_facts.level));
    m_levelBadge->setLevel(m_facts.level);
    m_id->setText("ID:" + m_facts.idText);
    showFrame();
}

// The profile's own frame wins, and the helper's is used only when the profile has none. If the
// profile says "a" and the helper "b", the card shows "a" at once and the helper is set to "a"
// later. Without a user id the helper is not asked.
void MeProfileHeader::showFrame()
{
    QString frame = m_facts.frame;
    const QString& user = m_facts.userId;
    if (frame.isEmpty() && !user.isEmpty())
        frame = UserAvatarFrameHelper::getAccessory(user);
    else if (!user.isEmpty() && UserAvatarFrameHelper::getAccessory(user) != frame)
        // Other avatars of the user follow the profile's frame; not from inside a change that is being told.
        QTimer::singleShot(0, this, [user, frame] { UserAvatarFrameHelper::setAccessory(user, frame); });
    m_frame->setSource(frame);
}

void MeProfileHeader::showLevel()
{
    LevelDialog::show(this, m_facts);
}

void MeProfileHeader::copyId()
{
    // Copies the bare number, without the "ID:" that the label puts before it.
    QGuiApplication::clipboard()->setText(m_facts.idText);
    ToastUtil::show("ID已复制");
}

void MeProfileHeader::resizeEvent(QResizeEvent*)
{
    auto* text = findChild<QWidget*>("text", Qt::FindDirectChildrenOnly);
    // With a height of 144 the column spans y = 40 to 130, and the button below spans 102 to 130,
    // so both end 14 pixels above the card's bottom.
    text->setGeometry(textLeft, overhang + 14, width() - textLeft - 12, cardHeight - 28);
    m_edit->move(width() - editWidth - 14, height() - 28 - 14);
    m_avatarBox->raise();
    m_edit->raise();
}

void MeProfileHeader::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF card(0, overhang, width(), cardHeight);
    QPainterPath shape;
    shape.addRoundedRect(card, cardRadius, cardRadius);
    painter.fillPath(shape, cardFill.get());
    {
        // The clip must end with the picture: the ring painted later starts at y = 8, above the
        // card's top at 26, and would be cut off there.
        const PainterSaver saver(painter);
        painter.setClipPath(shape);
        paintAsset(painter, card, "assets/images/me/card_bg.png", Qt::KeepAspectRatioByExpanding);
    }
    paintShade(painter, card);
    // The ring that lifts the avatar off the picture behind the card.
    const QRectF ring = QRectF(8, 0, avatarBox, avatarBox).adjusted(8, 8, -8, -8);
    // The ring is 96 - 16 = 80 pixels wide, so a rim of 2 pixels shows around the avatar of 76.
    fillRounded(painter, ring, avatarBox, cardFill.get());
    paintFocusRing(painter, card);
}

} // namespace ondrel
