/*
 * Turns raw measurements of a device's connection into graded items, one overall conclusion and a
 * plain-text report. The functions keep no state and send no requests: a caller passes in
 * interface names, times, byte counts or a PingStat, and takes the matching failure function when
 * a probe brought no result. conclude weighs reachability, a latency level and the finished items
 * against each other. report then writes the conclusion and the items in the order in which it
 * gets them.
 */
#include "features/settings/network/network_check_rules.h"

#include <QHash>
#include <QSysInfo>

#include <numeric>

namespace ondrel::NetworkCheck {

namespace {

// The limit is inclusive for both internet and socket: 1500 ms is still Good, 1501 ms is Weak.
constexpr int slowestGoodMs = 1500;
// Compared with the mean of the answered requests, not with the slowest one; a mean of exactly 600
// is still Good.
constexpr int slowestGoodPingMs = 600;

// Only the names are lowercased, so the prefixes must be given in lower case or they match
// nothing.
bool anyStartsWith(const QStringList& names, std::initializer_list<const char*> prefixes)
{
    return std::ranges::any_of(names, [&](const QString& name) {
        const QString lower = name.toLower();
        return std::ranges::any_of(prefixes, [&](const char* prefix) { return lower.startsWith(prefix); });
    });
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QString("-") : text;
}

} // namespace

QString reportWord(Level level)
{
    switch (level) {
    case Level::Good: return "正常";
    case Level::Weak: return "较差";
    case Level::Bad: return "异常";
    case Level::Info: break;
    }
    return "信息";
}

double PingStat::lossRate() const
{
    const int total = failures + int(samples.size());
    // Counting "nothing asked" as total loss avoids a division by zero and makes latencyLevel
    // answer Bad for an empty stat.
    return total == 0 ? 1.0 : double(failures) / total;
}

int PingStat::min() const
{
    // An empty list has no smallest element to dereference, hence the early -1.
    return samples.isEmpty() ? -1 : *std::ranges::min_element(samples);
}

int PingStat::max() const
{
    return samples.isEmpty() ? -1 : *std::ranges::max_element(samples);
}

int PingStat::avg() const
{
    // The sum runs in 64 bits so that adding many samples can't overflow an int. Samples of 100
    // and 101 give 100.
    return samples.isEmpty() ? -1 : int(std::accumulate(samples.begin(), samples.end(), qint64(0)) / samples.size());
}

Item localNetwork(const QStringList& interfaceNames)
{
    QStringList kinds;
    if (anyStartsWith(interfaceNames, {"en0", "wlan"}))
        kinds.append("Wi-Fi");
    if (anyStartsWith(interfaceNames, {"pdp_ip", "rmnet", "ccmni"}))
        kinds.append("蜂窝数据");
    // "tun" is matched from the start of a name and misses "utun0", so both prefixes are listed.
    const bool vpn = anyStartsWith(interfaceNames, {"utun", "tun", "ppp", "ipsec", "wg"});
    QString detail = "类型：" + (kinds.isEmpty() ? QString("未知") : kinds.join(" + "));
    if (vpn)
        detail += "\n检测到可能开启了 VPN/代理，可能影响连接速度";
    return {"本机网络", vpn ? Level::Weak : Level::Info, detail};
}

Item localNetworkUnknown()
{
    return {"本机网络", Level::Info, "无法读取网络信息"};
}

Item internet(int elapsedMs, const QString& trace)
{
    QHash<QString, QString> values;
    for (const QString& line : trace.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Skips lines without "=" (-1) and lines with nothing before it (0). The split is at the
        // first "=", so "a=b=c" stores "b=c" under "a".
        if (equals >= 1)
            values.insert(line.left(equals), line.mid(equals + 1).trimmed());
    }
    // The two trace values go into one arg call, so a "%3" inside the first would not be taken for
    // a placeholder.
    return {"互联网连通", elapsedMs <= slowestGoodMs ? Level::Good : Level::Weak,
            QString("可以访问互联网（%1ms）\n出口 IP：%2，地区：%3")
                .arg(elapsedMs)
                .arg(orDash(values.value("ip")), orDash(values.value("loc")))};
}

Item internetFailed()
{
    return {"互联网连通", Level::Bad, "无法访问互联网，请检查 Wi-Fi/蜂窝数据是否可用，或是否开启了飞行模式"};
}

Level latencyLevel(const PingStat& stat)
{
    // One loss in three requests (0.333) stays under the limit and ends as Weak; two in five (0.4)
    // is Bad. Testing for samples here also keeps the -1 of avg out of the comparison below.
    if (stat.samples.isEmpty() || stat.lossRate() > 0.34)
        return Level::Bad;
    if (stat.lossRate() > 0 || stat.avg() > slowestGoodPingMs)
        return Level::Weak;
    return Level::Good;
}

QString latencyText(const PingStat& stat)
{
    const int total = stat.failures + int(stat.samples.size());
    if (stat.samples.isEmpty())
        return QString("全部超时/失败（%1/%2）").arg(stat.failures).arg(total);
    return QString("平均 %1ms，最快 %2ms，最慢 %3ms，丢包 %4%（%5/%6）")
        .arg(stat.avg())
        .arg(stat.min())
        .arg(stat.max())
        .arg(QString::number(stat.lossRate() * 100, 'f', 0))
        .arg(stat.failures)
        .arg(total);
}

Item latency(const PingStat& stat)
{
    return {"网络延迟与丢包", latencyLevel(stat), latencyText(stat)};
}

Item socket(int elapsedMs)
{
    return {"消息长连接", elapsedMs <= slowestGoodMs ? Level::Good : Level::Weak,
            QString("握手成功（%1ms）").arg(elapsedMs)};
}

Item socketFailed()
{
    return {"消息长连接", Level::Bad, "连接失败/超时：可能导致消息收发延迟、发送失败"};
}

Item speed(qint64 bytes, int elapsedMs)
{
    const double seconds = elapsedMs / 1000.0;
    // 1,250,000 bytes in 2000 ms are 10,000,000 bits in 2 s, so 5.0 Mbps, shown with 1221KB. A
    // time of zero gives 0 instead of dividing, and thus Weak.
    const double mbps = seconds > 0 ? double(bytes) * 8 / seconds / 1'000'000 : 0;
    return {"下载速度（参考）", mbps < 1 ? Level::Weak : Level::Good,
            QString("约 %1 Mbps（%2KB / %3s）")
                .arg(QString::number(mbps, 'f', 1))
                .arg(qRound64(double(bytes) / 1024))
                .arg(QString::number(seconds, 'f', 1))};
}

Item speedFailed()
{
    return {"下载速度（参考）", Level::Weak, "测速失败/超时，网络带宽可能很低"};
}

Conclusion conclude(bool reachable, Level latency, const QList<Item>& items)
{
    if (!reachable)
        return {Level::Bad, "您的手机当前无法访问互联网", "请检查 Wi-Fi/蜂窝数据、飞行模式，或更换网络后重试。"};
    if (latency == Level::Bad)
        return {Level::Bad, "当前网络连接异常",
                "这通常是当前网络线路不稳定或受运营商限制。建议切换网络（Wi-Fi/蜂窝互换），或更换稳定网络后重试。"};
    // The order of the tests matters: reachability outranks latency, and latency outranks the
    // items. Weak items, such as a detected VPN or a failed speed test, don't prevent the good
    // verdict, while one Bad item, such as a failed socket, turns it into the Weak one below.
    if (latency == Level::Good &&
        std::ranges::none_of(items, [](const Item& item) { return item.level == Level::Bad; }))
        return {Level::Good, "您的网络状态良好", "如仍遇到问题，请点击“复制报告”发送给客服，便于我们排查。"};
    return {Level::Weak, "网络不太稳定",
            "存在延迟高或丢包，可能造成消息发送慢、图片加载慢。建议切换网络后重试，并将报告发送给客服。"};
}

QString systemText()
{
    return QSysInfo::kernelType() + ' ' + QSysInfo::prettyProductName();
}

QString report(const QDateTime& at, const QString& system, const Conclusion& conclusion, const QList<Item>& items)
{
    QString text = "【网络检测报告】\n";
    text += "时间：" + at.toString("yyyy-MM-dd HH:mm:ss.zzz") + '\n';
    text += "系统：" + system + '\n';
    text += "结论：" + conclusion.title + "\n\n";
    for (const Item& item : items)
        text += "■ " + item.title + "（" + reportWord(item.level) + "）\n" + item.detail + "\n\n";
    return text;
}

} // namespace ondrel::NetworkCheck
