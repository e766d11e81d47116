/*
 * Runs a connection check and shows its progress on a disc, then a verdict with colour, icon and
 * advice. The first check starts from the constructor and later ones from the buttons, all through
 * the same coroutine. It restarts a shared task scope, fills the status area with a progress text,
 * waits for the result and replaces that text with a result card. Reconnecting is the same check
 * with a forced socket connection before it.
 */
#include "features/message/pages/network_diagnosis_page.h"

#include "core/network/web_socket_manager.h"
#include "features/message/pages/radar_disc.h"
#include "services/connection/network_diagnosis_service.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// The bright accents would vanish on the light page, so there they are deeper.
using palette::networkDiagnosisPage::scanning;

struct Verdict {
    ThemeColor accent;
    const char* icon;
    const char* headline;
    const char* advice;
};

// Offline leaves the switch for the return below it, so a value outside the listed ones also gets
// the offline verdict and the function has a result on every path.
Verdict verdictOf(DiagnosisStatus status)
{
    switch (status) {
    case DiagnosisStatus::Good:
        return {palette::networkDiagnosisPage::good, "verified_user", "网络极速畅通", "服务器与 Socket 通道连接优良"};
    case DiagnosisStatus::Weak:
        return {palette::networkDiagnosisPage::weak, "signal_cellular_nodata", "当前网络信号较弱",
                "延迟较大，建议切换 Wi-Fi 或 5G 网络"};
    case DiagnosisStatus::Offline: break;
    }
    return {palette::networkDiagnosisPage::offline, "wifi_off", "网络连接彻底断开",
            "请检查系统网络、蜂窝移动数据或代理 VPN"};
}

QWidget* buildResultCard(const DiagnosisResult& result)
{
    const Verdict verdict = verdictOf(result.status);
    // Offline shows a fixed text in place of the measured number; otherwise a latency of 35 reads
    // "35 ms".
    const QString latency =
        result.status == DiagnosisStatus::Offline ? "超时 ∞" : QString("%1 ms").arg(result.latencyMs);
    auto* badge = new Surface({verdict.accent.faded(0.16), 100},
                              Row{Padding{12, 4}, new Text(latency, {13, verdict.accent, QFont::Bold})});
    return new Surface({verdict.accent.faded(0.07), 18, verdict.accent.faded(0.4)},
                       Column{Padding{20, 18}, Spacing{8},
                              Row{Spacing{8}, Expanded{new Text(verdict.headline, styles::title)}, badge},
                              new Text(verdict.advice, styles::secondary, wrapped)});
}

} // namespace

NetworkDiagnosisPage::NetworkDiagnosisPage() : m_radar(new RadarDisc)
{
    auto* again = new Button("重新检测", [this] { startDiagnosis(); },
                             {.kind = ButtonKind::Neutral, .height = 46, .textSize = 15, .icon = "refresh"});
    auto* reconnect = new Button("一键重连", [this] { reconnectAndRetry(); },
                                 {.kind = ButtonKind::Filled, .height = 46, .textSize = 15, .icon = "bolt"});
    m_buttons = Row{Spacing{14}, Expanded{again}, Expanded{reconnect}}.toWidget();
    // The disc keeps its size whatever the status area holds.
    m_status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    setAppBar(new CustomAppBar("网络诊断"));
    setBody(Column{Padding{24, 0, 24, 28}, Expanded{m_radar, 5}, Expanded{m_status, 4}, m_buttons});
    // Must come last: the check writes to the disc, the status area and the buttons, which all
    // have to exist by then.
    startDiagnosis();
}

Task<> NetworkDiagnosisPage::startDiagnosis()
{
    // The scope is restarted before the status area is refilled, because the progress callback of
    // a run holds that run's own step label.
    co_await m_check.restart();
    auto* step = new Text("正在扫描本地与服务器节点...", styles::secondary, centered);
    Column{Spacing{8}, Stretch{}, new Text("正在进行深度全网检测", styles::title, centered), step, Stretch{}}.attachTo(
        m_status);
    m_radar->showProgress(0, scanning);
    // Keeps the buttons from starting a second run while this one is under way; they are enabled
    // again once the result is shown.
    m_buttons->setEnabled(false);

    // The callback moves the disc and the text together, in the neutral scanning colour, since the
    // verdict's accent is not known until the run ends.
    const DiagnosisResult result =
        co_await NetworkDiagnosisService::runDiagnosis(&m_check, [this, step](double fraction, const QString& text) {
            m_radar->showProgress(fraction, scanning);
            step->setText(text);
        });

    const Verdict verdict = verdictOf(result.status);
    m_radar->showOutcome(verdict.icon, verdict.accent);
    Column{Stretch{}, buildResultCard(result), Stretch{}}.attachTo(m_status);
    m_buttons->setEnabled(true);
}

Task<> NetworkDiagnosisPage::reconnectAndRetry()
{
    ToastUtil::show("正在发起到服务器的 Socket 强制重连...");
    // Waits for the connection attempt first, so that the check which follows looks at the new
    // connection and not the old one.
    co_await WebSocketManager::instance().connect(true);
    startDiagnosis();
}

} // namespace ondrel
