#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

namespace ondrel {

/// What the Me tab's header shows of the signed-in user.
struct MeHeaderFacts {
    QString name;
    QString avatar;
    QString userId;
    QString frame;
    /// The premium number, else the user id.
    QString idText;
    bool isLiang = false;
    int memberLevel = 0;
    int level = 1;

    /// "zhizunvip", "svip" or "vip" by the member level; empty below 1.
    QString vipBadge() const;
};

/// The own profile as the header reads it: the server's, else the signed-in user's row, else none.
QJsonObject meProfileOf(const QJsonObject& raw, const std::optional<UserEntity>& user, const QString& cachedFrame);

MeHeaderFacts meHeaderOf(const QJsonObject& profile);

/// "¥" and two decimals, or "****" while masked.
QString balanceText(double balance, bool visible);

/// Where a row of the Me tab leads.
struct MeMenuStep {
    enum class Kind {
        /// The conversations tab, with `target` as the session in its pane.
        OpenChat,
        /// `target` in the Me tab's own pane.
        Select,
        /// `target` over the whole window.
        Push,
    };
    Kind kind;
    QString target;

    bool operator==(const MeMenuStep&) const = default;
};

MeMenuStep meMenuStepOf(const QString& route, bool desktop, const QString& ownId);

/// The picture behind the column: an http address, a bundled asset, or the theme's default. A text that names no
/// asset shows nothing, and is never looked up as a file.
QString meBackgroundOf(const QString& background, bool dark);

/// What "分享APP" copies; empty without a download page.
QString shareTextOf(const QString& downloadPage);

} // namespace ondrel
