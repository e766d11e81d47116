/*
 * Holds the posts of one moments feed and every change to them: paging, likes, comments and
 * deletions. start() shows a kept first page if the scope has one and then refreshes; load()
 * guards against overlap and leaves the request to fetch(). Listeners hear `changed` for the list
 * or the loading state, `postChanged` for a single post and `arrived` for the ids a page brought.
 * Likes, comments and deletions are applied here only after the server has accepted them. As
 * m_posts can change during any await, a post is looked up again afterwards.
 */
#include "features/discover/models/orbiel_feed.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/api/moments_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/moments/orbiel_cache.h"

namespace ondrel {

namespace {

// The upper bound for like and comment counts; the lower one is 0.
constexpr int countLimit = 99999;

// The signed-in user as an entry in a post's list of likers, with a general word for a missing
// nickname.
PosterInteractUserVO signedInLiker()
{
    const auto& user = currentUserProvider().get();
    return {currentUserId(), user && !user->nickname.isEmpty() ? user->nickname : "我", user ? user->avatar : ""};
}

QStringList idsOf(const QList<PosterDTO>& posts)
{
    QStringList ids;
    std::ranges::transform(posts, std::back_inserter(ids), &PosterDTO::id);
    return ids;
}

} // namespace

OrbielFeed::OrbielFeed(FeedScope scope) : m_scope(std::move(scope)) {}

// The pointer leads into m_posts, so it must not be kept across an await or a change to the list.
const PosterDTO* OrbielFeed::find(const QString& postId) const
{
    const auto found = std::ranges::find(m_posts, postId, &PosterDTO::id);
    return found == m_posts.end() ? nullptr : &*found;
}

PosterDTO* OrbielFeed::edit(const QString& postId)
{
    return const_cast<PosterDTO*>(find(postId));
}

Task<> OrbielFeed::start()
{
    const QString me = currentUserId();
    if (m_scope.keepsFirstPage()) {
        // Either cache may hold the main feed's page, so the own feed picks its own moments out of it.
        QList<PosterDTO> kept = OrbielCache::kept();
        // Memory is tried first and the stored page only when memory has nothing.
        if (kept.isEmpty())
            kept = co_await OrbielCache::readFirstPage(me);
        kept = m_scope.isSelf ? OrbielCache::ownOnly(me, kept) : co_await filtered(me, kept);
        // Posts that arrived while the cache was being read are newer and are not overwritten.
        if (!kept.isEmpty() && m_posts.isEmpty()) {
            m_posts = kept;
            arrived.publish(idsOf(m_posts));
            changed.publish();
        }
    }
    // The profile is looked up alongside the first load; only a stranger's waits for it.
    if (m_scope.isOtherUser())
        targetLookup();
    co_await load(true);
}

// All callers share one task, so start() and mayShow() together cause a single look-up. The flag
// is set before the task begins and is not reset, so a failed look-up is not repeated.
Task<> OrbielFeed::targetLookup()
{
    if (!m_targetAsked) {
        m_targetAsked = true;
        m_targetLookup = loadTarget();
    }
    return m_targetLookup;
}

Task<> OrbielFeed::loadTarget()
{
    const QString me = currentUserId();
    try {
        Json found;
        // Someone in the local friend store is asked for as a friend first; if that gives no
        // object, or he is no friend, the general user look-up follows.
        if (co_await db().read(store::getFriend, me, m_scope.userId))
            found = co_await orElse(ContactsApiService::findFriend(m_scope.userId));
        if (!found.isObject())
            found = co_await AuthApiService::findUserById(m_scope.userId, false);
        if (found.isObject())
            m_targetUserInfo = found;
    } catch (const std::exception& error) {
        debugLog("Error loading target user info: %1", errorText(error));
    }
    changed.publish();
}

// The own feed, the main feed and a friend's are allowed without asking the server. For anyone
// else the profile must be loaded and must say yes: a failed look-up leaves no such flag, and the
// answer is no.
Task<bool> OrbielFeed::mayShow(QString me)
{
    if (!m_scope.isOtherUser() || co_await orElse(db().read(store::getFriend, me, m_scope.userId)))
        co_return true;
    // A stranger, or a former friend, decides himself.
    co_await targetLookup();
    co_return m_targetUserInfo["allowStrangerViewRecentTen"].isTrue();
}

// Only the main feed is narrowed to friends; other scopes get their posts back as they came.
Task<QList<PosterDTO>> OrbielFeed::filtered(QString me, QList<PosterDTO> posts) const
{
    if (!m_scope.isMainFeed())
        co_return posts;
    co_return co_await OrbielCache::ofFriends(me, std::move(posts));
}

Task<> OrbielFeed::load(bool isRefresh)
{
    // Loads never overlap: one asked for meanwhile, a refresh too, is dropped rather than queued.
    if (m_loading)
        co_return;
    m_loading = true;
    // Also resets the flag if the load ends early; otherwise the check above would turn away each
    // later load.
    const Finally idle(this, [this] { m_loading = false; });
    changed.publish();
    // A refresh starts over at page 1; otherwise m_page is the page after the last one loaded.
    co_await fetch(isRefresh ? 1 : m_page);
    // Told once the load has ended, so that a listener may start the next one.
    m_loading = false;
    // Set after a failed fetch too: it says that a load has ended, not that it brought posts.
    m_loaded = true;
    changed.publish();
}

Task<> OrbielFeed::fetch(int page)
{
    const QString me = currentUserId();
    try {
        if (!co_await mayShow(me)) {
            // When the owner does not allow it, posts shown so far are removed as well.
            m_posts.clear();
            m_hasMore = false;
            co_return;
        }
        const Json answer = co_await MomentsApiService::fetchFriendMoments(m_scope.requestTarget(me), page, pageSize);
        if (!answer.isObject()) {
            m_hasMore = false;
            co_return;
        }
        // A page of another shape is no page: what is shown and kept stays.
        if (!answer["records"].isArray())
            throw Error("动态格式有误");
        const PosterPageResult result = PosterPageResult::fromJson(answer);
        const QList<PosterDTO> records = co_await filtered(me, result.records);
        // The first page replaces the list and later ones are appended, after the friend filter,
        // so a page may add fewer posts than were fetched.
        m_posts = page == 1 ? records : m_posts + records;
        // An appended moment may have been listed before a refresh, with other likes and comments.
        arrived.publish(idsOf(records));
        // Page 2 of 3 leaves more to load, page 3 of 3 does not.
        m_hasMore = result.current < result.pages;
        m_page = page + 1;
        // Only the first page is kept, and only for a signed-in user. The rows and the page number
        // are already set, so an error while saving is logged without undoing them.
        if (page == 1 && m_scope.keepsFirstPage() && !me.isEmpty()) {
            OrbielCache::keep(me, m_posts);
            co_await OrbielCache::saveFirstPage(me, m_posts);
        }
    } catch (const std::exception& error) {
        // The rows and the page number stay, so the next load-more asks for the page that follows them.
        debugLog("Error loading moments: %1", errorText(error));
    }
}

Task<> OrbielFeed::toggleLike(QString postId)
{
    bool liked = false;
    try {
        // The server's reply gives the new state; the local flag is not simply flipped.
        liked = co_await MomentsApiService::toggleLikeMoment(postId);
    } catch (const std::exception& error) {
        // It has been toasted, and changes nothing.
        debugLog("Error liking: %1", errorText(error));
        co_return;
    }
    if (PosterDTO* post = edit(postId)) {
        applyLike(*post, liked, signedInLiker());
        postChanged.publish(postId);
    }
}

Task<bool> OrbielFeed::comment(QString postId, QString superiorId, QString text)
{
    // A comment on a post that is not in this feed is not sent.
    if (!find(postId))
        co_return false;
    const Json answer = co_await orElse(MomentsApiService::addMomentComment(postId, currentUserId(), superiorId, text));
    // Looked up again, since a load or a deletion may have changed m_posts during the request.
    PosterDTO* post = edit(postId);
    if (!answer.isObject() || !post)
        co_return false;
    try {
        // A reply joins the top level too; the replied name comes from its `superiorId`.
        post->posterComments.append(PosterComment::fromJson(answer));
    } catch (const std::exception& error) {
        debugLog("Error reading the comment: %1", errorText(error));
        co_return false;
    }
    post->commentsNumber = std::clamp(post->commentsNumber + 1, 0, countLimit);
    postChanged.publish(postId);
    co_return true;
}

Task<bool> OrbielFeed::deleteComment(QString postId, QString commentId)
{
    if (!co_await succeeds(MomentsApiService::deleteMomentComment(commentId)))
        co_return false;
    if (PosterDTO* post = edit(postId)) {
        // Searches the top level only, which is also where comment() puts new replies.
        post->posterComments.removeIf([&](const PosterComment& comment) { return comment.id == commentId; });
        post->commentsNumber = std::clamp(post->commentsNumber - 1, 0, countLimit);
        postChanged.publish(postId);
    }
    co_return true;
}

Task<bool> OrbielFeed::deletePost(QString postId)
{
    if (!co_await succeeds(MomentsApiService::deleteMoment(postId)))
        co_return false;
    m_posts.removeIf([&](const PosterDTO& post) { return post.id == postId; });
    changed.publish();
    // Else an offline opening would draw it again from what was kept.
    co_await OrbielCache::forget(currentUserId(), postId);
    co_return true;
}

// The count moves by one with each call and stays within its bounds, so 0 remains 0 after an
// unlike. The list of likers is matched by id, so the user is not entered twice.
void applyLike(PosterDTO& post, bool liked, const PosterInteractUserVO& me)
{
    post.isLiked = liked;
    if (liked) {
        post.likesNumber = std::clamp(post.likesNumber + 1, 0, countLimit);
        if (std::ranges::find(post.likeUsers, me.id, &PosterInteractUserVO::id) == post.likeUsers.end())
            post.likeUsers.prepend(me);
    } else {
        post.likesNumber = std::clamp(post.likesNumber - 1, 0, countLimit);
        post.likeUsers.removeIf([&](const PosterInteractUserVO& user) { return user.id == me.id; });
    }
}

// Searches depth first, so a reply to a nested comment is found too. An empty id or "0" means that
// nothing was replied to; an unknown id also gives no value. A comment found with an empty name
// still ends the search, as the optional then holds a value.
std::optional<QString> repliedName(const QList<PosterComment>& comments, const QString& superiorId)
{
    if (superiorId.isEmpty() || superiorId == u"0")
        return {};
    for (const PosterComment& comment : comments) {
        if (comment.id == superiorId)
            return comment.nickName;
        if (auto found = repliedName(comment.children, superiorId))
            return found;
    }
    return {};
}

QString videoCover(const PosterDTO& post)
{
    // The first image serves as the cover. Only without one is a snapshot requested from the video
    // itself, and only if its address starts with http.
    const QStringList images = post.images();
    const QString cover = images.isEmpty() ? QString() : images.first();
    if (cover.isEmpty() && post.invitationVideo.startsWith(u"http"))
        return post.invitationVideo + "?x-oss-process=video/snapshot,t_1000,f_jpg,w_1080,m_fast";
    // A cover that is itself a snapshot request without a width gets one appended; any other cover
    // is returned unchanged.
    if (cover.contains(u"video/snapshot") && !cover.contains(u"w_"))
        return cover + ",w_1080,m_fast";
    return cover;
}

} // namespace ondrel
