#pragma once

#include "core/common/state.h"
#include "features/profile/complaints/complaint_codes.h"
#include "shared/kit/painted_parts.h"

#include <QWidget>

namespace ondrel {

/// Evidence pictures as rounded thumbnails that wrap, painted. On the form each has a close mark and an add tile
/// follows; elsewhere a tap opens one.
class EvidenceGrid : public QWidget, public PaintedParts {
public:
    struct Options {
        int tileSize = 72;
        /// Close marks on the tiles.
        bool removable = false;
    };

    explicit EvidenceGrid(Options options);

    void setPictures(QList<complaints::Evidence> pictures);
    /// The add tile follows the pictures.
    void setAddable(bool addable);

    Stream<> addTapped;
    Stream<int> removeTapped;
    Stream<int> pictureTapped;

    QList<PaintedPart> paintedParts() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tileCount() const { return int(m_pictures.size()) + (m_addable ? 1 : 0); }
    QRect tileArea(int index, int width) const;
    QRect closeArea(int index) const;
    void changed();

    Options m_options;
    QList<complaints::Evidence> m_pictures;
    bool m_addable = false;
};

} // namespace ondrel
