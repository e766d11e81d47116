/*
 * Keeps the loaded stickers and the state of one running upload, and changes both through the
 * sticker and upload services. Pages are appended as they are asked for. Adding a sticker prepares
 * the picture, uploads it, saves the resulting link and then reloads from the first page; a
 * removal edits the loaded list once the server has agreed.
 */
#include "features/message/emoji/sticker_collection.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/media/picture_decoder.h"
#include "core/platform/app_paths.h"
#include "services/api/sticker_api_service.h"
#include "services/upload/upload_api_service.h"
#include "shared/widgets/toast_util.h"

#include <QFile>

namespace ondrel {

namespace {

constexpr qint64 smallFileBytes = 200 << 10;
constexpr int smallSide = 512;

/// The file to upload: a GIF or a small picture as it is, any other as a PNG at `pngPath`. It blocks.
QString compressStickerImage(const QString& path, const QString& pngPath)
{
    try {
        QFile file(path);
        if (!file.open(QFile::ReadOnly))
            throw Error(file.errorString());
        // Peeking leaves the read position at the start, so readAll below still gets the whole
        // file. A GIF goes up untouched because a PNG would lose its animation.
        if (file.peek(3) == "GIF")
            return path;
        const QImage picture = decodePicture(file.readAll());
        const bool isSmall = file.size() < smallFileBytes && std::max(picture.width(), picture.height()) <= smallSide;
        // A PNG that can't be written falls back to the original file.
        return !isSmall && picture.save(pngPath, "png") ? pngPath : path;
    } catch (const std::exception& error) {
        debugLog("[Sticker Compress Warning] %1", errorText(error));
        return path;
    }
}

} // namespace

StickerCollection& StickerCollection::instance()
{
    static ProcessWide<StickerCollection> one;
    return one.get();
}

Task<> StickerCollection::load(bool refresh)
{
    if (m_loading || !(refresh || m_hasMore))
        co_return;
    m_loading = true;
    const Finally idle(this, [this] { m_loading = false; });
    if (refresh) {
        m_nextPage = 1;
        m_hasMore = true;
        m_stickers.set({});
    }
    try {
        const StickerPage page = co_await StickerApiService::list(m_nextPage);
        m_stickers.set(m_stickers.get() + page.records);
        ++m_nextPage;
        // An empty page ends the loading even if the total promises more, or scrolling would keep
        // asking. After a failure the page number stays, so the next call tries the same page.
        m_hasMore = !page.records.isEmpty() && m_stickers->size() < page.total;
    } catch (const std::exception& error) {
        debugLog("[_loadStickers] ERROR: %1", errorText(error));
    }
}

Task<> StickerCollection::add(QString picturePath)
{
    // A set upload state serves as the lock: it is filled below before the first suspension, so a
    // second call can't slip in between.
    if (m_upload.get())
        co_return;
    const QString pngPath = AppPaths::temporary() + "/sticker_" + QString::number(nowMs()) + ".png";
    const Finally idle(this, [this, pngPath] {
        QFile::remove(pngPath);
        m_upload.set({});
    });
    try {
        m_upload.set(StickerUpload{"压缩中..."});
        const QString file = co_await runInBackground([=] { return compressStickerImage(picturePath, pngPath); });
        // Shows "0%" with a progress of 0, for which the grid paints a spinner until bytes are
        // reported.
        showProgress(0, 1);
        const Json uploaded = co_await UploadApiService::uploadImage(
            file, false, {this, [this](qint64 sent, qint64 total) { showProgress(sent, total); }});
        const QString imageUrl = uploaded.first("originUrl", "imageUrl", "url").text();
        if (imageUrl.isEmpty())
            co_return ToastUtil::show("上传失败，未获取到图片链接");

        m_upload.set(StickerUpload{"保存中...", 1});
        const QSize size = co_await runInBackground([file] { return pictureFileSize(file); });
        if (!size.isValid())
            throw Error("无法识别的图片");
        co_await StickerApiService::save(imageUrl, uploaded["thumbUrl"].text(imageUrl), size);
        ToastUtil::show("添加成功");
        load(true);
    } catch (const std::exception& error) {
        ToastUtil::show("添加表情失败: " + errorText(error));
    }
}

void StickerCollection::showProgress(qint64 sent, qint64 total)
{
    if (total <= 0)
        return;
    const double share = std::clamp(double(sent) / double(total), 0.0, 1.0);
    // The percentage is cut off, not rounded: 995 of 1000 bytes shows "99%".
    m_upload.set(StickerUpload{QString::number(int(share * 100)) + u'%', share});
}

Task<> StickerCollection::remove(Json sticker)
{
    try {
        co_await StickerApiService::remove(sticker["id"].text());
        ToastUtil::show("删除成功");
        // Matches by id, since the list may have been reloaded during the request and a position
        // would then point elsewhere.
        m_stickers.update(
            [&](QList<Json>& all) { all.removeIf([&](const Json& s) { return s["id"] == sticker["id"]; }); });
    } catch (const std::exception& error) {
        ToastUtil::show("删除失败: " + errorText(error));
    }
}

} // namespace ondrel
