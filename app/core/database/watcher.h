#pragma once

#include <QString>

#include <functional>

class QObject;

namespace ondrel {

class Db;

namespace store {

/// The `watch…` operations are called on the UI thread. Their watcher gets the result soon, and again after commits
/// that change its tables, until `context` ends.
template <class Result>
using Watcher = std::function<void(const Result&)>;

/// Gets the text of a failed run; the watch goes on.
using OnWatchError = std::function<void(const QString&)>;

} // namespace store
} // namespace ondrel
