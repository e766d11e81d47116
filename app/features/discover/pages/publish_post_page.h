#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Button;
class MediaPlayer;
class PublishVeil;
class Text;
class TextArea;
struct PublishProgress;

/// "发表动态": a text of up to 1500 characters with up to nine pictures or one video. "发表" hands the moment to
/// `MomentPublisher`, shows its progress and closes with true once it is published; a failure keeps what was chosen.
/// The moment goes out also when the page closes meanwhile.
class PublishPostPage : public AppScaffold {
public:
    PublishPostPage();

    Task<> pickImages();
    Task<> pickVideo();
    Task<> publish();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Task<> chooseMedia();
    void removeImage(int index);
    void removeVideo();
    void showMedia();
    void showBusy(const PublishProgress& progress);

    TextArea* m_text;
    Text* m_counter;
    Button* m_publish;
    QWidget* m_bar;
    QWidget* m_content;
    QWidget* m_media;
    PublishVeil* m_veil;
    QStringList m_imagePaths;
    std::optional<QString> m_videoPath;
    /// A child of the page, which ends it with `dispose`: its opening may be under way.
    MediaPlayer* m_preview = nullptr;
};

} // namespace ondrel
