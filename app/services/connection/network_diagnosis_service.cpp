/*
 * Runs three checks one after another, reports progress before each, and folds the results into
 * one verdict. A check that fails or times out counts as a "no" and does not stop the ones after
 * it.
 */
#include "services/connection/network_diagnosis_service.h"

#include "core/network/app_env.h"
#include "core/network/downloader.h"
#include "core/network/network_module.h"
#include "core/network/web_socket_manager.h"

#include <QElapsedTimer>

namespace ondrel {

namespace {

constexpr int slowestGoodMs = 450;

// The module must be ready before its entries are used. A lookup that fails or takes over 3 s
// counts as unresolved.
Task<bool> resolves(QString host)
{
    co_await NetworkModule::ready();
    co_return co_await orElse(withTimeout(NetworkModule::entries().resolves(host), 3s), false);
}

} // namespace

Task<DiagnosisResult> NetworkDiagnosisService::runDiagnosis(const QObject* owner,
                                                            std::function<void(double, const QString&)> onProgress)
{
    const QUrl api(AppEnv::apiUrl());
    onProgress(0.15, "正在检测本地网络与域名解析...");
    const bool resolved = co_await resolves(api.host());

    co_await delay(400ms);
    onProgress(0.5, "正在测试 HTTP API 响应延迟...");
    // Started after the pause, so the latency covers the request alone. It is read after a failure
    // too.
    QElapsedTimer stopwatch;
    stopwatch.start();
    const bool answered = co_await succeeds(withTimeout(Downloader::bytes(owner, api, {.timeout = 4s}), 4s));
    const int latency = int(stopwatch.elapsed());

    co_await delay(400ms);
    onProgress(0.85, "正在校验 Redez 长连接保活通道...");
    const bool connected = WebSocketManager::instance().isConnected();
    onProgress(1.0, "诊断完成");

    // Good does not ask about name resolution. With the socket up, an answer after 450 ms is Good
    // and one after 451 ms is Weak; Offline needs all three checks to fail.
    if (connected && answered && latency <= slowestGoodMs)
        co_return {DiagnosisStatus::Good, latency};
    co_return {resolved || answered || connected ? DiagnosisStatus::Weak : DiagnosisStatus::Offline, latency};
}

} // namespace ondrel
