#pragma once

#include <QStringList>

/// The settings of the service. Each is a build-time constant that the environment variable of the same name overrides.
/// A missing or malformed one reads as empty, and `problems` tells why. Base addresses have no trailing "/".
namespace ondrel::AppEnv {

/// ONDREL_API_URL and ONDREL_WS_URL: the domains, in order of preference.
QStringList apiUrls();
QStringList wsUrls();
/// The addresses of the domain now in use. These two belong to the UI thread; the rest may be called from any.
QString apiUrl();
QString wsUrl();

/// ONDREL_BODY_KEY: the AES key of enciphered bodies.
QByteArray bodyKey();

/// ONDREL_DOWNLOAD_URL: the base address of version files and installers.
QString downloadUrl();
/// ONDREL_STORAGE_HOST and ONDREL_CDN_HOST: media on the first is fetched from the second.
QString storageHost();
QString cdnHost();
/// ONDREL_OUTSIDE_AVATAR_HOST: pictures there cannot be resized.
QString outsideAvatarHost();

enum class CartoonStyle { Person, Group };
/// The picture that the service at ONDREL_CARTOON_AVATAR_URL draws for a seed; empty when there is no such service.
QString cartoonAvatarUrl(const QString& seed, CartoonStyle style = CartoonStyle::Person);

/// ONDREL_PLACEHOLDER_AVATAR_URL: the picture of a liker or commenter who has none; empty when unset, and then the
/// initial stands in.
QString placeholderAvatarUrl();

/// ONDREL_QR_LINK_URL: the web front that the links of QR cards open, such as "http://host:8888".
QString qrLinkUrl();

/// ONDREL_DOWNLOAD_PAGE_URL: the service's download page, which shared links and cards lead to; empty when unset.
QString downloadPageUrl();

/// ONDREL_TRACE_URL and ONDREL_SPEED_TEST_URL: public endpoints outside the service that the network check measures
/// against, the first answering "/cdn-cgi/trace", the second "/__down?bytes=".
QString traceUrl();
QString speedTestUrl();

/// ONDREL_PATCH_KEY: the 32 bytes of the Ed25519 key that signs code patches; empty when unset, and then no patch is
/// fetched.
QByteArray patchPublicKey();

/// ONDREL_REVIEW_MODE=1.
bool reviewMode();

QString getAppVersionForPlatform();

/// One line for the user on each setting that is required and missing, or malformed. It never holds a value.
QStringList problems();
/// The line of `problems` on one setting, or an empty text.
QString problemWith(const char* name);

} // namespace ondrel::AppEnv
