#pragma once

#include "core/common/owned.h"
#include "features/discover/models/orbiel_feed.h"
#include "shared/kit/animation.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Drawing;
class DrawingList;
class MomentCommentBox;
class OrbielTopBar;
class VideoPreviews;
struct MomentTile;

/// "翎圈": the main feed (the user's and his friends' moments), the own feed, or another user's. A header with the
/// user's background fades into the bar as the list scrolls; the moments are painted tiles that like, comment, reply
/// and delete through `OrbielFeed`.
class OrbielPage : public AppScaffold {
public:
    OrbielPage(bool isSelf = false, QString userId = {});

    /// Forgets the moments kept in memory, as after a friend has been deleted.
    static void clearCache();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRows();
    Task<> loadMore();
    Task<> refresh();
    /// The header's fade follows the scrolling in steps of 0.05 at least.
    void onScroll();
    /// The bar's fade, title and dot.
    void showBar();
    void toggleActions(const QString& postId);
    /// The open action panel takes no more taps and glides shut.
    void closeActions();
    /// Only the row whose panel glides.
    void repaintPanel();
    void showCommentInput(const QString& postId, const QString& superiorId = "0", const QString& replyTo = {});
    void closeComment();
    void dismiss();
    Task<> submitComment();
    Task<> deleteComment(QString postId, PosterComment comment);
    Task<> deletePost(QString postId);
    Task<> openNotices(bool fromPill);
    void publish();
    Task<> checkUnreadNotice();
    void placeOverlays();
    Drawing drawRow(const QString& key, int width);
    Drawing drawHeader(int width);
    Drawing drawPill(int width);
    MomentTile tileOf(const PosterDTO& post);
    /// The user's frame as far as it is known, asked for when it is not; remembered as drawn.
    QString frameOf(const QString& userId);
    /// Lays out again the rows that draw a user whose frame has changed since.
    void showLearntFrames();
    void bump(const QString& postId);

    EndsFirst<OrbielFeed> m_feed;
    DrawingList* m_list;
    QWidget* m_body;
    OrbielTopBar* m_bar;
    MomentCommentBox* m_commentBox;
    VideoPreviews* m_previews;
    double m_headerOpacity = 0;
    /// The moment whose action panel is open.
    QString m_activeId;
    /// The moment whose panel is drawn, open or closing, and how far.
    QString m_panelId;
    Tween m_panel;
    /// The comment bar's moment, by id, so that it outlasts a refresh.
    QString m_commentPostId;
    QString m_superiorId = "0";
    bool m_sendingComment = false;
    bool m_hasUnreadNotice = false;
    QSet<QString> m_expanded;
    /// Each moment's layout, by a number that only grows, so that a layout laid before cannot come back.
    QHash<QString, int> m_revisions;
    int m_lastRevision = 0;
    int m_headerRevision = 0;
    /// The frame each user was last drawn with.
    QHash<QString, QString> m_framesDrawn;
};

} // namespace ondrel
