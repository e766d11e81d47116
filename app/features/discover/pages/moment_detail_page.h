#pragma once

#include "core/common/task.h"
#include "services/moments/poster_records.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class DrawingList;
class MomentCommentBox;
class Text;
struct MomentTile;

/// "动态详情": one moment loaded by its id, with its likers and comments. Its comment lines reply and delete; what
/// changes here stays in this page's copy of the moment.
class MomentDetailPage : public AppScaffold {
public:
    explicit MomentDetailPage(QString postItemId);

    Task<> load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MomentTile tile();
    void show();
    /// The moment's row is laid out again.
    void redraw();
    void showCommentInput(const QString& superiorId = "0", const QString& replyToNickName = {});
    void closeComment();
    Task<> submitComment();
    Task<> deleteComment(PosterComment comment);
    Task<> toggleLike();

    QString m_postItemId;
    std::optional<PosterDTO> m_post;
    bool m_loading = true;
    QString m_error;
    QString m_superiorId = "0";
    bool m_sendingComment = false;
    int m_revision = 0;
    bool m_expanded = false;

    DrawingList* m_list;
    QWidget* m_spinner;
    QWidget* m_failure;
    Text* m_failureText;
    MomentCommentBox* m_commentBox;
};

} // namespace ondrel
