#pragma once

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/common/task.h"
#include "core/network/api_client.h"
#include "services/money/money_records.h"

#include <QRandomGenerator>

#include <chrono>

// How both money clients call the service: one record or one page from a reply, failures logged under the
// operation's name, and a claim tried again while the service reports contention.
namespace ondrel::MoneyCalls {

template <class Record>
Task<std::optional<Record>> record(const char* operation, Task<Json> call)
{
    try {
        const std::optional<Json> object = MoneyReplies::recordOf(co_await std::move(call));
        co_return object ? std::optional(Record::fromJson(*object)) : std::nullopt;
    } catch (const std::exception& error) {
        debugLog("[%1] error: %2", operation, errorText(error));
        throw;
    }
}

template <class Record>
Task<MoneyPage<Record>> page(const char* operation, Path path, std::optional<QString> cursor, bool sendsZero)
{
    if (cursor && !cursor->isEmpty() && (sendsZero || *cursor != u"0"))
        path = path.with("cursor", *cursor);
    try {
        co_return MoneyReplies::pageOf<Record>(co_await ApiClient::instance().get(path));
    } catch (const std::exception& error) {
        debugLog("[%1] error: %2", operation, errorText(error));
        co_return {};
    }
}

struct Contention {
    bool (*matches)(const ApiException&);
    /// The wait is 300 ms and up to this much more.
    int spreadMs;
    /// Written before each wait, with the wait and the number of the next attempt.
    const char* waitLine;
    /// Whether a refusal of the service that is no contention is logged too.
    bool logsRefusals;
};

template <class Record>
Task<std::optional<Record>> claim(const char* operation, Path path, Contention contention)
{
    constexpr int attempts = 3;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int attempt = 1;; ++attempt) {
        try {
            const Json reply = co_await ApiClient::instance().post(path, {}, {.showToast = false});
            const std::optional<Json> object = MoneyReplies::recordOf(reply);
            co_return object ? std::optional(Record::fromJson(*object)) : std::nullopt;
        } catch (const ApiException& error) {
            if (!contention.matches(error) || attempt == attempts) {
                if (contention.logsRefusals && !contention.matches(error))
                    debugLog("[%1] error: %2", operation, errorText(error));
                throw;
            }
        } catch (const std::exception& error) {
            debugLog("[%1] error: %2", operation, errorText(error));
            throw;
        }
        const int waitMs = 300 + int(random.bounded(contention.spreadMs));
        debugLog(contention.waitLine, QString::number(waitMs), QString::number(attempt + 1));
        co_await delay(std::chrono::milliseconds(waitMs));
    }
}

} // namespace ondrel::MoneyCalls
