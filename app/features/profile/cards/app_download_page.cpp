/*
 * Fills a share card with the app's name, a code for the download address and one action that
 * copies the address. ShareCardPage is told the file prefix, the saved message and the permission
 * need, while the badge and the rows come from the overrides here.
 */
#include "features/profile/cards/app_download_page.h"

#include "core/network/app_env.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/widgets/images/qr_card.h"

namespace ondrel {

namespace {

// Serves both the copy action and the code, so a missing address reads the same in either place.
constexpr char noDownloadPage[] = "暂未提供下载地址";

/// The logo on white, or the name in its place when the picture is missing.
class LogoBadge : public QWidget {
public:
    LogoBadge() { setFixedSize(QrCardFrame::badgeSize - 8, QrCardFrame::badgeSize - 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), 12, colors::white.get());
        // Painting the picture reports whether it worked; on false the name is drawn over the
        // white that is already there.
        if (!paintAsset(painter, QRectF(rect()).adjusted(8, 8, -8, -8), "assets/images/default/logo.png",
                        Qt::KeepAspectRatio))
            paintText(painter, rect(), "Ondrel", {16, colors::brand, QFont::Black}, Qt::AlignCenter);
    }
};

} // namespace

AppDownloadPage::AppDownloadPage()
    : ShareCardPage("APP下载",
                    {.prefix = "ondrel_download_qr_", .savedToAlbum = "二维码已保存至相册", .asksPermission = true})
{
    // The action keeps its own copy of the address, taken when the page is built.
    const QString page = AppEnv::downloadPageUrl();
    auto* share = new QrCardAction("assets/icons/chat/share.png", "share", "分享",
                                   [page] { copyWithToast(page, "下载链接已复制", noDownloadPage); });
    showCard({share});
}

QWidget* AppDownloadPage::badge() const
{
    return new LogoBadge;
}

QWidget* AppDownloadPage::rows(bool) const
{
    // The code is made from the same address that the share action copies.
    return Column{Spacing{10},
                  new Text("Ondrel", styles::title, centered),
                  new Text("安全便捷的即时通讯软件", styles::secondary, centered),
                  Gap{6},
                  shareCardCode(AppEnv::downloadPageUrl(), noDownloadPage),
                  Gap{2},
                  new Text("扫描下载APP", styles::caption, centered)}
        .toWidget();
}

} // namespace ondrel
