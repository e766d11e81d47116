/*
 * Shows a feed of moments, the main one, the user's own or another user's, as painted rows under a
 * bar that fades in while scrolling. m_feed holds the moments and the loading state; its signals
 * lead to showRows(), which turns them into keyed rows with revisions, and the list calls
 * drawRow() to lay out a row by its key. Taps on a tile come back through the callbacks set in
 * tileOf(), change the feed or the page's own state, and end in a new revision for the moment's
 * row. Whatever a row shows beyond its key must therefore count up a revision or drop the layouts,
 * or the old drawing stays.
 */
#include "features/discover/pages/orbiel_page.h"

#include "core/common/path.h"
#include "core/people/profile.h"
#include "features/discover/models/orbiel_header.h"
#include "features/discover/pages/publish_post_page.h"
#include "features/discover/widgets/drawing_list.h"
#include "features/discover/widgets/moment_comment_box.h"
#include "features/discover/widgets/moment_openers.h"
#include "features/discover/widgets/moment_tile.h"
#include "features/discover/widgets/video_previews.h"
#include "services/account/account_providers.h"
#include "services/api/moments_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/images/image_url.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/moments/moment_publisher.h"
#include "services/moments/orbiel_badge.h"
#include "services/moments/orbiel_cache.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/layout.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/images/shimmer_widget.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/name_layout.h"
#include "shared/widgets/toast_util.h"

#include <QScrollBar>

namespace ondrel {

namespace {

using namespace palette::orbielPage;

constexpr int headerHeight = 280;
constexpr int barHeight = 56;
constexpr int skeletonCards = 4;
constexpr int desktopWidth = 640;
constexpr auto panelGlide = 200ms;
constexpr char cameraIcon[] = "assets/images/discover/camera.svg";
constexpr char bellIcon[] = "assets/images/discover/bell.svg";

} // namespace

/// The bar over the header: back, the title and the page's one action, coloured as far as the header has faded.
class OrbielTopBar : public QWidget, public PaintedParts {
public:
    QList<PaintedPart> paintedParts() const override { return {{m_title, titleArea()}}; }

    OrbielTopBar(QWidget* parent, std::function<void()> back, QString actionIcon, QString actionName,
                 std::function<void()> action)
        : QWidget(parent), m_back(new IconButton("arrow_back_ios_new", "返回", back, 18, onHeader))
    {
        setFixedHeight(barHeight);
        // An empty icon means a bar without an action; m_action then stays null and each use of it
        // is guarded.
        if (!actionIcon.isEmpty())
            m_action = new IconButton(actionIcon, actionName, action, 22, onHeader);
        // The ink follows the theme as well as the fade.
        Theme::revision().listen(this, [this] { applyLook(); });
        // Without an action an empty space keeps the title centred.
        Row{Padding{8, 0}, m_back, Stretch{}, m_action ? LayoutItem(m_action) : LayoutItem(Gap{36})}.attachTo(this);
    }

    /// Repaints only what has changed.
    void setLook(double opacity, const QString& title, bool dot)
    {
        // The opacity can be compared exactly, since the page passes the same stored value again
        // until onScroll() takes a new one.
        if (opacity == m_opacity && title == m_title && dot == m_dot)
            return;
        m_opacity = opacity;
        m_title = title;
        m_dot = dot;
        applyLook();
    }

    // applyLook() gives this icon to the button each time, and the constructor does not keep its
    // own argument, so the page sets it before the first setLook(). It does not repaint by itself.
    void setActionIcon(const QString& icon) { m_actionIcon = icon; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        painter.fillRect(rect(), bar.faded(m_opacity).get());
        const QRect back = m_back->geometry();
        // The dark disc behind the back arrow fades against the bar: its factor is 0.4 over the
        // bare header, 0.2 halfway and 0 once the bar is full. The arrow is a child widget, so it
        // is painted over the disc.
        fillRounded(painter, centeredIn(back, {34, 34}), 17, colors::black.faded((1 - m_opacity) * 0.4).get());
        const TextStyle style{17, m_ink, QFont::Bold};
        paintText(painter, titleArea(), m_title, style, Qt::AlignCenter);
        if (m_dot && m_action) {
            const QRect at = m_action->geometry();
            fillRounded(painter, QRectF(at.right() - 9, at.top() + 9, 8, 8), 4, noticeDot.get());
        }
    }

private:
    void applyLook()
    {
        // In the light theme the icons turn dark once the bar is mostly there.
        const ThemeColor ink = !Theme::isDark() && m_opacity > 0.5 ? colors::text : onHeader;
        // At an opacity of exactly 0.5 the ink is still the light one, and in the dark theme it
        // stays light all the way.
        m_back->setIcon("arrow_back_ios_new", ink);
        if (m_action)
            m_action->setIcon(m_actionIcon, ink);
        m_ink = ink;
        update();
    }

    // The same 64 on both sides keeps the title centred on the bar and clear of the buttons.
    // Painting and paintedParts() share it, so the listed place is the painted one.
    QRect titleArea() const { return rect().adjusted(64, 0, -64, 0); }

    IconButton* m_back;
    IconButton* m_action = nullptr;
    QString m_actionIcon;
    QString m_title;
    ThemeColor m_ink = onHeader;
    double m_opacity = 0;
    bool m_dot = false;
};

// The previews and the panel animation take the list's viewport, so m_list has to come before them
// in the class: members are initialized in the order of their declaration, not of this list.
OrbielPage::OrbielPage(bool isSelf, QString userId)
    : AppScaffold({.backgroundColor = colors::plainPage, .constrainOnDesktop = false}),
      m_feed({isSelf, std::move(userId)}),
      m_list(new DrawingList("翎圈动态", [this](const QString& key, int width) { return drawRow(key, width); })),
      m_body(new QWidget),
      m_commentBox(new MomentCommentBox([this] { submitComment(); })),
      m_previews(new VideoPreviews(m_list->viewport())),
      m_panel(m_list->viewport(), 0, [this] { repaintPanel(); })
{
    // As a child of the page, the previews are deleted with it.
    m_previews->setParent(this);
    const FeedScope& scope = m_feed.scope();
    const auto back = [this] { ResponsiveUtil::pop(this); };
    // The scope decides the bar's action: the main feed publishes, the user's own feed opens the
    // notices, and another user's feed has none.
    if (scope.isMainFeed())
        m_bar = new OrbielTopBar(m_body, back, cameraIcon, "发表", [this] { publish(); });
    else if (scope.isSelf)
        m_bar = new OrbielTopBar(m_body, back, bellIcon, "我的消息", [this] { openNotices(false); });
    else
        m_bar = new OrbielTopBar(m_body, back, {}, {}, {});
    m_bar->setActionIcon(scope.isMainFeed() ? cameraIcon : bellIcon);

    auto* refresher = new AppRefreshIndicator(m_list, m_list);
    refresher->ballPulseHeader([this] { return refresh(); });
    refresher->ballPulseFooter([this] { return loadMore(); });
    m_commentBox->hide();
    Column{refresher, m_commentBox}.attachTo(m_body);
    // The bar was created first and is not part of the column, so without this the list would
    // cover it.
    m_bar->raise();
    setBody(ResponsiveUtil::isDesktop() ? limitedWidth(m_body, desktopWidth).toWidget() : m_body);

    m_list->tappedElsewhere = [this] { dismiss(); };
    // The indicator asks for the next page near the end as the list moves; a redraw never asks, so a failed load does
    // not ask again by itself.
    QObject::connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    m_feed.changed.listen(this, [this] { showRows(); });
    m_feed.postChanged.listen(this, [this](const QString& id) { bump(id); });
    // This only counts up the revisions of the moments that came in and draws nothing; the rows
    // take the new numbers at the next showRows().
    m_feed.arrived.listen(this, [this](const QStringList& ids) {
        for (const QString& id : ids)
            m_revisions[id] = ++m_lastRevision;
    });
    // The tiles badge their authors from the friend list and the own profile, and show frames as they are learnt.
    friendsStreamProvider().listen(this, [this] { m_list->forgetLayouts(); });
    // Names, badges and frames taken from the profile or the friend list are not part of any
    // moment's revision, so the layouts are dropped as a whole instead of counting up each row.
    ownProfileProvider().listen(this, [this] {
        ++m_headerRevision;
        m_list->forgetLayouts();
    });
    orbielUnreadCountProvider().listen(this, [this] { showRows(); });
    // The bell's dot goes once the notices read on their page are cleared, which may be after that page has closed.
    orbielBadgeProvider().noticesCleared.listen(this, [this] { checkUnreadNotice(); });
    // A new moment of the user's own belongs to both of his feeds.
    if (scope.keepsFirstPage())
        MomentPublisher::instance().published.listen(this, [this] { refresh(); });
    UserAvatarFrameHelper::addListener(this, [this] { showLearntFrames(); });

    // What memory holds shows at once, else the skeleton; the store's row and the server follow.
    showRows();
    m_feed.start();
    checkUnreadNotice();
    orbielBadgeProvider().markDiscoverTabVisited();
    orbielBadgeProvider().markOrbielPageVisited();
    showBar();
}

void OrbielPage::clearCache()
{
    OrbielCache::clear();
}

void OrbielPage::resizeEvent(QResizeEvent* event)
{
    AppScaffold::resizeEvent(event);
    placeOverlays();
}

Task<> OrbielPage::loadMore()
{
    // The footer may give up waiting; the feed's load goes on all the same.
    if (m_feed.hasMore() && !m_feed.isLoading())
        co_await m_feed.load(false);
}

Task<> OrbielPage::refresh()
{
    // A refresh while a load runs is dropped, and asks for the notices no more than for the moments.
    if (m_feed.isLoading())
        co_return;
    // The notices are asked again alongside, not before.
    checkUnreadNotice();
    co_await m_feed.load(true);
}

// No layout places the bar, so its width is set by hand, after a resize and whenever the rows are
// shown.
void OrbielPage::placeOverlays()
{
    m_bar->setGeometry(0, 0, m_body->width(), barHeight);
}

// Builds the full list of rows from the feed's present state, so it may be called after any
// change. A row keeps its key while its revision tells that its content is another. The keys are
// what drawRow() takes apart again: "header", "pill", "empty", "m:" with a moment's id and "s:"
// with a skeleton's number.
void OrbielPage::showRows()
{
    QList<DrawnRow> rows{{"header", m_headerRevision}};
    const int unread = orbielUnreadCountProvider().get();
    // The unread count serves as the pill's revision: going from 3 to 4 keeps the key and still
    // asks for a new drawing.
    if (m_feed.scope().keepsFirstPage() && unread > 0)
        rows.append({"pill", unread});
    // A moment that has not been counted up yet has revision 0, the default of value().
    for (const PosterDTO& post : m_feed.posts())
        rows.append({"m:" + post.id, m_revisions.value(post.id)});
    if (m_feed.posts().isEmpty()) {
        // The skeleton, not the empty state, until a load has ended.
        if (m_feed.isLoading() || !m_feed.hasLoaded())
            for (int index = 0; index < skeletonCards; ++index)
                rows.append({"s:" + QString::number(index)});
        else
            rows.append({"empty"});
    }
    // The comment bar's moment has gone: there is nothing left to comment on.
    if (!m_commentPostId.isEmpty() && !m_feed.find(m_commentPostId))
        closeComment();
    m_list->setItems(rows);
    placeOverlays();
    showBar();
}

void OrbielPage::bump(const QString& postId)
{
    // One counter serves all moments. If A gets 5 and B gets 6, the next change of A gives 7, so a
    // moment that leaves the feed and returns does not meet an old number of its own.
    m_revisions[postId] = ++m_lastRevision;
    showRows();
}

void OrbielPage::onScroll()
{
    // The bar is full after 150 pixels. From 0.4, at 60 pixels, a move to 66 gives 0.44 and is
    // ignored, while 68 gives 0.453 and is taken. A move from 146 to 150 is taken too, though it
    // is less than 0.05, because it reaches the end.
    const double opacity = std::clamp(m_list->verticalScrollBar()->value() / 150.0, 0.0, 1.0);
    // Small steps are not worth a repaint; the ends are always reached.
    if (std::abs(opacity - m_headerOpacity) < 0.05 && (opacity == m_headerOpacity || (opacity > 0 && opacity < 1)))
        return;
    m_headerOpacity = opacity;
    showBar();
}

// Gathers all that the bar depends on and hands it over; setLook() returns early if nothing
// differs, so callers need not check first.
void OrbielPage::showBar()
{
    const FeedHeader header = headerOf({.scope = m_feed.scope(),
                                        .me = currentUserId(),
                                        .own = ownProfileProvider().get(),
                                        .user = currentUserProvider().get(),
                                        .target = m_feed.targetUserInfo()});
    // The dot belongs to the own feed's bell, not to the main feed's camera.
    m_bar->setLook(m_headerOpacity, feedTitle(m_feed.scope(), header.name), m_feed.scope().isSelf && m_hasUnreadNotice);
}

// Lays out the row that showRows() named by this key. A new kind of row needs a branch here, since
// whatever matches none of them is drawn as a skeleton card.
Drawing OrbielPage::drawRow(const QString& key, int width)
{
    if (key == u"header")
        return drawHeader(width);
    if (key == u"pill")
        return drawPill(width);
    if (key.startsWith(u"m:")) {
        // The moment is looked up by its id at each layout. If it has left the feed meanwhile, the
        // row gets an empty drawing.
        const PosterDTO* post = m_feed.find(key.mid(2));
        return post ? tileOf(*post).layOut(width, m_list->viewport()) : Drawing();
    }
    Drawing drawing;
    if (key == u"empty") {
        drawing.size = {width, 320};
        drawing.add({(width - 140) / 2, 60, 140, 140}, [](QPainter& painter, const QRect& at) {
            paintAsset(painter, at, "assets/images/default/data_empity.png");
        });
        drawing.line({0, 216}, width, "暂无朋友圈动态", styles::secondary, Qt::AlignHCenter);
        return drawing;
    }
    // A skeleton card, each a little different.
    const int index = key.mid(2).toInt();
    QWidget* host = m_list->viewport();
    // The blocks shimmer as long as they are painted. The painting runs after this method has
    // returned, so the inner function copies the host and the radius and takes no references.
    const auto block = [&](const QRect& area, double radius) {
        drawing.add(area, [host, radius](QPainter& painter, const QRect& at) {
            paintShimmer(painter, at, radius, loopPhase(host, 1500ms, at));
        });
    };
    const int left = 16 + 36 + 12;
    block({16, 16, 36, 36}, 6);
    // The widths vary with the index: the first line is 90, 110, 130 and 100 wide for cards 0 to
    // 3, and the third 160, 190, 220 and 170.
    block({left, 18, 90 + (20 * index) % 50, 14}, 4);
    block({left, 44, width - left - 16, 12}, 4);
    block({left, 64, 160 + (30 * index) % 80, 12}, 4);
    int y = 88;
    // Odd cards show one large picture and even ones three cells of 76 with 6 between them. Their
    // heights follow from y: 206 + 30 = 236 for an odd card, 172 + 30 = 202 for an even one.
    if (index % 2 == 1) {
        block({left, y, 150, 110}, 6);
        y += 118;
    } else {
        for (int cell = 0; cell < 3; ++cell)
            block({left + cell * 82, y, 76, 76}, 6);
        y += 84;
    }
    block({left, y + 4, 60, 10}, 4);
    drawing.size = {width, y + 30};
    return drawing;
}

Drawing OrbielPage::drawHeader(int width)
{
    const QString me = currentUserId();
    std::optional<FriendEntity> friendRow;
    for (const FriendEntity& row : friendsStreamProvider().get().get())
        if (row.friendId == m_feed.scope().userId)
            friendRow = row;
    FeedHeader header = headerOf({.scope = m_feed.scope(),
                                  .me = me,
                                  .own = ownProfileProvider().get(),
                                  .user = currentUserProvider().get(),
                                  .target = m_feed.targetUserInfo(),
                                  .friendRow = friendRow});
    // frameOf() also notes the user as drawn, so a frame learnt later brings the header up to date
    // through showLearntFrames().
    if (header.frame.isEmpty())
        header.frame = frameOf(header.userId);
    QWidget* host = m_list->viewport();
    Drawing drawing;
    drawing.size = {width, headerHeight + 24};
    const QString background = header.background;
    // The gradient is painted first every time, so the area is filled while the picture is still
    // loading. The pattern goes over it in any state but Shown.
    drawing.add({0, 0, width, headerHeight}, [host, background](QPainter& painter, const QRect& at) {
        QLinearGradient fallback(at.topLeft(), at.bottomRight());
        fallback.setStops({{0, headerFallback.get()}, {1, colors::primary.get()}});
        painter.fillRect(at, fallback);
        // Without a picture of the user's own, the theme's colours under a pattern of light.
        if (!background.startsWith(u"http") ||
            paintCachedImage(painter, at, {background, ImageFit::Cover}, host) != ImageState::Shown)
            paintAsset(painter, at, "assets/images/discover/orbiel_cover.svg", Qt::KeepAspectRatioByExpanding,
                       onHeader.get());
        // Dark at the top and bottom and clear in the middle, so that the light icons and the
        // light name stand out against a bright picture.
        QLinearGradient shade(at.topLeft(), at.bottomLeft());
        shade.setStops({{0, colors::black.faded(0.25).get()}, {0.5, Qt::transparent}, {1, headerShade.get()}});
        painter.fillRect(at, shade);
    });
    // The avatar starts 48 above the lower edge of the picture and is 72 high, so it hangs 24
    // below it; the row's size has the same 24 added.
    const QRect avatar(width - 16 - 72, headerHeight - 48, 72, 72);
    const AvatarSpec face{header.avatar, header.frame, header.name, false, 12};
    const auto open = [this, id = header.userId](QPoint) { openMomentProfile(this, id); };
    drawing.add(avatar, [host, face](QPainter& painter, const QRect& at) { paintAvatar(painter, at, face, host); });
    // pieces.back() is the piece just added, so its label and tap have to be set before the next
    // add().
    drawing.pieces.back().label = header.name + "的头像";
    drawing.pieces.back().onTap = open;
    const NameSpec name{
        .name = header.name, .vipLevel = header.vipLevel, .isLiang = header.isLiang, .isOfficial = header.isOfficial};
    // Being static, the style can be used in the painting function below without being captured.
    static constexpr TextStyle nameStyle{18, onHeader, QFont::Bold};
    // A long name is held to the width minus 120. In a row 400 wide the avatar begins at 312, so
    // the name is at most 280 wide and lies between 20 and 300.
    const int nameWidth = std::min(NameLayout(name, nameStyle).sizeHint().width(), width - 72 - 48);
    const QRect named(avatar.x() - 12 - nameWidth, headerHeight - 40, nameWidth, 26);
    drawing.add(named, [host, name](QPainter& painter, const QRect& at) {
        NameLayout(name, nameStyle).paint(painter, at, host);
    });
    drawing.pieces.back().label = header.name;
    drawing.pieces.back().onTap = open;
    return drawing;
}

Drawing OrbielPage::drawPill(int width)
{
    // The whole count: "99+" is for the tab's badge.
    const QString text = QString::number(orbielUnreadCountProvider().get()) + " 条新消息";
    constexpr TextStyle style{14, onHeader};
    // The pill is 80 wider than its text. The painting below keeps 42 on the left and 28 on the
    // right for the icons, which leaves the text 10 more than it measures.
    const int pillWidth = 16 + 20 + 8 + textWidth(text, style) + 8 + 16 + 12;
    Drawing drawing;
    drawing.size = {width, 56};
    const QRect pill((width - pillWidth) / 2, 10, pillWidth, 38);
    drawing.add(pill, [text, style](QPainter& painter, const QRect& at) {
        fillRounded(painter, at, 8, palette::orbielPage::pill.get());
        paintIcon(painter, QRectF(at.x() + 14, at.y() + 9, 20, 20), bellIcon, onHeader);
        paintText(painter, at.adjusted(42, 0, -28, 0), text, style);
        paintIcon(painter, QRectF(at.right() - 26, at.y() + 11, 16, 16), "chevron_right", onHeader);
    });
    drawing.pieces.back().label = text;
    drawing.pieces.back().onTap = [this](QPoint) { openNotices(true); };
    return drawing;
}

MomentTile OrbielPage::tileOf(const PosterDTO& post)
{
    // Two ids are at work: m_activeId names the moment whose actions are open, m_panelId the one
    // whose panel is drawn. The second stays set while the panel glides shut, so that tile still
    // reads the animation's value; the others get an empty function.
    MomentTile tile{.post = post,
                    .currentUserId = currentUserId(),
                    .showActions = m_activeId == post.id,
                    .panelOpening = post.id == m_panelId ? std::function<double()>([this] { return m_panel.value(); })
                                                         : std::function<double()>(),
                    .expanded = m_expanded.contains(post.id),
                    .previews = m_previews};
    if (tile.currentUserId == post.posterId) {
        const auto& own = ownProfileProvider().get();
        const auto& user = currentUserProvider().get();
        tile.vipLevel = ownVipLevel(own, user);
        // The own profile decides once it is there; until then the account's user record does, and
        // without either the answer is false.
        tile.isLiang = own ? own->isLiang : user && user->isBfType == 1;
    } else {
        tile.vipLevel = post.vipStatus;
        tile.isLiang = post.isBfType == 1;
        // The moment brings its author's badges along, but a friend's row in the contacts takes
        // precedence over them.
        for (const FriendEntity& row : friendsStreamProvider().get().get())
            if (row.friendId == post.posterId) {
                tile.vipLevel = row.vipStatus;
                tile.isLiang = row.isBfType == 1;
            }
    }
    // A frame sent with the moment is used as it is, even an empty one; only without the field is
    // the helper asked.
    tile.frame = post.avatarAccessory ? *post.avatarAccessory : frameOf(post.posterId);
    tile.frameOf = [this](const QString& userId) { return frameOf(userId); };
    tile.callbacks = {
        .onToggleActions = [this](const QString& id) { toggleActions(id); },
        .onDelete = [this](const QString& id) { deletePost(id); },
        .onLike =
            [this](const QString& id) {
                // The panel closes first, so the like is shown on a tile whose actions are already
                // shut.
                closeActions();
                m_feed.toggleLike(id);
            },
        .onComment = [this](const QString& id) { showCommentInput(id); },
        .toggleText =
            [this](const QString& id) {
                // insert() returns an iterator and remove() a bool; the comma makes both branches
                // a bool, as the conditional operator needs one type.
                m_expanded.contains(id) ? m_expanded.remove(id) : (m_expanded.insert(id), true);
                // What is expanded is not part of the row's key or revision, so the row has to be
                // counted up.
                bump(id);
            },
        .onDeleteComment = [this](const QString& id, const PosterComment& comment) { deleteComment(id, comment); },
        .onReplyComment = [this](const QString& id,
                                 const PosterComment& comment) { showCommentInput(id, comment.id, comment.nickName); },
        .openProfile = [this](const QString& userId) { openMomentProfile(this, userId); },
        .openImage = [this](const PosterDTO& shown, int index) { openMomentImage(this, shown, index); },
        .openVideo = [this](const QString& url) { openMomentVideo(this, url); },
        .copy = &copyMomentText,
    };
    return tile;
}

// Returns the frame known now, perhaps an empty one, and starts a fetch in that case. The answer
// does not come back here: the helper's listener calls showLearntFrames(), which compares with
// what is noted in m_framesDrawn.
QString OrbielPage::frameOf(const QString& userId)
{
    if (userId.isEmpty())
        return {};
    const QString frame = UserAvatarFrameHelper::getAccessory(userId);
    if (frame.isEmpty())
        UserAvatarFrameHelper::fetchAndCacheAccessory(userId);
    m_framesDrawn[userId] = frame;
    return frame;
}

void OrbielPage::showLearntFrames()
{
    QSet<QString> learnt;
    // A user drawn without a frame, for whom the helper now has one, differs from the note and
    // counts as learnt. Once his row is laid out again, frameOf() writes the new value and the
    // difference is gone.
    for (auto drawn = m_framesDrawn.cbegin(); drawn != m_framesDrawn.cend(); ++drawn)
        if (UserAvatarFrameHelper::getAccessory(drawn.key()) != drawn.value())
            learnt.insert(drawn.key());
    if (learnt.isEmpty())
        return;
    // Only the rows that draw one of them are laid out again.
    if (learnt.contains(m_feed.scope().shownUser(currentUserId())))
        ++m_headerRevision;
    for (const PosterDTO& post : m_feed.posts()) {
        // A moment shows frames for its author and for those who commented, so both are looked
        // for.
        const bool shows = learnt.contains(post.posterId) ||
                           std::ranges::any_of(post.posterComments, [&](const PosterComment& comment) {
                               return learnt.contains(comment.discussantId);
                           });
        if (shows)
            m_revisions[post.id] = ++m_lastRevision;
    }
    showRows();
}

void OrbielPage::toggleActions(const QString& postId)
{
    if (m_activeId == postId)
        return closeActions();
    // One panel glides at a time: another one, open or closing, goes at once; this one goes on from where it is.
    const QString before = std::exchange(m_panelId, postId);
    // With A open, a tap on B puts the value back to 0, counts up A's row so that its panel
    // vanishes, and lets B glide from 0 to 1. If A is tapped while it is still closing, say at
    // 0.4, nothing jumps and it opens on from 0.4.
    if (before != postId) {
        m_panel.jumpTo(0);
        if (!before.isEmpty())
            m_revisions[before] = ++m_lastRevision;
    }
    m_activeId = postId;
    // This also shows the new revision of the moment closed above, which was only counted up
    // there.
    bump(postId);
    m_panel.animateTo(1, panelGlide);
}

void OrbielPage::closeActions()
{
    if (m_activeId.isEmpty())
        return;
    // The exchange empties m_activeId before bump() lays out the row, so the tile is already built
    // with its actions closed. m_panelId is left alone, as the closing glide still needs it.
    bump(std::exchange(m_activeId, {}));
    m_panel.animateTo(0, panelGlide);
}

// Runs at each step of the glide and only repaints the panel's row without a new layout, since the
// tile asks for the value while it paints. If the moment has left the list, there is nothing to
// repaint.
void OrbielPage::repaintPanel()
{
    const QList<DrawnRow>& rows = m_list->items();
    const auto found = std::ranges::find(rows, "m:" + m_panelId, &DrawnRow::key);
    if (found != rows.end())
        m_list->viewport()->update(m_list->rowArea(int(found - rows.begin())));
}

void OrbielPage::dismiss()
{
    closeActions();
    closeComment();
}

// A reply passes the id of the comment it answers and the name of its author; closeComment() sets
// the id back to "0". The target is stored here because submitComment() reads it only when the
// text is sent.
void OrbielPage::showCommentInput(const QString& postId, const QString& superiorId, const QString& replyTo)
{
    closeActions();
    m_commentPostId = postId;
    m_superiorId = superiorId;
    m_commentBox->open(replyTo);
}

// The typed text is not cleared here; submitComment() does that itself, after a comment has gone
// out.
void OrbielPage::closeComment()
{
    m_commentPostId.clear();
    m_superiorId = "0";
    m_commentBox->hide();
}

Task<> OrbielPage::submitComment()
{
    const QString text = m_commentBox->text().trimmed();
    if (text.isEmpty()) {
        ToastUtil::show("请输入评论内容");
        co_return;
    }
    // Enter and a click, or a double click, send it once.
    if (m_commentPostId.isEmpty() || m_sendingComment)
        co_return;
    m_sendingComment = true;
    // Resets the flag on every way out of the coroutine, an exception included; otherwise one
    // failed comment would block all later ones.
    const Finally sent(this, [this] { m_sendingComment = false; });
    // If sending fails, the box stays open with its text and its target, ready for another try.
    if (co_await m_feed.comment(m_commentPostId, m_superiorId, text)) {
        m_commentBox->clear();
        closeComment();
        ToastUtil::show("发送成功");
    }
}

// The id and the comment are taken by value, because the coroutine waits for the dialog and the
// tile that called it may be gone by then.
Task<> OrbielPage::deleteComment(QString postId, PosterComment comment)
{
    if (co_await ModalUtil::showConfirmDialog(this, "提示", "是否确定删除此评论?") != true)
        co_return;
    if (co_await m_feed.deleteComment(postId, comment.id))
        ToastUtil::show("删除成功");
}

Task<> OrbielPage::deletePost(QString postId)
{
    // Anything but true, such as a dialog that was dismissed, leaves the moment alone.
    if (co_await ModalUtil::showConfirmDialog(this, "提示", "是否确定删除此动态?") != true)
        co_return;
    if (co_await m_feed.deletePost(postId))
        ToastUtil::show("删除成功");
}

Task<> OrbielPage::openNotices(bool fromPill)
{
    // The rest runs only after the wait for the notices page ends. Coming from the pill, the
    // unread count is then cleared, which takes the pill away; coming from the bell, it is left as
    // it is.
    co_await ResponsiveUtil::push(this, Path("/my_orbiel_messages"));
    if (fromPill)
        orbielBadgeProvider().clear();
    // The notices told of likes and comments that the moments shown here do not have yet.
    if (!m_feed.isLoading())
        m_feed.load(true);
    // The load above is not waited for, so the bell is checked while the moments are still coming
    // in.
    co_await checkUnreadNotice();
}

void OrbielPage::publish()
{
    // The feed loads again when the moment is out, wherever it was written.
    if (ResponsiveUtil::isDesktop())
        showModal(nullptr, new PublishPostPage, {.size = {560, 680}});
    else
        ResponsiveUtil::push(this, Path("/publish_post"));
}

Task<> OrbielPage::checkUnreadNotice()
{
    // Another user's feed has neither pill nor bell, so the server is not asked.
    if (!m_feed.scope().keepsFirstPage())
        co_return;
    // The answer is used as "there are unread notices": true puts the dot on the bell. showBar()
    // limits it to the user's own feed, though the main feed asks as well.
    m_hasUnreadNotice = co_await MomentsApiService::hasNoReadNotice();
    showBar();
}

} // namespace ondrel
