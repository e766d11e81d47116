/*
 * Lays a header, two arrows and a pill over a gallery that starts on preview addresses, and swaps
 * single pages to their originals. The gallery's current page drives the rest: counter, arrows and
 * pill follow it, while keys and arrows only ask the gallery to move. Two collections keyed by
 * page hold the state of the originals, one for those on show and one for running fetches. A tap
 * on the pill fetches and decodes, then checkIfOriginCached() makes the swap. updateOriginPill()
 * has to follow a change to either collection, as the pill keeps only a copy.
 */
#include "features/message/pages/photo_viewer_page.h"

#include "core/network/media_cache.h"
#include "features/message/pages/viewer_pieces.h"
#include "services/images/image_loader.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/desktop_clipboard_util.h"
#include "shared/widgets/toast_util.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

// The list comes by value and is rewritten in place, so the caller's list stays as it was.
QStringList mapped(QStringList urls, QString (*rule)(const QString&))
{
    std::ranges::transform(urls, urls.begin(), rule);
    return urls;
}

// The address is taken by value: the caller passes a temporary, which a reference would outlive
// once the coroutine is suspended.
Task<> copyImage(QString address)
{
    ToastUtil::show("正在复制图片...");
    const bool copied = co_await DesktopClipboardUtil::copyImageToClipboard(address);
    ToastUtil::show(copied ? "已复制图片到剪贴板" : "复制图片失败");
}

} // namespace

/// Offers the original, shows how far it has come, or says that it is on show.
class OriginPill : public Pressable {
public:
    explicit OriginPill(Action onTap) : Pressable({}, std::move(onTap), 100) {}

    void present(bool isLoaded, std::optional<double> progress)
    {
        m_isLoaded = isLoaded;
        m_progress = progress;
        // The share is cut, not rounded: 0.456 gives 45%. A share of 0 means that no usable total
        // is known yet, so no number is shown.
        setLabel(isLoaded        ? "已是原图"
                 : !progress     ? "查看原图"
                 : *progress > 0 ? QString("正在加载 %1%").arg(int(*progress * 100))
                                 : "正在加载原图...");
        setCursor(isOffer() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        updateGeometry();
        update();
    }

    // The text starts at 36, behind the glyph, so 51 leaves 15 free at its right. paintEvent()
    // relies on the same 36.
    QSize sizeHint() const override { return {textWidth(accessibleName(), style) + 51, lineHeight(style) + 14}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), radius(), colors::black.faded(0.6));
        // Only an offer brightens under the pointer, from 0.08 up to 0.2.
        fillRounded(painter, rect(), radius(), colors::white.faded(0.08 + (isOffer() ? 0.12 * hoverShare() : 0)));
        strokeRounded(painter, rect(), radius(), colors::white.faded(isOffer() ? 0.3 : 0.12));
        const QRectF glyph = centeredIn(QRectF(14, 0, 16, height()), {16, 16});
        if (m_progress)
            paintProgress(painter, centeredIn(glyph, {13, 13}));
        else
            paintIcon(painter, glyph, m_isLoaded ? "check_circle" : "hd", m_isLoaded ? colors::success : colors::white);
        paintText(painter, rect().adjusted(36, 0, 0, 0), accessibleName(), style);
        paintFocusRing(painter, rect());
    }

private:
    static constexpr TextStyle style{12, colors::white};

    bool isOffer() const { return !m_isLoaded && !m_progress; }

    void paintProgress(QPainter& painter, const QRectF& ring)
    {
        // Without a share to draw, a spinner stands in for the ring.
        if (m_progress <= 0)
            return paintSpinner(painter, ring, loopPhase(this, 1s), colors::white);
        strokeRounded(painter, ring, ring.width(), colors::white.faded(0.25), 2);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree and against the clock. The arc starts at twelve
        // and the minus turns it clockwise: 0.25 gives -1440, a quarter of the ring.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, qRound(-360 * 16 * m_progress.value_or(0)));
    }

    bool m_isLoaded = false;
    std::optional<double> m_progress;
};

// The initializers depend on the order of the fields: `m_urls` has to be filled before the gallery
// derives its previews from it.
PhotoViewerPage::PhotoViewerPage(const QStringList& urls, int index, bool canSave)
    : m_urls(mapped(urls, normalizeUrl)),
      m_gallery(new PhotoGallery(mapped(m_urls, getPreviewUrl), index)),
      m_originPill(new OriginPill([this] { loadOriginImage(currentIndex()); }))
{
    Column{m_gallery}.attachTo(this);
    Column{Padding{16, 12, 16, 20},
           buildHeader(canSave),
           Stretch{},
           Row{buildArrow(-1), Stretch{}, buildArrow(1)},
           Stretch{},
           Centered{m_originPill}}
        .attachTo(m_gallery);
    // The pill is hidden for local pictures. Keeping its room stops the stretches from moving the
    // arrows when that happens.
    QSizePolicy keepsRoom = m_originPill->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_originPill->setSizePolicy(keepsRoom);

    m_gallery->tapped.listen(this, [this] { ResponsiveUtil::pop(this); });
    m_gallery->current().watch(this, [this](int page) {
        // The check comes first because the pill reads the set that it may add to.
        checkIfOriginCached(page);
        updateOriginPill();
    });
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

QWidget* PhotoViewerPage::buildHeader(bool canSave)
{
    auto* counter = new Text({}, styles::subtitle.in(colors::white));
    m_gallery->current().watch(
        this, [this, counter](int page) { counter->setText(QString("%1/%2").arg(page + 1).arg(m_urls.size())); });
    // Looked up at each click, so copying and saving take the page that is current then, and its
    // original rather than the preview.
    const auto address = [this] { return m_urls[currentIndex()]; };
    auto* copy = new ViewerButton("content_copy", "复制图片到剪贴板", [address] { copyImage(address()); });
    auto* save = canSave ? new MediaSaveButton(MediaKind::Image, "保存到相册", address) : nullptr;
    // The two expanded sides share the rest of the width, which holds the counter in the middle
    // however many buttons each side has.
    QWidget* header = Row{Expanded{Row{viewerCloseButton(), Stretch{}}},
                          Centered{new Surface({colors::black.faded(0.45), 100}, Row{Padding{14, 3}, counter})},
                          Expanded{Row{Spacing{10}, Stretch{}, copy, save}}}
                          .toWidget();
    desktopLayoutProvider().watch(copy, [copy](bool desktop) { copy->setVisible(desktop); });
    return header;
}

QWidget* PhotoViewerPage::buildArrow(int step)
{
    auto* arrow = new ViewerButton(
        step < 0 ? "chevron_left" : "chevron_right", step < 0 ? "上一张" : "下一张",
        [this, step] { m_gallery->goTo(currentIndex() + step); }, 44, true);
    // It hides at the last page, and must not take the keyboard with it.
    arrow->setFocusPolicy(Qt::NoFocus);
    // The parent is set before `follow` can show the arrow, since a widget without a parent would
    // open as a window of its own.
    arrow->setParent(m_gallery);
    const auto follow = [this, arrow, step] {
        // With three pictures, the right arrow on page 2 gets 3 as `next` and hides; the left one
        // on page 0 gets -1.
        const int next = currentIndex() + step;
        arrow->setVisible(ResponsiveUtil::isDesktop() && next >= 0 && next < m_urls.size());
    };
    desktopLayoutProvider().listen(arrow, follow);
    m_gallery->current().watch(arrow, follow);
    return arrow;
}

void PhotoViewerPage::keyPressEvent(QKeyEvent* event)
{
    // Right gives 1, Left -1 and other keys 0, which are left unaccepted so that a parent may use
    // them. A held key is accepted but turns only one page.
    const int step = (event->key() == Qt::Key_Right) - (event->key() == Qt::Key_Left);
    event->setAccepted(step != 0);
    if (step != 0 && !event->isAutoRepeat())
        m_gallery->goTo(currentIndex() + step);
}

// Puts the original on show if it needs no download, and does nothing otherwise. Both a page
// change and the end of a fetch come through here.
void PhotoViewerPage::checkIfOriginCached(int index)
{
    // While a fetch runs, its file may already be cached but not yet proven to be a picture.
    if (m_originProgress.contains(index))
        return;
    // An address that is not on the web has nothing to download, so it counts as the original at
    // once.
    if (isWebUrl(m_urls[index]) && MediaCache::instance().cachedFile(m_urls[index]).isEmpty())
        return;
    m_originLoadedIndexes.insert(index);
    m_gallery->setSource(index, m_urls[index]);
}

// Keeps to the page it was started for, even if the gallery has moved on meanwhile. Calls for a
// page that is loaded or being fetched end at once.
Task<> PhotoViewerPage::loadOriginImage(int index)
{
    if (m_originProgress.contains(index) || m_originLoadedIndexes.contains(index))
        co_return;
    const QString url = m_urls[index];
    const Progress onProgress(this, [this, index](qint64 done, qint64 total) {
        // 512 of 2048 bytes give 0.25. An unknown total, or one smaller than what has arrived,
        // gives 0 and so the spinner.
        m_originProgress[index] = total > 0 && total >= done ? double(done) / double(total) : 0;
        updateOriginPill();
    });
    // Enters the page into `m_originProgress` before the first wait, so a second tap finds it
    // there and returns.
    onProgress(0, 0);
    try {
        co_await MediaCache::instance().fetch(url, onProgress, MediaCache::maxPictureBytes);
        // Decoding here lets a file that is no picture fail into the handler below, before the
        // gallery is pointed at it.
        co_await ImageLoader::instance().load({url, {size()}});
    } catch (const std::exception& error) {
        // What is no picture must not pass for the original next time.
        MediaCache::instance().remove(url);
        ToastUtil::show("原图加载失败: " + errorText(error));
    }
    // The entry has to go first, or checkIfOriginCached() would return early. After a failure the
    // file is gone from the cache, so the pill offers the original again.
    m_originProgress.remove(index);
    checkIfOriginCached(index);
    updateOriginPill();
}

void PhotoViewerPage::updateOriginPill()
{
    const int index = currentIndex();
    const auto progress = m_originProgress.constFind(index);
    // No entry and an entry of 0 differ: the first is an offer, the second a fetch without a known
    // share.
    m_originPill->present(m_originLoadedIndexes.contains(index),
                          progress == m_originProgress.cend() ? std::nullopt : std::optional(*progress));
    m_originPill->setVisible(isWebUrl(m_urls[index]));
}

} // namespace ondrel
