#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// A new moment as the user wrote it: a text with pictures or one video, as local files.
struct MomentDraft {
    QString text;
    QStringList imagePaths;
    std::optional<QString> videoPath;
};

/// How far the moment that goes out has come.
struct PublishProgress {
    bool operator==(const PublishProgress&) const = default;

    bool running = false;
    bool video = false;
    /// The uploaded share, 0 to 1.
    double share = 0;
};

/// Publishes moments: uploads every file anew, then sends the moment. It belongs to no page, so that a moment goes
/// out, and its outcome is told, also when the page that began it has closed; a change of account ends it.
class MomentPublisher : public AccountBound {
public:
    static MomentPublisher& instance();

    const State<PublishProgress>& progress() const { return m_progress; }

    /// True once the moment is published ("发布成功"); false when a run is already under way or it failed, which is
    /// told as "发表失败: " and the reason.
    Task<bool> publish(MomentDraft draft);

    /// A moment has been published, for the feeds to load again.
    Stream<> published;

protected:
    void resetForAccount() override;

private:
    Task<> send(MomentDraft draft, QString me);
    void advance(double share);

    State<PublishProgress> m_progress;
};

/// The address of an uploaded video, at the answer's top or under "data"; empty when it gave none.
QString uploadedVideoOf(const Json& answer);
/// The cover that the upload made of a video; empty when none.
QString uploadedCoverOf(const Json& answer);
/// Picture addresses as `invitationVp` holds them: a compact JSON list.
QString picturesText(const QStringList& urls);

} // namespace ondrel
