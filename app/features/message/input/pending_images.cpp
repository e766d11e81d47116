/*
 * Holds the paths of pictures waiting to be sent and shows them as a wrapping grid of thumbnails.
 * Each change to the list goes through a State, whose watcher hands the new paths to the strip and
 * hides it when there are none. The strip is as high as its rows up to a limit and scrolls beyond
 * that. One cell calculation serves height, painting and the named parts, so they agree.
 */
#include "features/message/input/pending_images.h"

#include "shared/kit/paint.h"
#include "shared/kit/painted_parts.h"
#include "shared/kit/scroll_view.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int side = 100;
constexpr int gap = 8;
constexpr int radius = 8;
constexpr QMargins margins(16, 10, 16, 2);

class Thumbnails : public QWidget, public PaintedParts {
public:
    Thumbnails()
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setPaths(QStringList paths)
    {
        m_paths = std::move(paths);
        // The height depends on the number of pictures, so the layout has to ask for it again.
        updateGeometry();
        update();
    }

    int heightForWidth(int width) const override
    {
        // The last cell decides the height, and bottom() is the last row inside it, hence the + 1.
        // One row gives 109 + 1 + 2 = 112. An empty list is measured as one row.
        return cell(std::max(0, int(m_paths.size()) - 1), width).bottom() + 1 + margins.bottom();
    }

    QList<PaintedPart> paintedParts() const override
    {
        QList<PaintedPart> parts;
        for (int i = 0; i < m_paths.size(); ++i)
            parts.append({QString("待发送图片 %1").arg(i + 1), cell(i, width())});
        return parts;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        for (int i = 0; i < m_paths.size(); ++i) {
            const QRect area = cell(i, width());
            paintShadow(painter, area, radius, 4, colors::black.faded(0.08));
            fillRounded(painter, area, radius, colors::card);
            const ImageSpec spec{.source = m_paths.at(i), .borderRadius = radius, .animate = false};
            if (paintImage(painter, area, spec, this) == ImageState::Failed)
                paintImageError(painter, area, radius);
            // Drawn last, so the outline lies over the picture's edge.
            strokeRounded(painter, area, radius, colors::outline);
        }
    }

private:
    static QRect cell(int index, int width)
    {
        // The last column needs no gap after it, so one gap is added before dividing. A width of
        // 348 gives 324 / 108 = 3 columns, and 347 gives 2. At least one column is kept, since the
        // index is divided by this number.
        const int columns = std::max(1, (width - margins.left() - margins.right() + gap) / (side + gap));
        return {margins.left() + index % columns * (side + gap), margins.top() + index / columns * (side + gap), side,
                side};
    }

    QStringList m_paths;
};

/// As high as its rows, up to two of them.
class Strip : public ScrollView {
public:
    Strip() : ScrollView(new Thumbnails) {}

    void setPaths(const QStringList& paths)
    {
        // The cast holds because the constructor puts a Thumbnails in the view.
        static_cast<Thumbnails*>(widget())->setPaths(paths);
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ScrollView::resizeEvent(event);
        // A new width can change the number of columns, and with it the rows.
        fitHeight();
    }

private:
    // 220 is exactly two rows: 10 + 100 + 8 + 100 + 2.
    void fitHeight() { setFixedHeight(std::min(220, widget()->heightForWidth(width()))); }
};

} // namespace

bool PendingImages::add(const QStringList& paths)
{
    // Room cannot fall below 0, as nothing else makes the list longer; mid would take a negative
    // length to mean everything. With 7 held and 4 offered, room is 2: the first two are kept and
    // the result is false.
    const qsizetype room = limit - m_paths->size();
    if (room == 0)
        ToastUtil::show("一次最多发送 9 张图片");
    else if (paths.size() > room)
        ToastUtil::show("一次最多发送 9 张图片，已忽略多余图片");
    m_paths.set(m_paths.get() + paths.mid(0, room));
    return paths.size() <= room;
}

bool PendingImages::removeLast()
{
    if (m_paths->isEmpty())
        return false;
    m_paths.update([](QStringList& paths) { paths.removeLast(); });
    return true;
}

QStringList PendingImages::takeAll()
{
    // Copied before the list is emptied, which also makes the strip hide.
    QStringList taken = m_paths.get();
    m_paths.set({});
    return taken;
}

QWidget* pendingImageStrip(const PendingImages& images)
{
    auto* strip = new Strip;
    strip->setFocusPolicy(Qt::NoFocus);
    QWidget* box = Column{strip}.toWidget();
    images.paths().watch(strip, [strip](const QStringList& paths) {
        strip->setPaths(paths);
        strip->setVisible(!paths.isEmpty());
    });
    return box;
}

} // namespace ondrel
