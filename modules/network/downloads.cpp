/*
 * Fetches an http or https address into memory or into a file. Both entry points give a Download
 * their sink, wait for it to finish and call throwIfFailed before they use what was written.
 * Failures during the transfer are only recorded, and become exceptions there.
 */
#include "core/common/process_wide.h"
#include "http_transfer.h"
#include "network.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace ondrel::net {

namespace {

// 67108864 bytes, used when the caller sets no cap; downloadToFile adds none of its own.
constexpr qint64 defaultMemoryCap = 64 << 20;
constexpr char cannotWrite[] = "无法写入文件，请检查磁盘空间和权限";

QNetworkReply* start(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        throw ApiException("下载地址无效");
    // Not the manager of the API, whose requests must never queue behind pictures.
    static ProcessWide<QNetworkAccessManager> network;
    QNetworkRequest request(url);
    // Redirects may lead to another host, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return network.get().get(request);
}

/// Pours the body of a successful answer into a device as it comes.
class Download : public HttpTransfer {
public:
    // The sink is held by reference, so callers declare it before the download. The base reads the
    // options before they are moved into the member.
    Download(const QUrl& url, QIODevice& sink, DownloadOptions options)
        : HttpTransfer(
              start(url),
              {.deadline = options.deadline.value_or(30min), .silence = options.timeout, .maxBytes = options.maxBytes}),
          m_sink(sink),
          m_options(std::move(options))
    {}

    void throwIfFailed() const
    {
        // Comes first, because the abort after a failed write would otherwise be reported as a
        // connection failure.
        if (m_refusal)
            throw ApiException(m_refusal);
        if (isTooLarge())
            throw ApiException("文件过大");
        if (status() >= 400)
            throw ApiException(isUnavailable() ? failureText() : QString("下载失败 (%1)").arg(status()), status());
        if (!succeeded())
            throw ApiException(failureText());
    }

private:
    void take(const QByteArray& chunk) override
    {
        // The page behind a 404 must not end up in the sink, nor anything after a failed write.
        if (status() / 100 != 2 || m_refusal)
            return;
        const QVariant length = reply()->header(QNetworkRequest::ContentLengthHeader);
        m_received += chunk.size();
        if (m_sink.write(chunk) != chunk.size()) {
            m_refusal = cannotWrite;
            return abort();
        }
        // A copy, because the handler may cancel the download.
        Progress(m_options.onProgress)(m_received, length.isValid() ? length.toLongLong() : -1);
    }

    QIODevice& m_sink;
    DownloadOptions m_options;
    qint64 m_received = 0;
    const char* m_refusal = nullptr;
};

} // namespace

Task<QByteArray> downloadBytes(const QObject*, QUrl url, DownloadOptions options)
{
    options.maxBytes = options.maxBytes.value_or(defaultMemoryCap);
    options.deadline = options.deadline.value_or(2min);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const Download download(url, buffer, std::move(options));
    co_await download.finished();
    download.throwIfFailed();
    co_return buffer.data();
}

Task<> downloadToFile(const QObject*, QUrl url, QString filePath, DownloadOptions options)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a throw
    // before that leaves an existing file as it was.
    QSaveFile file(filePath);
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()) || !file.open(QIODevice::WriteOnly))
        throw ApiException(cannotWrite);
    const Download download(url, file, std::move(options));
    co_await download.finished();
    download.throwIfFailed();
    if (!file.commit())
        throw ApiException(cannotWrite);
}

} // namespace ondrel::net
