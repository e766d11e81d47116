#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <functional>

/// What follows a purchase, or a change of what the user wears, once its request has gone.
namespace ondrel::mallPurchase {

/// How the own profile catches up with what the server has done.
enum class Catch { Reload, Refresh };

struct Outcome {
    /// Put before the server's words when the request fails: "购买靓号失败: ".
    QString failed;
    /// The toast once the server has taken it; none when empty, for a screen that tells it otherwise.
    QString done;
    /// When set, an empty answer is a failure told by this toast alone.
    QString emptyAnswer = {};
    /// `Reload` starts the stored session anew (`reloadProfile`); `Refresh` loads the profile only.
    Catch profile = Catch::Reload;
    /// Runs after the profile has caught up, the page or not: it must capture no page.
    std::function<void()> then = {};
};

/// Awaits `request` and tells its outcome: a failure as `failed` and the server's words, a success as `done`, then
/// the profile (a load that fails is only logged) and `then`. It belongs to no page, so the money that was paid is
/// told of and shown though the page that asked has closed. Gives whether the server took it.
Task<bool> settle(Task<Json> request, Outcome outcome);

} // namespace ondrel::mallPurchase
