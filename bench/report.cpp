/*
 * Collects the figures of all benchmarks in one table, which is printed and saved as JSON after
 * the last test. Benchmarks add to it through report, directly or by way of reportRatio.
 * BENCH_REPORT both selects the full sizes and names the output file, so a run without it is small
 * and only prints.
 */
#include "report.h"

#include "support/test.h"

#include <QJsonDocument>
#include <QSaveFile>

namespace ondrel::test {

namespace {

/// Prints the table and writes the file once everything has run.
class Report : public testing::Environment {
public:
    QList<Figure> figures;

    void TearDown() override
    {
        QJsonArray list;
        std::printf("\n%-13s %8s %6s %-7s\n", "name", "value", "limit", "unit");
        // A figure over its limit is marked OVER but does not fail the test.
        for (const auto& [name, value, limit, unit, detail, measuredAndReference] : std::as_const(figures)) {
            std::printf("%-13s %8.2f %6.2f %-7s %-5s %s\n", qPrintable(name), value, limit, qPrintable(unit),
                        value <= limit ? "ok" : "OVER", qPrintable(detail));
            QJsonObject row{{"name", name}, {"value", value}, {"limit", limit}, {"unit", unit}};
            if (measuredAndReference) {
                row["measured"] = measuredAndReference->first;
                row["reference"] = measuredAndReference->second;
            }
            list.append(row);
        }
        QSaveFile file(qEnvironmentVariable("BENCH_REPORT"));
        if (!file.fileName().isEmpty())
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(list).toJson()) > 0 &&
                        file.commit())
                << file.errorString().toStdString();
    }
};

// GoogleTest owns the environment and deletes it, so this pointer must not be deleted here.
Report* const table = static_cast<Report*>(testing::AddGlobalTestEnvironment(new Report));

} // namespace

int sized(int full, int small)
{
    return qEnvironmentVariableIsEmpty("BENCH_REPORT") ? small : full;
}

double percentile(QList<double> samples, double share)
{
    if (samples.isEmpty())
        throw Error("nothing was measured");
    std::ranges::sort(samples);
    // The index is rounded down: the median of 5 samples is index 2, that of 6 is index 3, the
    // upper middle one. The cap keeps a share of 1 on the last sample.
    return samples[std::min(samples.size() - 1, qsizetype(share * double(samples.size())))];
}

void report(const Figure& figure)
{
    // Work that went wrong proves nothing, however fast it was.
    if (!testing::Test::HasFailure())
        table->figures.append(figure);
}

void reportRatio(const QString& name, double limit, double measured, double reference, const QString& unit)
{
    // For example, 30 ms against 20 ms is reported as 1.5 x.
    report({name, measured / reference, limit, "x",
            QString("%1 %3 against %2 %3").arg(measured, 0, 'g', 4).arg(reference, 0, 'g', 4).arg(unit),
            std::pair(measured, reference)});
}

} // namespace ondrel::test
