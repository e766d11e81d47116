#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// A page under `title` that says `text` in place of a money record that its route did not carry.
QWidget* missingMoneyRecordPage(const QString& title, const QString& text);

/// Builds `Page` from the record that the route carries, typed or as its JSON object, or says that there is none.
template <class Record, class Page>
QWidget* moneyDetailPage(const RouteRequest& request, const QString& title, const QString& missing)
{
    std::optional<Record> record = request.extra.as<Record>();
    if (!record && request.extra.json().isObject())
        record = Record::fromJson(request.extra.json());
    return record ? new Page(std::move(*record)) : missingMoneyRecordPage(title, missing);
}

} // namespace ondrel
