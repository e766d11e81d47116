#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <optional>

namespace ondrel::test {

inline constexpr double frameMs = 1000.0 / 60;

/// `full` when BENCH_REPORT names the file for the figures; otherwise the run only shows that the benchmark works.
int sized(int full, int small);

double percentile(QList<double> samples, double share);

inline double median(const QList<double>& samples)
{
    return percentile(samples, 0.5);
}

inline double elapsedMs(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

/// One line of the table. A lower value is better.
struct Figure {
    QString name;
    double value = 0;
    double limit = 0;
    QString unit;
    QString detail;
    /// For a ratio, what it divides, in `detail`'s unit; written beside it so that the machine's own speed shows too.
    std::optional<std::pair<double, double>> measuredAndReference = {};
};

void report(const Figure& figure);
/// Reports `measured` as a multiple of `reference`; both are in `unit`, and both are kept in the file.
void reportRatio(const QString& name, double limit, double measured, double reference, const QString& unit);

} // namespace ondrel::test
