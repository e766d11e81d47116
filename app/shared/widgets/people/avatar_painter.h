#pragma once

#include "shared/widgets/images/image_painter.h"

// Avatars for whoever paints rows; `host` is as for `paintImage`. A frame reaches 12 % beyond `rect` on every side.

namespace ondrel {

struct AvatarSpec {
    QString avatarUrl;
    /// The frame: an address or an asset path.
    QString accessoryUrl;
    /// Its first character stands in for a missing picture.
    QString name;
    bool isGroup = false;
    /// A fifth of the size when unset.
    std::optional<double> borderRadius;

    AvatarSpec withoutFrame() const { return {avatarUrl, {}, name, isGroup, borderRadius}; }
    bool operator==(const AvatarSpec&) const = default;
};

/// The look of `AvatarWidget`: an icon while loading, the upper-cased initial without a picture, GIFs animated.
void paintAvatar(QPainter& painter, const QRectF& rect, const AvatarSpec& spec, QWidget* host);

/// The look of `OndrelAvatar`, for list rows: nothing while loading, the initial or an icon without a picture, still.
void paintOndrelAvatar(QPainter& painter, const QRectF& rect, const AvatarSpec& spec, QWidget* host);

/// The box of the frame of an avatar in `rect`.
QRectF avatarFrameRect(const QRectF& rect);

/// A frame fitted inside `rect`: a Lottie animation for ".json", nothing for a GIF, else a picture. A source that is
/// not http is an asset path.
ImageState paintAvatarFrame(QPainter& painter, const QRectF& rect, const QString& source, QWidget* host);
/// `withGif` draws a GIF as well, animated as an avatar's own GIF is.
ImageSpec avatarFrameSpec(const QString& source, bool withGif = false);

bool isGifUrl(const QString& url);
bool isJsonUrl(const QString& url);

/// The first whole character of a name; empty for an empty one.
QString initialOf(const QString& name);

struct OnlineStatus {
    bool isOnline = false;
    bool isBusy = false;
    double dotSize = 10;
    double borderWidth = 1.5;
};

/// The presence dot on the lower right corner of `avatar`.
void paintOnlineStatus(QPainter& painter, const QRectF& avatar, const OnlineStatus& status);

} // namespace ondrel
