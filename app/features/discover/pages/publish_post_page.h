#pragma once

#include "core/common/task.h"
#include "shared/widgets/app_scaffold.h"

namespace ondrel {

class Button;
class MediaPlayer;
class PublishVeil;
class Text;
class TextArea;

/// "发表动态": a text of up to 1500 characters with up to nine pictures or one video. "发表" uploads every file anew,
/// publishes the moment and closes with true; a failure keeps what was chosen.
class PublishPostPage : public AppScaffold {
public:
    PublishPostPage();
    ~PublishPostPage() override;

    Task<> pickImages();
    Task<> pickVideo();
    Task<> publish();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Task<> chooseMedia();
    void removeImage(int index);
    void removeVideo();
    void showMedia();
    void showBusy();
    Task<> publishMedia(QString text, QString me);

    TextArea* m_text;
    Text* m_counter;
    Button* m_publish;
    QWidget* m_media;
    PublishVeil* m_veil;
    QStringList m_imagePaths;
    std::optional<QString> m_videoPath;
    std::unique_ptr<MediaPlayer> m_preview;
    bool m_isPublishing = false;
    double m_progress = 0;
};

} // namespace ondrel
