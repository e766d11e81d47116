#pragma once

#include "shared/kit/buttons.h"
#include "shared/utils/media_saver.h"

#include <QPainterPath>

// What the photo viewer and the video player share.

namespace ondrel {

/// Fills a viewer with black, with round corners when it is the card of a dialog, and gives that outline.
QPainterPath paintViewerStage(QPainter& painter, QWidget* viewer);

/// A white icon on a dark disc, which stays legible on any picture.
class ViewerButton : public Pressable {
public:
    ViewerButton(const QString& icon, const QString& name, Action onTap, int size = 36, bool rimmed = false);

    void setIcon(const QString& icon, const QString& name);

protected:
    /// Shows a spinner in place of the icon.
    void setBusy(bool busy);
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    bool m_rimmed;
    bool m_busy = false;
};

/// Closes the viewer: a cross on the desktop, a back arrow in a narrow window.
ViewerButton* viewerCloseButton();

class MediaSaveButton : public ViewerButton {
public:
    /// `address` is asked at each click.
    MediaSaveButton(MediaKind kind, const QString& name, std::function<QString()> address);

private:
    Task<> save(MediaKind kind, QString address);

    Task<> m_saving;
};

} // namespace ondrel
