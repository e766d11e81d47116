#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "services/moments/poster_records.h"

namespace ondrel {

/// Which moments a feed shows.
struct FeedScope {
    /// The signed-in user's own feed.
    bool isSelf = false;
    /// Another user's feed, unless `isSelf`.
    QString userId;

    /// The main feed or the own one: both keep their first page.
    bool keepsFirstPage() const { return isSelf || userId.isEmpty(); }
    /// The signed-in user's and his friends' moments.
    bool isMainFeed() const { return !isSelf && userId.isEmpty(); }
    bool isOtherUser() const { return !isSelf && !userId.isEmpty(); }
    /// Whose moments are asked for; empty for the main feed.
    QString requestTarget(const QString& me) const { return isSelf ? me : userId; }
    /// The user whose header is shown.
    QString shownUser(const QString& me) const { return isSelf || userId.isEmpty() ? me : userId; }
};

/// The moments of one feed, paged by 15, with the edits that likes, comments and deletes make. The page draws it.
/// A failed load keeps the rows and the page number; the answer for page 1 replaces the rows.
class OrbielFeed : public QObject {
public:
    static constexpr int pageSize = 15;

    explicit OrbielFeed(FeedScope scope);

    const FeedScope& scope() const { return m_scope; }
    const QList<PosterDTO>& posts() const { return m_posts; }
    const PosterDTO* find(const QString& postId) const;
    bool isLoading() const { return m_loading; }
    /// A load has ended, whatever came of it: until then no empty state is due.
    bool hasLoaded() const { return m_loaded; }
    bool hasMore() const { return m_hasMore; }
    /// The page a load-more asks for.
    int nextPage() const { return m_page; }
    /// The profile of the user whose feed it is, once it is known (another user's feed only).
    const Json& targetUserInfo() const { return m_targetUserInfo; }

    /// Anything shown has changed: the moments, the loading flag, the target.
    Stream<> changed;
    /// Only this moment has changed, and it is still listed.
    Stream<QString> postChanged;
    /// These moments have come anew, from the caches or an answer for any page, and may have changed in place since
    /// they were last listed; told before `changed`.
    Stream<QStringList> arrived;

    /// Shows what the caches hold, then refreshes.
    Task<> start();
    /// Does nothing while a load runs, whether this is a refresh or a load-more.
    Task<> load(bool isRefresh);

    Task<> toggleLike(QString postId);
    /// Adds a comment, a reply when `superiorId` is not "0"; false when nothing was sent or it failed. The moment is
    /// found by its id, so a refresh or a delete meanwhile cannot move the comment to another one.
    Task<bool> comment(QString postId, QString superiorId, QString text);
    Task<bool> deleteComment(QString postId, QString commentId);
    Task<bool> deletePost(QString postId);

private:
    Task<> fetch(int page);
    /// The one lookup of the target's profile, begun at the first call; every later one awaits it too.
    Task<> targetLookup();
    Task<> loadTarget();
    Task<bool> mayShow(QString me);
    Task<QList<PosterDTO>> filtered(QString me, QList<PosterDTO> posts) const;
    PosterDTO* edit(const QString& postId);

    FeedScope m_scope;
    QList<PosterDTO> m_posts;
    int m_page = 1;
    bool m_loading = false;
    bool m_loaded = false;
    /// Known only once a page has come.
    bool m_hasMore = false;
    Json m_targetUserInfo;
    bool m_targetAsked = false;
    Task<> m_targetLookup;
};

/// The edits of a like answer: `liked` with the user in front of the likers, once; or the user gone from them.
void applyLike(PosterDTO& post, bool liked, const PosterInteractUserVO& me);
/// The name of the commenter replied to, searched depth first; none for a comment on the moment or a lost one.
std::optional<QString> repliedName(const QList<PosterComment>& comments, const QString& superiorId);
/// What stands on a video moment before it plays: its first picture, or a snapshot the storage paints.
QString videoCover(const PosterDTO& post);

} // namespace ondrel
