#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

/// The verdicts of the network check, without widgets or network.
namespace ondrel::NetworkCheck {

enum class Level { Good, Weak, Bad, Info };

/// "正常", "较差", "异常" or "信息".
QString reportWord(Level level);

struct Item {
    QString title;
    Level level = Level::Info;
    /// May hold line breaks.
    QString detail;

    bool operator==(const Item&) const = default;
};

/// The latency probe: the milliseconds of each answered request, and the requests that got no answer.
struct PingStat {
    QList<int> samples;
    int failures = 0;

    /// 1 when nothing was asked.
    double lossRate() const;
    /// -1 without a sample.
    int min() const;
    int max() const;
    /// The mean without its fraction.
    int avg() const;
};

Item localNetwork(const QStringList& interfaceNames);
Item localNetworkUnknown();
/// `trace` is the endpoint's "key=value" lines.
Item internet(int elapsedMs, const QString& trace);
Item internetFailed();
Level latencyLevel(const PingStat& stat);
QString latencyText(const PingStat& stat);
Item latency(const PingStat& stat);
Item socket(int elapsedMs);
Item socketFailed();
Item speed(qint64 bytes, int elapsedMs);
Item speedFailed();

struct Conclusion {
    Level level = Level::Info;
    QString title;
    QString detail;
};

Conclusion conclude(bool reachable, Level latency, const QList<Item>& items);

/// The name and version of the system that the client runs on, such as "linux Debian GNU/Linux 12 (bookworm)".
QString systemText();
/// The plain text that the user sends to customer service.
QString report(const QDateTime& at, const QString& system, const Conclusion& conclusion, const QList<Item>& items);

} // namespace ondrel::NetworkCheck
