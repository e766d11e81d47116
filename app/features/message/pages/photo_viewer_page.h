#pragma once

#include "core/common/task.h"
#include "features/message/pages/photo_gallery.h"

#include <QSet>

namespace ondrel {

class OriginPill;

/// Shows a run of pictures, as a page or as the card of a dialog. A remote picture opens as its light preview until
/// the original is asked for; copying and saving always take the original.
class PhotoViewerPage : public QWidget {
public:
    /// `urls` holds at least one address.
    PhotoViewerPage(const QStringList& urls, int index, bool canSave);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int currentIndex() const { return m_gallery->current().get(); }
    QWidget* buildHeader(bool canSave);
    QWidget* buildArrow(int step);
    void checkIfOriginCached(int index);
    Task<> loadOriginImage(int index);
    void updateOriginPill();

    QStringList m_urls;
    PhotoGallery* m_gallery;
    OriginPill* m_originPill;
    QSet<int> m_originLoadedIndexes;
    /// From 0 to 1, for the originals that are being fetched.
    QHash<int, double> m_originProgress;
};

} // namespace ondrel
