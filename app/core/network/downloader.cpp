/*
 * Waits until the network module is ready and then hands each download to its entry points, so
 * callers need not wait for the module themselves.
 */
#include "core/network/downloader.h"

#include "core/network/network_module.h"

namespace ondrel::Downloader {

Task<QByteArray> bytes(const QObject* owner, QUrl url, DownloadOptions options)
{
    co_await NetworkModule::ready();
    co_return co_await NetworkModule::entries().downloadBytes(owner, std::move(url), std::move(options));
}

Task<> toFile(const QObject* owner, QUrl url, QString filePath, DownloadOptions options)
{
    co_await NetworkModule::ready();
    co_await NetworkModule::entries().downloadToFile(owner, std::move(url), std::move(filePath), std::move(options));
}

} // namespace ondrel::Downloader
