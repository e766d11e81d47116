#include "shared/widgets/images/ondrel_cached_image.h"

#include "services/images/image_url.h"

#include <QPainter>

namespace ondrel {

namespace {

ImageOptions withoutStandIns(ImageOptions options)
{
    // The placeholder is filled in first because the error view falls back to it; a caller's own
    // placeholder thus serves for failures too.
    if (!options.placeholder)
        options.placeholder = [](QPainter&, const QRect&) {};
    if (!options.errorWidget)
        options.errorWidget = options.placeholder;
    return options;
}

} // namespace

ImageView::ImageView(const QString& source, ImageOptions options) : m_source(source), m_options(std::move(options))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(!m_options.height);
    // With `within` the policy is fixed, so layouts take the size from `sizeHint` and do not
    // stretch the picture.
    setSizePolicy(m_options.within ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed) : policy);
    if (m_options.width)
        setFixedWidth(*m_options.width);
    if (m_options.height)
        setFixedHeight(*m_options.height);
    setAccessibleName("图片");
}

void ImageView::setSource(const QString& source)
{
    // `m_shown` is kept, so the old picture stands in until the new one arrives or fails.
    m_source = source;
    update();
}

QSize ImageView::sizeHint() const
{
    const QSize natural = m_naturalSize.isEmpty() ? m_options.standInSize : m_naturalSize;
    if (m_options.within && !m_options.width && !m_options.height) {
        const QSize bound = *m_options.within;
        const bool fits = natural.width() <= bound.width() && natural.height() <= bound.height();
        // A picture of 1000x500 within 200x200 becomes 200x100, and a smaller one keeps its size.
        // One of 10000x10 would round to a height of 0, hence the minimum of 1.
        return fits ? natural : natural.scaled(bound, Qt::KeepAspectRatio).expandedTo({1, 1});
    }
    if (m_options.height)
        return {m_options.width.value_or(*m_options.height * natural.width() / natural.height()), *m_options.height};
    const int width = m_options.width.value_or(natural.width());
    return {width, heightForWidth(width)};
}

int ImageView::heightForWidth(int width) const
{
    if (m_options.height || m_naturalSize.isEmpty())
        return m_options.height.value_or(m_options.standInSize.height());
    return std::max(1,
                    qRound(double(m_options.width.value_or(width)) * m_naturalSize.height() / m_naturalSize.width()));
}

ImageSpec ImageView::spec() const
{
    return {m_source, m_options.fit, m_options.borderRadius, m_options.animate};
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ImageSpec wanted = spec();
    const auto picture = wanted.source.isEmpty() ? nullptr : watchPicture(painter, rect(), wanted, this);
    // Failure is tested before the pixels, and drops the held picture so that it does not come
    // back under a later source.
    if (!picture || picture->status() == Picture::Status::Failed) {
        m_state = ImageState::Failed;
        m_shown = {};
        if (m_options.errorWidget)
            m_options.errorWidget(painter, rect());
        else
            paintImageError(painter, rect(), wanted.borderRadius);
        return;
    }
    m_state = picture->image().isNull() ? ImageState::Loading : ImageState::Shown;
    if (m_state == ImageState::Shown) {
        m_shown = picture->image();
        setNaturalSize(picture->naturalSize());
    }
    if (!m_shown.isNull())
        paintPixels(painter, rect(), m_shown, wanted.fit, wanted.borderRadius);
    else if (m_options.placeholder)
        m_options.placeholder(painter, rect());
    else
        paintImageLoading(painter, rect(), wanted.borderRadius, this);
}

void ImageView::hideEvent(QHideEvent*)
{
    // Lets go of the pixels while hidden; the natural size stays, so the layout does not jump when
    // the widget returns.
    m_shown = {};
}

void ImageView::setNaturalSize(QSize size)
{
    // Called from painting, so a new layout is requested only when the size really changed, and
    // not when both sides are fixed.
    if (std::exchange(m_naturalSize, size) != size && !(m_options.width && m_options.height))
        updateGeometry();
}

ImageSpec OndrelCachedImage::spec() const
{
    ImageSpec spec = ImageView::spec();
    std::optional<int> width = options().width;
    if (!width && options().within)
        width = options().within->width();
    // An address that does not start with "http" becomes empty, which `paintEvent` treats as a
    // failure without asking for a load.
    spec.source = source().startsWith(u"http") ? optimizeOssImageUrl(source(), width) : QString();
    return spec;
}

LottieView::LottieView(const QString& source, ImageOptions options)
    : ImageView(source, withoutStandIns(std::move(options)))
{}

ImageSpec LottieView::spec() const
{
    // The caller's fit and radius are not used: the animation is fitted whole, with square
    // corners.
    return {source(), ImageFit::Contain, 0, options().animate, true};
}

} // namespace ondrel
