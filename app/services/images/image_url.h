#pragma once

#include <QString>

#include <optional>

namespace ondrel {

/// Moves an address from the storage host to the content network. For whatever is fetched at full size.
QString resolveMediaUrl(const QString& url);

/// The address at which the storage serves the picture as a WebP fit for a logical `width`. Local paths, addresses that
/// are already processed and those of the outside avatar host are not resized.
QString optimizeOssImageUrl(const QString& url, std::optional<double> width = {});

/// The address of an avatar drawn at `size`. There are three size classes, so that screens share their downloads.
QString avatarImageUrl(const QString& url, double size);

bool isWebUrl(const QString& url);

/// Makes an address that is relative to the server absolute. Web addresses, assets and local files stay as they are.
QString normalizeUrl(const QString& url);
/// Takes any text for a path on the server.
QString serverUrl(const QString& url);

/// The lighter copy of a message's picture that bubbles and the viewer show first.
QString getPreviewUrl(const QString& url);

} // namespace ondrel
