/*
 * Fetches one system notice and shows it either as a web view of its link or as native text and
 * pictures parsed from its rich text. The page starts with a loading state, and the body is
 * replaced once the fetch has ended, well or badly. Pictures load from within their own painting,
 * which also tells the layout when their real size becomes known. A tap on a picture opens a
 * viewer over all the web pictures of the notice.
 */
#include "features/message/pages/chat_system_content_page.h"

#include "core/common/log.h"
#include "core/media/picture.h"
#include "features/message/pages/photo_viewer_page.h"
#include "features/message/pages/system_notice.h"
#include "services/api/message_api_service.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/web_view.h"

#include <QUrl>

namespace ondrel {

namespace {

constexpr ThemeColor background = colors::plainPage;
// The content type that marks a notice as a link; any other value is shown as rich text.
constexpr int linkNotice = 1;

/// A picture as wide as the text, or narrower when it has not the pixels for that.
class NoticeImage : public Pressable {
public:
    explicit NoticeImage(const QString& url) : Pressable("查看图片"), m_url(url)
    {
        // Layouts ask heightForWidth() only of widgets whose policy says that their height depends
        // on the width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override { return {0, heightForWidth(width())}; }

    // Scales down but not up: a picture of 1000 by 500 in a width of 400 gets a height of 200, one
    // of 200 by 100 keeps 100. Until a size is known, a placeholder height stands in. The lower
    // bound of 1 keeps a very flat picture from vanishing through rounding.
    int heightForWidth(int width) const override
    {
        if (m_naturalSize.isEmpty())
            return m_failed ? 120 : 180;
        return std::max(1, qRound(std::min(1.0, double(width) / m_naturalSize.width()) * m_naturalSize.height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // An address that is not on the web would name a local file.
        const auto picture =
            isWebUrl(m_url) ? watchPicture(painter, rect(), {m_url, ImageFit::Contain}, this) : nullptr;
        // Having no picture at all counts as failed, so an address that is refused shows the
        // broken icon and not an endless loading effect.
        adopt(picture ? picture->naturalSize() : QSize(), !picture || picture->status() == Picture::Status::Failed);
        if (picture && !picture->image().isNull()) {
            const QRect area(0, 0, std::min(width(), m_naturalSize.width()), height());
            paintPixels(painter, area, picture->image(), ImageFit::Contain, radius());
        } else if (m_failed) {
            fillRounded(painter, rect(), radius(), colors::field);
            paintIcon(painter, centeredIn(rect(), {36, 36}), "broken_image", colors::hint);
        } else {
            paintImageLoading(painter, rect(), radius(), this);
        }
        paintFocusRing(painter, rect());
    }

private:
    // Runs on every paint, so it asks for a new layout only when the height really changes; asking
    // each time could keep layout and painting going in a circle. An empty size does not erase one
    // already known.
    void adopt(QSize naturalSize, bool failed)
    {
        const int before = heightForWidth(width());
        m_failed = failed;
        if (!naturalSize.isEmpty())
            m_naturalSize = naturalSize;
        if (heightForWidth(width()) != before)
            updateGeometry();
    }

    QString m_url;
    QSize m_naturalSize;
    bool m_failed = false;
};

QWidget* buildImage(const QString& url, QStringList gallery)
{
    auto* image = new NoticeImage(url);
    if (!isWebUrl(url))
        return image;
    // The list is this function's own copy. It is filtered before the index is looked up, so the
    // index fits what the viewer receives: with a web, a local and a web address, a tap on the
    // last opens index 1.
    gallery.removeIf([](const QString& each) { return !isWebUrl(each); });
    image->setOnTap([image, url, gallery] {
        auto* viewer =
            new PhotoViewerPage(gallery.isEmpty() ? QStringList{url} : gallery, int(gallery.indexOf(url)), true);
        Navigator::of(image)->push(pageLayer(viewer, {Transition::Fade}));
    });
    return image;
}

QWidget* buildParagraph(const QList<NoticeDocument::Run>& runs)
{
    QString text;
    QList<TextRange> bold;
    for (const auto& run : runs) {
        // The range is recorded before the run is appended, as its start is the length so far: "Hi
        // " followed by a bold "Bob" gives start 3 and length 3.
        if (run.isBold)
            bold.append({int(text.size()), int(run.text.size())});
        text += run.text;
    }
    auto* paragraph = new Text(text, {16, colors::text.faded(0.9)}, {.maxLines = 0, .lineHeight = 1.6});
    paragraph->setBoldRanges(bold);
    return paragraph;
}

QWidget* buildNativeHtmlContent(const QString& html)
{
    const auto document = NoticeDocument::parse(html);
    Column column{Padding{20, 16}};
    for (const auto& block : document.blocks) {
        if (block.imageUrl.isEmpty())
            column.add(buildParagraph(block.runs)).add(Gap{12});
        else
            column.add(Gap{8}).add(buildImage(block.imageUrl, document.images)).add(Gap{8});
    }
    return new ScrollView(limitedWidth(column.add(Stretch{}).toWidget(), 680));
}

QWidget* buildLinkContent(const QString& link)
{
    const QUrl address(link.trimmed());
    // create() may give no view; that case and an address that is not on the web both end in the
    // message below.
    if (WebView* view = isWebUrl(address.toString()) ? WebView::create() : nullptr) {
        view->load(address);
        return view;
    }
    auto* status = new StatusView;
    status->showEmpty("无法打开此链接\n" + link, "link_off");
    return status;
}

} // namespace

ChatSystemContentPage::ChatSystemContentPage(const QString& id, const QString& title)
    : AppScaffold({.backgroundColor = background, .constrainOnDesktop = false})
{
    setAppBar(new CustomAppBar(title, background));
    fetchContent(id);
}

// Takes the id by value, because the coroutine goes on after the constructor and the reference
// passed to it are gone.
Task<> ChatSystemContentPage::fetchContent(QString id)
{
    auto* status = new StatusView;
    status->showLoading();
    setBody(status);
    Json notice;
    try {
        notice = co_await MessageApiService::fetchSystemNoticeContent(id);
    } catch (const std::exception& error) {
        // The error is only logged. The notice then keeps its default value and goes through the
        // same choice below, which replaces the loading state.
        debugLog("[fetchContent] error: %1", errorText(error));
    }
    const QString link = notice["externLink"].text();
    // A notice of the link type without a link falls back to its rich text.
    if (notice["contentType"].integer() == linkNotice && !link.isEmpty())
        setBody(buildLinkContent(link));
    else
        setBody(buildNativeHtmlContent(decodeRichText(notice["richText"].text())));
}

} // namespace ondrel
