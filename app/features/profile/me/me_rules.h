#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/people/own_profile.h"
#include "shared/widgets/people/level_dialog.h"

namespace ondrel {

/// What the Me tab's header shows of the signed-in user.
/// What the Me tab's header shows of the signed-in user: what its level dialog shows, and whose frame it wears.
struct MeHeaderFacts : LevelFacts {
    QString userId;
    QString frame;
};

/// The own profile as the header reads it: the server's, else the signed-in user's row, else none.
std::optional<OwnProfile> meProfileOf(const std::optional<OwnProfile>& own, const std::optional<UserEntity>& user,
                                      const QString& cachedFrame);
MeHeaderFacts meHeaderOf(const OwnProfile& profile);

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

/// A picture and its thumbnail, as an upload's answer gives them at its top or under "data".
struct UploadedPicture {
    QString url;
    QString thumb;

    bool operator==(const UploadedPicture&) const = default;
};

/// None when the answer names no picture; without a thumbnail the picture stands in.
std::optional<UploadedPicture> uploadedPictureOf(const Json& reply);

/// What "分享APP" copies; empty without a download page.
QString shareTextOf(const QString& downloadPage);

} // namespace ondrel
