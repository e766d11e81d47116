#include "features/profile/pages/user_profile_page.h"

#include "core/common/path.h"
#include "features/profile/pages/user_profile_loader.h"
#include "services/account/account_providers.h"
#include "services/contacts/contacts_provider.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/people_directory.h"
#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/menu.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/call_entry.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/level_dialog.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>

namespace ondrel {

using namespace palette::userProfilePage;

namespace {

/// Where the card and the avatar stand; a short window, such as the desktop's pop-over, lifts both.
struct Geometry {
    int cardTop;
    int avatarTop;
    int pictureHeight;
    /// Above the name, in the card.
    int contentTop;
    int barPadding;

    static Geometry of(int height)
    {
        return height < 560 ? Geometry{118, 66, 190, 46, 14} : Geometry{200, 148, 270, 60, 20};
    }
};

constexpr int avatarBox = 104;
constexpr int avatarSide = 80;
constexpr int cardRadius = 24;
constexpr int thumbSide = 68;
constexpr int shownThumbs = 4;
/// Enough of a signature for one line; a longer one is never laid out whole.
constexpr int signatureLimit = 200;
constexpr int nameLimit = 64;
constexpr char cardPicture[] = "assets/images/default/top_bg_color.png";

void paintPerson(QPainter& painter, const QRect& area)
{
    fillRounded(painter, area, 18, standIn.get());
    paintIcon(painter, QRectF(area).adjusted(10, 10, -10, -10), "person", colors::white);
}

void paintBrokenThumb(QPainter& painter, const QRect& area)
{
    fillRounded(painter, area, 8, colors::primary.faded(0.08).get());
    paintIcon(painter, centeredIn(area, {24, 24}), "image", colors::primary.faded(0.5));
}

} // namespace

/// The page's body: the children stand where `place` puts them for its size.
class ProfileCanvas : public QWidget {
public:
    std::function<void(const Geometry&)> place;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (place)
            place(Geometry::of(height()));
    }
};

namespace {

/// Over the background picture: the card with its picture and light edge, and the ring around the avatar.
class CardBack : public QWidget {
public:
    CardBack() { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const Geometry at = Geometry::of(height());
        const QRectF card(0, at.cardTop, width(), height() - at.cardTop);
        QPainterPath shape;
        shape.addRoundedRect(card.adjusted(0, 0, 0, cardRadius), cardRadius, cardRadius);
        painter.fillPath(shape, cardFill.get());
        {
            const PainterSaver saver(painter);
            painter.setClipPath(shape);
            painter.setOpacity(Theme::isDark() ? 0.82 : 0.92);
            paintAsset(painter, QRectF(0, at.cardTop, width(), 160), cardPicture, Qt::KeepAspectRatioByExpanding);
            painter.setOpacity(1);
            QLinearGradient melt(0, at.cardTop + 100, 0, at.cardTop + 160);
            melt.setColorAt(0, cardFill.faded(0).get());
            melt.setColorAt(1, cardFill.get());
            painter.fillRect(QRectF(0, at.cardTop + 100, width(), 61), melt);
        }
        paintLightEdge(painter, at.cardTop);
        paintRing(painter, at);
    }

private:
    void paintLightEdge(QPainter& painter, int top)
    {
        const double w = width();
        QPainterPath edge;
        edge.moveTo(0, top + 24);
        edge.quadTo(0, top, 24, top);
        edge.lineTo(w - 24, top);
        edge.quadTo(w, top, w, top + 24);
        QLinearGradient shine(0, top, w, top + 24);
        shine.setStops({{0.0, edgeBright.get()},
                        {0.35, edgeClear.get()},
                        {0.5, edgeGlint.get()},
                        {0.65, edgeClear.get()},
                        {1.0, edgeEnd.get()}});
        painter.setPen(QPen(QBrush(shine), 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
    }

    void paintRing(QPainter& painter, const Geometry& at)
    {
        const QRectF ring(width() / 2.0 - avatarSide / 2.0, at.avatarTop + (avatarBox - avatarSide) / 2.0, avatarSide,
                          avatarSide);
        paintShadow(painter, ring.translated(0, 4), 20, 8, ringShadow.get());
        if (Theme::isDark()) {
            QLinearGradient fade(ring.topLeft(), ring.bottomLeft());
            fade.setColorAt(0, colors::white.get());
            fade.setColorAt(1, colors::white.faded(0).get());
            fillRounded(painter, ring, 20, QBrush(fade));
        } else {
            fillRounded(painter, ring, 20, cardFill.get());
        }
    }
};

} // namespace

UserProfilePage::UserProfilePage(const QString& userId, bool isSelf, int source)
    : AppScaffold({.constrainOnDesktop = false}), m_loader(new UserProfileLoader(userId, isSelf)), m_source(source)
{
    m_loader->setParent(this);
    m_canvas = new ProfileCanvas;
    m_background = new OndrelCachedImage({}, {.fit = ImageFit::Cover,
                                              .placeholder = [](QPainter&, const QRect&) {},
                                              .errorWidget = [](QPainter&, const QRect&) {}});
    m_background->setParent(m_canvas);
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* back = new CardBack;
    back->setParent(m_canvas);

    QWidget* card = buildCard();
    auto* scroll = new ScrollView(card);
    scroll->setParent(m_canvas);

    m_avatar = new OndrelCachedImage({}, {.width = avatarSide - 4,
                                          .height = avatarSide - 4,
                                          .borderRadius = 18,
                                          .placeholder = paintPerson,
                                          .errorWidget = paintPerson});
    auto* avatarTap = new Pressable("头像", [this] { openAvatar(); }, Row{m_avatar}, 18);
    avatarTap->setParent(m_canvas);
    m_frame = new AvatarFrameLottieWidget({}, {.fit = ImageFit::Contain});
    m_frame->setParent(m_canvas);

    m_back = new IconButton("arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 18);
    // Without it the title keeps the middle.
    QSizePolicy keepsRoom = m_back->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(keepsRoom);
    m_title = new Text("个人主页", styles::title, centered);
    m_topAction = new IconButton(
        m_loader->isSelf() ? "edit" : "more_horiz", m_loader->isSelf() ? "编辑资料" : "更多",
        [this] { openTopAction(); }, 20);
    QWidget* header =
        Row{Padding{16, 6, 16, 0}, sized(m_back, 32, 32), Expanded{m_title}, sized(m_topAction, 32, 32)}.toWidget();
    header->setParent(m_canvas);

    m_bottomBar = buildBottomBar();
    m_bottomBar->setParent(m_canvas);

    m_canvas->place = [=, this](const Geometry& at) {
        const int w = m_canvas->width(), h = m_canvas->height();
        m_background->setGeometry(0, 0, w, at.pictureHeight);
        back->setGeometry(0, 0, w, h);
        // Four pictures side by side, in a narrow pop-over too.
        const int side = std::min(thumbSide, (w - 40 - (shownThumbs - 1) * 8) / shownThumbs);
        for (QWidget* thumb : m_thumbnails->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            thumb->setFixedSize(side, side);
        header->setGeometry(0, 0, w, 6 + 32);
        card->layout()->setContentsMargins(20, at.contentTop, 20, 48);
        m_bottomBar->layout()->setContentsMargins(20, at.barPadding, 20, at.barPadding);
        const int barHeight = m_bottomBar->isVisible() ? m_bottomBar->sizeHint().height() : 0;
        m_bottomBar->setGeometry(0, h - barHeight, w, barHeight);
        scroll->setGeometry(0, at.cardTop, w, std::max(0, h - at.cardTop - barHeight));
        const QRect box(w / 2 - avatarBox / 2, at.avatarTop, avatarBox, avatarBox);
        avatarTap->setGeometry(box.adjusted(14, 14, -14, -14));
        m_frame->setGeometry(box);
        header->raise();
        avatarTap->raise();
        m_frame->raise();
    };
    setBody(m_canvas);

    friendsStreamProvider().watch(this, [this](const AsyncValue<QList<FriendEntity>>& friends) {
        m_friendRow.reset();
        if (!m_loader->isSelf())
            for (const FriendEntity& row : friends.get())
                if (row.friendId == m_loader->id())
                    m_friendRow = row;
        // The friend list came after the load had looked for him: he is a friend after all. Before that look the
        // load finds him itself.
        if (m_friendRow && m_loader->foundNoFriendRow() && !m_reloadedAsFriend) {
            m_reloadedAsFriend = true;
            m_loader->load();
        }
        refresh();
    });
    if (m_loader->isSelf()) {
        rawUserProfileProvider().listen(this, [this] { refresh(); });
        currentUserProvider().listen(this, [this] { refresh(); });
    }
    UserAvatarFrameHelper::addListener(this, [this] { refresh(); });
    Theme::revision().listen(this, [this] { refresh(); });
    m_loader->changed.listen(this, [this] { refresh(); });
    refresh();
    m_loader->load();
}

QWidget* UserProfilePage::buildCard()
{
    m_name = new VipNameText({.badgeSize = 20}, styles::title);
    m_levelText = new Text({}, styles::caption);
    m_levelBadge = new UserLevelBadge(1);
    auto* level = new Pressable("等级", [this] { showLevel(); }, Row{Spacing{6}, m_levelText, m_levelBadge}, 6);
    m_idText = new Text({}, styles::caption);
    auto* id = new Pressable(
        "复制ID", [this] { copyId(); },
        Row{Padding{2, 1}, Spacing{5}, m_idText, new Icon("content_copy", 12, colors::hint)}, 4);
    m_signature = new Text({}, styles::body.in(colors::secondaryText), {.maxLines = 2, .align = Qt::AlignRight});
    QWidget* signatureRow =
        Row{Padding{0, 16}, Spacing{16}, new Text("个性签名", styles::label.bold()), Expanded{m_signature}}.toWidget();

    m_momentsTitle = new Text({}, styles::label.bold());
    m_thumbnails = Row{Spacing{8}}.toWidget();
    m_momentsStrip = new Pressable(
        "查看翎圈", [this] { openMoments(); },
        Column{Spacing{12}, Row{m_momentsTitle, Stretch{}, new Icon("chevron_right", 18, colors::hint)},
               Row{m_thumbnails, Stretch{}}},
        8);
    return Column{Padding{20, 60, 20, 48},
                  Centered{m_name},
                  Gap{6},
                  Centered{level},
                  Gap{4},
                  Centered{id},
                  Gap{28},
                  signatureRow,
                  divider(Qt::Horizontal, 0, cardDivider),
                  Gap{24},
                  m_momentsStrip,
                  Stretch{}}
        .toWidget();
}

QWidget* UserProfilePage::buildBottomBar()
{
    const ButtonStyle style{.height = 46, .textSize = 15, .radius = 23};
    m_pairButtons = Row{
        Spacing{16},
        Expanded{new Button(
            "音视频通话", [this] { call(); }, style)},
        Expanded{new Button(
            "发消息", [this] { sendMessage(false); },
            style)}}.toWidget();
    m_singleButton = new Button("加为好友", [this] { addFriend(); }, style);
    return new Surface({cardFill}, Column{Padding{20}, m_pairButtons, m_singleButton});
}

ProfileFace UserProfilePage::face() const
{
    return faceOf({.person = m_loader->person(),
                   .profile = m_loader->profile(),
                   .friendRow = m_friendRow,
                   .isSelf = m_loader->isSelf(),
                   .isFriend = m_loader->isFriend(),
                   .userId = m_loader->id(),
                   .ownId = currentUserId()});
}

QString UserProfilePage::resolvedFrame(const ProfileFace& face)
{
    if (!face.frame.isEmpty() || face.frameOwner.isEmpty())
        return face.frame;
    const QString cached = UserAvatarFrameHelper::getAccessory(face.frameOwner);
    if (cached.isEmpty())
        UserAvatarFrameHelper::fetchAndCacheAccessory(face.frameOwner);
    return cached;
}

void UserProfilePage::refresh()
{
    ProfileFace face = this->face();
    BeautifulMarkResolver::remember(face.sid, face.mark);
    if (face.mark.isEmpty())
        face.mark = BeautifulMarkResolver::peek(face.sid);
    if (face.mark.isEmpty() && !face.sid.isEmpty() && !m_markLookupStarted) {
        m_markLookupStarted = true;
        lookUpMark(face.sid);
    }

    m_background->setSource(face.background);
    m_background->setVisible(!face.background.isEmpty());
    const ThemeColor ink = face.background.isEmpty() ? colors::text : colors::white;
    m_title->setTextStyle(styles::title.in(ink));
    m_back->setIcon("arrow_back_ios_new", ink);
    m_topAction->setIcon(m_loader->isSelf() ? "edit" : "more_horiz", ink);

    m_avatar->setSource(face.avatar);
    m_frame->setSource(resolvedFrame(face));
    m_name->setSpec({.name = face.name.left(nameLimit),
                     .vipLevel = face.vipLevel,
                     .isLiang = face.isLiang,
                     .isOfficial = face.isOfficial,
                     .badgeSize = 20});
    m_levelText->setText("等级:" + QString::number(face.userLevel));
    m_levelBadge->setLevel(face.userLevel);
    m_idText->setText("ID:  " + (face.mark.isEmpty() ? QStringLiteral("--") : face.mark));
    const QString signature = face.signature.left(signatureLimit).simplified();
    m_signature->setText(signature.isEmpty() ? QStringLiteral("TA还没有个性签名") : signature);
    showMoments(face);
    showActions(face);
}

void UserProfilePage::showMoments(const ProfileFace& face)
{
    const QStringList pictures = m_loader->momentImages().mid(0, shownThumbs);
    m_momentsStrip->setVisible(face.showsMoments && m_loader->momentsLoaded() && !pictures.isEmpty());
    m_momentsTitle->setText(m_loader->isSelf() ? "我的翎圈" : "翎友动态");
    if (pictures == m_shownMoments)
        return;
    m_shownMoments = pictures;
    for (QWidget* old : m_thumbnails->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        dispose(old);
    for (const QString& url : pictures) {
        auto* thumb = new OndrelCachedImage(
            url, {.width = thumbSide, .height = thumbSide, .borderRadius = 8, .errorWidget = paintBrokenThumb});
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumb->setAccessibleName("翎圈图片");
        m_thumbnails->layout()->addWidget(thumb);
    }
}

void UserProfilePage::showActions(const ProfileFace& face)
{
    const bool other = !m_loader->isSelf();
    const bool single = face.sid == u"1" || !m_loader->isFriend();
    m_bottomBar->setVisible(other);
    m_pairButtons->setVisible(other && !single);
    m_singleButton->setVisible(other && single);
    if (auto* button = dynamic_cast<Button*>(m_singleButton))
        button->setLabel(face.sid == u"1" ? "发消息" : "加为好友");
    if (m_canvas->place)
        m_canvas->place(Geometry::of(m_canvas->height()));
}

bool UserProfilePage::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        m_back->setVisible(Navigator::canClose(this));
    return AppScaffold::event(event);
}

Task<> UserProfilePage::lookUpMark(QString sid)
{
    const QString mark = co_await BeautifulMarkResolver::lookup(currentUserId(), sid);
    if (!mark.isEmpty())
        refresh();
}

void UserProfilePage::copyId()
{
    QString mark = face().mark;
    if (mark.isEmpty())
        mark = BeautifulMarkResolver::peek(face().sid);
    if (mark.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(mark);
    ToastUtil::show("ID已复制");
}

void UserProfilePage::showLevel()
{
    if (!m_loader->isSelf())
        return;
    const ProfileFace face = this->face();
    LevelDialog::show(this, {.avatarUrl = face.avatar,
                             .name = face.name,
                             .idText = firstFilled({face.mark, BeautifulMarkResolver::peek(face.sid), face.sid}),
                             .isLiang = face.isLiang,
                             .vipLevel = face.vipLevel,
                             .level = face.userLevel});
}

void UserProfilePage::openAvatar()
{
    if (const QString avatar = face().avatar; !avatar.isEmpty())
        ResponsiveUtil::push(this, Path("/photo_viewer").with("url", avatar));
}

void UserProfilePage::openMoments()
{
    const bool isSelf = m_loader->isSelf();
    const Path route = Path("/orbiel").with("isSelf", isSelf).with("userId", isSelf ? currentUserId() : m_loader->id());
    if (ResponsiveUtil::isDesktop())
        showModal(nullptr, getPageForRoute(route), {.size = {580, 680}, .radius = 16, .background = colors::dialog});
    else
        ResponsiveUtil::push(this, route);
}

void UserProfilePage::sendMessage(bool toServiceAccount)
{
    const ProfileFace face = this->face();
    const QString peer = toServiceAccount ? QStringLiteral("1") : face.sid;
    const QString sessionId = privateSessionId(currentUserId(), peer);
    if (sessionId.isEmpty()) {
        if (!toServiceAccount)
            ToastUtil::show("进入会话失败：用户信息不完整");
        return;
    }
    // The chat's header shows the user at once.
    Profile person = m_loader->person();
    person.userId = peer;
    person.avatar = face.avatar;
    person.online = face.online;
    person.busy = face.busy;
    people().learn(person);
    if (ResponsiveUtil::isDesktop())
        openChatFrom(this, sessionId);
    else
        replacePage(this, Path("/chat").with("id", sessionId));
}

void UserProfilePage::call()
{
    if (refusesSecondCall())
        return;
    const QString peer = face().sid;
    const QString sessionId = privateSessionId(currentUserId(), peer);
    if (sessionId.isEmpty()) {
        ToastUtil::show("发起音视频通话失败：用户信息不完整");
        return;
    }
    showActionSheet(this, {{.label = "语音通话",
                            .icon = "call",
                            .onTap = [=] { startPrivateCall("voice", sessionId, peer); },
                            .tint = colors::success},
                           {.label = "视频通话",
                            .icon = "videocam",
                            .onTap = [=] { startPrivateCall("video", sessionId, peer); },
                            .tint = colors::primary}});
}

void UserProfilePage::addFriend()
{
    const QString sid = face().sid;
    if (sid == u"1")
        return sendMessage(true);
    if (sid.isEmpty()) {
        ToastUtil::show("无法获取用户信息");
        return;
    }
    ResponsiveUtil::push(this, Path("/add_friend").with("userId", sid).with("source", m_source));
}

Task<> UserProfilePage::openTopAction()
{
    if (m_loader->isSelf())
        co_await ResponsiveUtil::push(this, "/edit_profile");
    else
        co_await ResponsiveUtil::push(this, Path("/user_settings").with("friendId", m_loader->id()));
    co_await m_loader->load();
}

} // namespace ondrel
