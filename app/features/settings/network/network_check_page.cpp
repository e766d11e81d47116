/*
 * Runs a series of network checks one after another and shows each result as it comes in. run()
 * drives the checks; they pass their findings to add(), which stores them and redraws through
 * showState(). A failed check becomes a result of its own and does not stop the later ones. At the
 * end the results are summed up in a conclusion and in the text of the report. showState() derives
 * all that is visible or enabled from the members, so these have to be set before it is called.
 */
#include "features/settings/network/network_check_page.h"

#include "core/common/owned.h"
#include "core/common/path.h"
#include "core/network/app_env.h"
#include "services/connection/network_probe.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QWebSocket>

namespace ondrel {

namespace {

using NetworkCheck::Level;

// Each try has a limit of 4 s and a pause of 200 ms after it, so six failing ones take about 25 s
// at worst.
constexpr int pingCount = 6;
constexpr qint64 speedTestBytes = 500'000;

ThemeColor colorOf(Level level)
{
    // Info leaves the switch for the return below. With no default, a compiler can warn when a new
    // level is not handled.
    switch (level) {
    case Level::Good: return colors::success;
    case Level::Weak: return colors::warning;
    case Level::Bad: return colors::danger;
    case Level::Info: break;
    }
    return colors::primary;
}

QString iconOf(Level level)
{
    switch (level) {
    case Level::Good: return "check_circle";
    case Level::Weak: return "warning";
    case Level::Bad: return "error";
    case Level::Info: break;
    }
    return "info";
}

QWidget* resultCard(const NetworkCheck::Item& item)
{
    return new Surface(
        cardStyle,
        Row{Padding{16, 14}, Spacing{12}, Aligned{new Icon(iconOf(item.level), 22, colorOf(item.level)), Qt::AlignTop},
            Expanded{Column{Spacing{6}, new Text(item.title, TextStyle{15, colors::text, QFont::DemiBold}),
                            new Text(item.detail, styles::secondary, {0, Qt::AlignLeft, 1.4})}}});
}

int elapsed(const QElapsedTimer& stopwatch)
{
    return int(stopwatch.elapsed());
}

} // namespace

NetworkCheckPage::NetworkCheckPage()
{
    m_bar = new ProgressBar;
    m_step = new Text({}, styles::secondary);
    m_progress = Column{Spacing{8}, m_bar, m_step}.toWidget();
    m_again = new Button("重新检测", [this] { run(); }, {.kind = ButtonKind::Tonal, .height = 44, .textSize = 15});
    m_copy = new Button("复制报告",
                        [this] {
                            QGuiApplication::clipboard()->setText(m_report);
                            ToastUtil::show("检测报告已复制，可发送给客服");
                        },
                        {.height = 44, .textSize = 15});

    setAppBar(new CustomAppBar("网络检测"));
    auto* scroll = new ScrollView(Column{Padding{16}, Spacing{12}, m_progress, m_conclusionCard, m_results, Stretch{}});
    setBody(Column{Expanded{scroll}, Row{Padding{16, 8, 16, 16}, Spacing{12}, Expanded{m_again}, Expanded{m_copy}}});
    // Comes last, as the run uses the bar, the step text and both buttons.
    run();
}

void NetworkCheckPage::step(const QString& text, double progress)
{
    m_step->setText(text);
    m_bar->setProgress(progress);
}

void NetworkCheckPage::add(const NetworkCheck::Item& item)
{
    m_items.append(item);
    showState();
}

void NetworkCheckPage::showState()
{
    m_progress->setVisible(m_running);
    m_again->setEnabled(!m_running);
    // The report is emptied at the start of a run and written at its end, so there is something to
    // copy only after a finished run.
    m_copy->setEnabled(!m_running && !m_report.isEmpty());

    const bool concluded = !m_running && !m_conclusion.title.isEmpty();
    Column conclusion;
    if (concluded) {
        const ThemeColor color = colorOf(m_conclusion.level);
        conclusion.add(new Surface(
            {colors::card, 14, color.faded(0.5)},
            Row{Padding{16}, Spacing{14}, Aligned{new Icon(iconOf(m_conclusion.level), 30, color), Qt::AlignTop},
                Expanded{Column{Spacing{6}, new Text(m_conclusion.title, styles::subtitle),
                                new Text(m_conclusion.detail, styles::secondary, {0, Qt::AlignLeft, 1.4})}}}));
    }
    // Attached even when empty, so that a new run drops the former conclusion.
    conclusion.attachTo(m_conclusionCard);
    m_conclusionCard->setVisible(concluded);

    Column results{Spacing{12}};
    // The cards are built anew from all the items at each call, in the order in which the checks
    // added them.
    for (const NetworkCheck::Item& item : std::as_const(m_items))
        results.add(resultCard(item));
    results.attachTo(m_results);
}

Task<> NetworkCheckPage::run()
{
    // The button is disabled during a run, but this guard holds for any caller: two runs at once
    // would mix their items.
    if (m_running)
        co_return;
    m_running = true;
    // What the last run left is cleared before showState(), or its cards would stay on view.
    m_items.clear();
    m_conclusion = {};
    m_report.clear();
    step({}, 0);
    showState();

    step("正在读取本机网络信息...", 0.05);
    QStringList names;
    for (const QNetworkInterface& each : QNetworkInterface::allInterfaces())
        names.append(each.name());
    // Goes by the names of all interfaces found; with none there is still a result to show.
    add(names.isEmpty() ? NetworkCheck::localNetworkUnknown() : NetworkCheck::localNetwork(names));

    step("正在检测基础联网...", 0.15);
    // Kept for the conclusion. The remaining checks run even if this one fails.
    const bool reachable = co_await checkInternet();

    step("正在检测网络延迟与丢包...", 0.45);
    // Awaited before the speed test starts, so the download does not weigh on the measured delay.
    const NetworkCheck::Item latency = NetworkCheck::latency(co_await ping(QUrl(AppEnv::apiUrl())));
    add(latency);

    step("正在检测实时消息通道...", 0.75);
    co_await checkSocket();

    step("正在测试下载速度...", 0.88);
    co_await checkSpeed();

    step("检测完成", 1.0);
    // The report contains the conclusion, so the conclusion comes first.
    m_conclusion = NetworkCheck::conclude(reachable, latency.level, m_items);
    m_report = NetworkCheck::report(QDateTime::currentDateTime(), NetworkCheck::systemText(), m_conclusion, m_items);
    // Must precede showState(), which hides the conclusion and disables both buttons while this is
    // set.
    m_running = false;
    showState();
}

Task<bool> NetworkCheckPage::checkInternet()
{
    EndsFirst<QNetworkAccessManager> client;
    QElapsedTimer stopwatch;
    stopwatch.start();
    try {
        const NetworkProbe::Answer answer =
            co_await NetworkProbe::get(&client, QUrl(AppEnv::traceUrl() + "/cdn-cgi/trace"), 5s);
        // Whole division leaves the first digit: 204 gives 2 and passes, 302 gives 3. The throw
        // leads to the catch below, so a wrong status counts like a failed connection.
        if (answer.status / 100 != 2)
            throw Error("状态码异常");
        add(NetworkCheck::internet(elapsed(stopwatch), QString::fromUtf8(answer.body)));
        co_return true;
    } catch (const std::exception&) {
        add(NetworkCheck::internetFailed());
        co_return false;
    }
}

// The address is taken by value, as the coroutine needs it beyond its first wait.
Task<NetworkCheck::PingStat> NetworkCheckPage::ping(QUrl address)
{
    // One client serves the whole series, so later tries may reuse the connection of the first.
    EndsFirst<QNetworkAccessManager> client;
    NetworkCheck::PingStat stat;
    for (int i = 0; i < pingCount; ++i) {
        QElapsedTimer stopwatch;
        stopwatch.start();
        // A failed try is counted but adds no sample, so its waiting time does not distort the
        // measured ones.
        if (co_await succeeds(NetworkProbe::get(&client, address, 4s)))
            stat.samples.append(elapsed(stopwatch));
        else
            ++stat.failures;
        co_await delay(200ms);
    }
    co_return stat;
}

Task<> NetworkCheckPage::checkSocket()
{
    EndsFirst<QWebSocket> socket;
    try {
        // If the handshake throws, add() is not reached and the catch adds the failure, so there
        // is one result either way.
        add(NetworkCheck::socket(co_await NetworkProbe::handshake(&socket, QUrl(AppEnv::wsUrl()), 5s)));
    } catch (const std::exception&) {
        add(NetworkCheck::socketFailed());
    }
}

Task<> NetworkCheckPage::checkSpeed()
{
    EndsFirst<QNetworkAccessManager> client;
    QElapsedTimer stopwatch;
    // Started before the request, so the time includes setting up the connection.
    stopwatch.start();
    try {
        const QUrl url(AppEnv::speedTestUrl() + Path("/__down").with("bytes", speedTestBytes).toString());
        const NetworkProbe::Answer answer = co_await NetworkProbe::get(&client, url, 8s);
        if (answer.status / 100 != 2)
            throw Error("状态码异常");
        // Reckons with the bytes that arrived, not with the number asked for.
        add(NetworkCheck::speed(answer.body.size(), elapsed(stopwatch)));
    } catch (const std::exception&) {
        add(NetworkCheck::speedFailed());
    }
}

} // namespace ondrel
