/*
 * Paints the parts of a QR card and turns a finished card into PNG bytes. QrCardFrame stacks the
 * badge, the content and the gradient strip, while QrBox encodes its text once, when it is built,
 * and afterwards only paints the result. To save a card, it is put into a QrCardPicture,
 * renderPicture lays that out and draws it into an image, and encodePng encodes the image.
 * Rendering works on widgets and so belongs to the GUI thread; encoding needs the image alone.
 */
#include "shared/widgets/images/qr_card.h"

#include "core/common/error.h"
#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/theme/palette.h"

#include <QBuffer>
#include <QLayout>
#include <QPainterPath>

namespace ondrel {

namespace {

/// Hidden widgets lay themselves out only when shown, so a card that is only ever saved is laid out here, parents
/// before their children.
void layOut(QWidget* widget)
{
    // Polishing comes first, since the style and font it applies can change the size hints that
    // the layout reads.
    widget->ensurePolished();
    if (QLayout* layout = widget->layout()) {
        // A layout that is already activated returns early from activate, so it is invalidated to
        // make it measure again.
        layout->invalidate();
        layout->activate();
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        layOut(child);
}

} // namespace

void paintGradientBorder(QPainter& painter, const QSizeF& size)
{
    constexpr double corner = 24;
    const double width = size.width();
    // The path stays open at both ends, so that the stroke covers the top and the two corners but
    // no sides.
    QPainterPath path(QPointF(0, corner));
    path.quadTo(QPointF(0, 0), QPointF(corner, 0));
    path.lineTo(width - corner, 0);
    path.quadTo(QPointF(width, 0), QPointF(width, corner));

    using namespace palette::gradientBorder;
    QLinearGradient shade(QPointF(0, 0), QPointF(width, 0));
    shade.setStops(
        {{0.0, edge.get()}, {0.35, clear.get()}, {0.5, glint.get()}, {0.65, clear.get()}, {1.0, edge.get()}});
    const PainterSaver saver(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(shade), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The stroke's outer half would fall outside the strip.
    painter.translate(0, 1);
    // The path reaches down to y 24, the shift makes it 25 and the round cap adds 1: 26 in all,
    // the strip's height.
    painter.drawPath(path);
}

GradientBorder::GradientBorder()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(stripHeight);
}

void GradientBorder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGradientBorder(painter, size());
}

QrBox::QrBox(const QString& text, int size, int margin, QrCode::Correction correction)
    : m_code(text.isEmpty() ? QImage() : QrCode::encode(text, correction)), m_margin(margin)
{
    setFixedSize(size, size);
    setAccessibleName("二维码");
}

void QrBox::setMissingText(const QString& missing)
{
    m_missing = missing;
    if (m_code.isNull() && !missing.isEmpty())
        setAccessibleName(missing);
    update();
}

void QrBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::white.get());
    if (m_code.isNull()) {
        const TextStyle onWhite{13, colors::black.faded(0.45)};
        paintText(painter, QRectF(rect()).adjusted(m_margin, 0, -m_margin, 0), m_missing, onWhite, Qt::AlignCenter);
        return;
    }
    // Scaled without smoothing, so that the modules keep sharp edges also in the saved picture.
    const QRectF room = QRectF(rect()).adjusted(m_margin, m_margin, -m_margin, -m_margin);
    // A code 25 pixels wide in a box of 200 with margin 10 gets 180 / 25 = 7.2 per module.
    const double module = room.width() / m_code.width();
    const QRectF area = centeredIn(room, QSizeF(m_code.size()) * module);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, m_code);
}

QrCardFrame::QrCardFrame(QWidget* badge, const Flex& content) : m_border(new GradientBorder)
{
    auto* framed = sized(new Surface({colors::card, 16}, Row{Padding{4}, badge}), badgeSize, badgeSize);
    Column{Padding{0}, Spacing{0}, Centered{framed}, content}.attachTo(this);
    // The border is outside the column, so resizeEvent places it; raised in this order, it lies
    // over the content and the badge lies over it.
    m_border->setParent(this);
    m_border->raise();
    framed->raise();
}

void QrCardFrame::resizeEvent(QResizeEvent*)
{
    m_border->setGeometry(0, badgeOverlap, width(), GradientBorder::stripHeight);
}

void QrCardFrame::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF panel(0, badgeOverlap, width(), height() - badgeOverlap);
    QPainterPath shape;
    // The shape runs one radius past the bottom and the clip cuts that off, which leaves only the
    // top corners round: at height 500 it ends at 524.
    shape.addRoundedRect(panel.adjusted(0, 0, 0, radius), radius, radius);
    painter.setClipRect(panel);
    painter.fillPath(shape, colors::card.get());
}

QrCardPicture::QrCardPicture(QSize window, QWidget* card) : m_topHeight(window.height() * 0.2)
{
    // A window 800 high gives a picture of 650 with a top band of 160. The lower bound keeps the
    // height positive for windows of 150 or less.
    resize(window.width(), std::max(window.height() - 150, 1));
    Column{Padding{0}, card}.attachTo(this);
}

void QrCardPicture::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    painter.fillRect(rect(), colors::page.get());
    paintAsset(painter, QRectF(0, 0, width(), m_topHeight), "assets/images/default/top_bg_color.png",
               Qt::IgnoreAspectRatio);
}

QrCardAction::QrCardAction(const QString& picture, const QString& fallback, const QString& label, Action onTap)
    : Pressable(label, std::move(onTap), 12), m_picture(picture), m_fallback(fallback), m_label(label)
{
    setFixedSize(72, 72);
}

void QrCardAction::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    update();
}

void QrCardAction::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintShade(painter, rect());
    const QRectF picture(width() / 2.0 - 16, 8, 32, 32);
    if (m_busy) {
        paintSpinner(painter, picture.adjusted(6, 6, -6, -6), loopPhase(this, 1500ms), colors::primary);
    } else {
        const QColor tint = colors::text.get();
        if (!paintAsset(painter, picture, m_picture, Qt::KeepAspectRatio, tint))
            paintIcon(painter, picture, m_fallback, tint);
    }
    paintText(painter, QRectF(0, 46, width(), 18), m_label, styles::caption, Qt::AlignHCenter);
    paintFocusRing(painter, rect());
}

QImage renderPicture(QWidget* widget, double ratio)
{
    layOut(widget);
    // Rounded up so that a fractional size loses no edge: 375 at 1.5 is 562.5 and becomes 563.
    const QSize pixels(int(std::ceil(widget->width() * ratio)), int(std::ceil(widget->height() * ratio)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        throw Error("图片格式转换失败");
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, and without DrawWindowBackground the render leaves
    // pixels untouched where nothing is painted.
    picture.fill(Qt::transparent);
    widget->render(&picture, {}, {}, QWidget::DrawChildren);
    return picture;
}

QByteArray encodePng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Checked from left to right: the buffer must be open before save writes to it, and bytes is
    // filled only after that.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG") || bytes.isEmpty())
        throw Error("图片格式转换失败");
    return bytes;
}

} // namespace ondrel
