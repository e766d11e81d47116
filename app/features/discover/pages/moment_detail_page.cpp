/*
 * Shows a single moment with its comments and lets the user like, comment, reply and delete
 * comments. `load` fetches the moment, and `show` derives from the loading flag, the error and the
 * moment which part of the body is visible. The list asks `tile` for its one row, whose callbacks
 * lead back into the page. Edits wait for the server's answer, then change the held moment and
 * call `redraw`, so nothing has to be rolled back after a failure.
 */
#include "features/discover/pages/moment_detail_page.h"

#include "core/common/error.h"
#include "features/discover/pages/page_bar.h"
#include "features/discover/widgets/drawing_list.h"
#include "features/discover/widgets/moment_comment_box.h"
#include "features/discover/widgets/moment_openers.h"
#include "features/discover/widgets/moment_tile.h"
#include "services/account/account_providers.h"
#include "services/api/moments_api_service.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

MomentDetailPage::MomentDetailPage(QString postItemId)
    : AppScaffold({.backgroundColor = colors::plainPage, .constrainOnDesktop = false}),
      m_postItemId(std::move(postItemId)),
      m_list(new DrawingList("动态详情",
                             [this](const QString&, int width) { return tile().layOut(width, m_list->viewport()); })),
      m_spinner(Column{Centered{new Spinner}}.toWidget()),
      m_failureText(new Text({}, styles::label.in(colors::secondaryText), centered)),
      m_commentBox(new MomentCommentBox([this] { submitComment(); }))
{
    setAppBar(discoverBar(this, "动态详情"));
    m_failure = Column{Stretch{}, Centered{new Icon("broken_image", 56, colors::hint)}, Gap{12}, m_failureText, Gap{8},
                       Centered{linkButton("重新加载", [this] { load(); }, 14)}, Stretch{}}
                    .toWidget();
    m_commentBox->hide();
    // A press anywhere on the moment hides the comment bar, before the press does what it does; what was typed stays.
    m_list->viewport()->installEventFilter(this);
    QWidget* body = Column{Expanded{m_list}, Expanded{m_spinner}, Expanded{m_failure}, m_commentBox}.toWidget();
    setBody(ResponsiveUtil::isDesktop() ? limitedWidth(body, 720).toWidget() : body);
    load();
}

Task<> MomentDetailPage::load()
{
    m_loading = true;
    m_error.clear();
    // Called before the first wait so that the spinner replaces an earlier failure or moment at
    // once.
    show();
    try {
        const Json answer = co_await MomentsApiService::getMomentDetail(m_postItemId);
        if (!answer.isPresent()) {
            m_error = "动态不存在或已被删除";
        } else {
            // The moment may come wrapped in a "data" object or as the answer itself; both are
            // accepted.
            m_post = PosterDTO::fromJson(answer["data"].isObject() ? answer["data"] : answer);
            ++m_revision;
        }
    } catch (const std::exception&) {
        m_error = "加载失败，请重试";
    }
    m_loading = false;
    show();
}

// At most one of spinner, failure and list is visible: loading hides the other two, and an error
// hides the list even when an older moment is still held.
void MomentDetailPage::show()
{
    const bool shown = !m_loading && m_error.isEmpty() && m_post;
    m_spinner->setVisible(m_loading);
    m_failure->setVisible(!m_loading && !m_error.isEmpty());
    m_failureText->setText(m_error);
    m_list->setVisible(shown);
    if (!shown)
        closeComment();
    // The row is identified by id and revision. An edit leaves the id as it was, so the raised
    // revision is what makes the row differ from the one listed before.
    m_list->setItems(shown ? QList<DrawnRow>{{m_post->id, m_revision}} : QList<DrawnRow>{});
}

void MomentDetailPage::redraw()
{
    ++m_revision;
    show();
}

MomentTile MomentDetailPage::tile()
{
    MomentTile tile{.post = m_post.value_or(PosterDTO()),
                    .currentUserId = currentUserId(),
                    .showActions = false,
                    .expanded = m_expanded,
                    .vipLevel = m_post ? m_post->vipStatus : 0,
                    .isLiang = m_post && m_post->isBfType == 1,
                    .frame = m_post ? m_post->avatarAccessory.value_or(QString()) : QString()};
    MomentDetailPage* self = this;
    tile.callbacks = {
        // The action panel stays closed here, and the own moment is deleted from the feed.
        .onToggleActions = [](const QString&) {},
        .onDelete = [](const QString&) {},
        .onLike = [self](const QString&) { self->toggleLike(); },
        .onComment = [self](const QString&) { self->showCommentInput(); },
        .toggleText =
            [self](const QString&) {
                self->m_expanded = !self->m_expanded;
                self->redraw();
            },
        .onDeleteComment = [self](const QString&, const PosterComment& comment) { self->deleteComment(comment); },
        .onReplyComment =
            [self](const QString&, const PosterComment& comment) {
                self->showCommentInput(comment.id, comment.nickName);
            },
        .openProfile = [self](const QString& userId) { openMomentProfile(self, userId); },
        .openImage = [self](const PosterDTO& shown, int index) { openMomentImage(self, shown, index); },
        .openVideo = [self](const QString& url) { openMomentVideo(self, url); },
        .copy = &copyMomentText,
    };
    return tile;
}

bool MomentDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_commentBox->isVisible())
        closeComment();
    return AppScaffold::eventFilter(watched, event);
}

void MomentDetailPage::showCommentInput(const QString& superiorId, const QString& replyToNickName)
{
    // Kept until sending, where it tells the server what is being answered; "0" means the moment
    // itself rather than a comment.
    m_superiorId = superiorId;
    m_commentBox->show();
    m_commentBox->open(replyToNickName);
}

void MomentDetailPage::closeComment()
{
    m_commentBox->hide();
    // Takes the keyboard focus back to the page, away from the hidden input.
    setFocus();
}

Task<> MomentDetailPage::submitComment()
{
    const QString text = m_commentBox->text().trimmed();
    if (text.isEmpty()) {
        ToastUtil::show("请输入评论内容");
        co_return;
    }
    // Enter and a click, or a double click, send it once.
    if (!m_post || m_sendingComment)
        co_return;
    m_sendingComment = true;
    // Clears the flag on every way out, the early returns after a failure included; otherwise no
    // further comment could be sent.
    const Finally sent(this, [this] { m_sendingComment = false; });
    Json answer;
    try {
        answer = co_await MomentsApiService::addMomentComment(m_post->id, currentUserId(), m_superiorId, text);
    } catch (const std::exception&) {
        ToastUtil::show("评论失败，请重试");
        co_return;
    }
    if (!answer.isPresent() || !m_post)
        co_return;
    // Built from the server's answer, not from the typed text.
    m_post->posterComments.append(PosterComment::fromJson(answer));
    ++m_post->commentsNumber;
    m_commentBox->clear();
    m_superiorId = "0";
    closeComment();
    redraw();
    ToastUtil::show("发送成功");
}

// Taken by value: the coroutine outlives the callback's reference while the dialog and the request
// are awaited.
Task<> MomentDetailPage::deleteComment(PosterComment comment)
{
    if (co_await ModalUtil::showConfirmDialog(this, "提示", "是否确定删除此评论?") != true)
        co_return;
    // The service has toasted a failure.
    if (!co_await succeeds(MomentsApiService::deleteMomentComment(comment.id)) || !m_post)
        co_return;
    // Matched by id, since positions may have shifted during the waits.
    m_post->posterComments.removeIf([&](const PosterComment& each) { return each.id == comment.id; });
    // The count is held at 0 or above, so deleting with a count of 0 leaves 0.
    m_post->commentsNumber = std::clamp(m_post->commentsNumber - 1, 0, 99999);
    redraw();
    ToastUtil::show("删除成功");
}

Task<> MomentDetailPage::toggleLike()
{
    if (!m_post)
        co_return;
    // The id is copied before the wait and compared after it, so an answer is applied only to the
    // moment it was asked for.
    const QString id = m_post->id;
    if (!co_await succeeds(MomentsApiService::toggleLikeMoment(id)) || !m_post || m_post->id != id)
        co_return;
    m_post->isLiked = !m_post->isLiked;
    // Follows the state just flipped: an unliked moment with 4 likes becomes liked with 5, and the
    // next toggle returns it to 4.
    m_post->likesNumber += m_post->isLiked ? 1 : -1;
    redraw();
}

} // namespace ondrel
