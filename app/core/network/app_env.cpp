#include "core/network/app_env.h"

#include "core/common/path.h"
#include "core/network/domain_manager.h"
#include "core/platform/patch_slots.h"

#include <QRegularExpression>
#include <QUrl>

namespace ondrel::AppEnv {

namespace {

bool isAddress(const QString& text, const QString& plainScheme)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == plainScheme || url.scheme() == plainScheme + 's') &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasFragment();
}

bool isBaseAddress(const QString& text)
{
    return isAddress(text, "http") && !text.contains('?');
}

bool isWebAddress(const QString& text)
{
    return isAddress(text, "http");
}

bool isWebPage(const QString& text)
{
    return isAddress(text, "http") && text.startsWith(u"https://");
}

bool isSocketAddress(const QString& text)
{
    return isAddress(text, "ws");
}

bool isHost(const QString& text)
{
    return !text.contains('/') && isBaseAddress("http://" + text);
}

bool isKey(const QString& text)
{
    static const QRegularExpression hexadecimal("^([0-9a-fA-F]{16}){2,4}$");
    return hexadecimal.match(text).hasMatch();
}

bool isPublicKey(const QString& text)
{
    return QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).decoded.size() ==
           32;
}

struct Setting {
    const char* name;
    const char* builtIn;
    bool (*accepts)(const QString&);
    const char* expectation;
    bool required = false;
    bool isList = false;

    QString text() const { return qEnvironmentVariable(name, QString::fromUtf8(builtIn)).trimmed(); }

    /// None unless all are well-formed. Remembered for the text last seen, since pictures ask at every paint.
    QStringList values() const
    {
        thread_local QHash<const char*, std::pair<QString, QStringList>> checked;
        const QString raw = text();
        auto found = checked.find(name);
        if (found == checked.end() || found->first != raw)
            found = checked.insert(name, {raw, check(raw)});
        return found->second;
    }

    QStringList check(const QString& raw) const
    {
        QStringList list = isList ? raw.split(',', Qt::SkipEmptyParts) : QStringList(raw);
        for (QString& value : list) {
            value = value.trimmed();
            while (accepts == isBaseAddress && value.endsWith('/'))
                value.chop(1);
        }
        return std::ranges::all_of(list, accepts) ? list : QStringList();
    }

    QString value() const { return values().value(0); }

    QString problem() const
    {
        if (text().isEmpty())
            return required ? QString("缺少配置 %1：应为%2").arg(name, expectation) : QString();
        return values().isEmpty() ? QString("配置 %1 有误：应为%2").arg(name, expectation) : QString();
    }
};

constexpr char baseExpected[] = "以 https:// 或 http:// 开头的地址";
constexpr char hostExpected[] = "不带协议和路径的主机名";

constexpr Setting api{"ONDREL_API_URL", ONDREL_API_URL, isBaseAddress, baseExpected, true, true};
constexpr Setting socket{"ONDREL_WS_URL", ONDREL_WS_URL, isSocketAddress, "以 wss:// 或 ws:// 开头的地址", true, true};
constexpr Setting key{"ONDREL_BODY_KEY", ONDREL_BODY_KEY, isKey, "十六进制的 AES 密钥（32、48 或 64 位）", true};
constexpr Setting download{"ONDREL_DOWNLOAD_URL", ONDREL_DOWNLOAD_URL, isBaseAddress, baseExpected};
constexpr Setting storage{"ONDREL_STORAGE_HOST", ONDREL_STORAGE_HOST, isHost, hostExpected};
constexpr Setting cdn{"ONDREL_CDN_HOST", ONDREL_CDN_HOST, isHost, hostExpected};
constexpr Setting outsideAvatar{"ONDREL_OUTSIDE_AVATAR_HOST", ONDREL_OUTSIDE_AVATAR_HOST, isHost, hostExpected};
constexpr Setting cartoon{"ONDREL_CARTOON_AVATAR_URL", ONDREL_CARTOON_AVATAR_URL, isBaseAddress, baseExpected};
constexpr Setting placeholderAvatar{"ONDREL_PLACEHOLDER_AVATAR_URL", ONDREL_PLACEHOLDER_AVATAR_URL, isWebAddress,
                                    baseExpected};

constexpr Setting qrLink{"ONDREL_QR_LINK_URL", ONDREL_QR_LINK_URL, isBaseAddress, baseExpected};
constexpr Setting downloadPage{"ONDREL_DOWNLOAD_PAGE_URL", ONDREL_DOWNLOAD_PAGE_URL, isWebPage,
                               "以 https:// 开头的地址"};

constexpr Setting trace{"ONDREL_TRACE_URL", ONDREL_TRACE_URL, isBaseAddress, baseExpected};
constexpr Setting speedTest{"ONDREL_SPEED_TEST_URL", ONDREL_SPEED_TEST_URL, isBaseAddress, baseExpected};
constexpr Setting patchKey{"ONDREL_PATCH_KEY", ONDREL_PATCH_KEY, isPublicKey, "Base64 的 Ed25519 公钥（32 字节）"};

constexpr Setting settings[] = {api,          socket,        key,       download,          storage,
                                cdn,          outsideAvatar, cartoon,   placeholderAvatar, qrLink,
                                downloadPage, trace,         speedTest, patchKey};

} // namespace

QStringList apiUrls()
{
    return api.values();
}

QStringList wsUrls()
{
    return socket.values();
}

QString apiUrl()
{
    return DomainManager::instance().apiUrl();
}

QString wsUrl()
{
    return DomainManager::instance().wsUrl();
}

QByteArray bodyKey()
{
    return QByteArray::fromHex(key.value().toLatin1());
}

QString downloadUrl()
{
    return download.value();
}

QString storageHost()
{
    return storage.value();
}

QString cdnHost()
{
    return cdn.value();
}

QString outsideAvatarHost()
{
    return outsideAvatar.value();
}

QString cartoonAvatarUrl(const QString& seed, CartoonStyle style)
{
    const QString service = cartoon.value();
    const Path picture(style == CartoonStyle::Person ? "/7.x/adventurer/png" : "/7.x/identicon/png");
    return service.isEmpty() ? QString() : service + picture.with("seed", seed).toString();
}

QString placeholderAvatarUrl()
{
    return placeholderAvatar.value();
}

QString qrLinkUrl()
{
    return qrLink.value();
}

QString downloadPageUrl()
{
    return downloadPage.value();
}

QString traceUrl()
{
    return trace.value();
}

QString speedTestUrl()
{
    return speedTest.value();
}

QByteArray patchPublicKey()
{
    return PatchSlots::publicKey();
}

bool reviewMode()
{
    return qEnvironmentVariable("ONDREL_REVIEW_MODE") == u"1";
}

QString getAppVersionForPlatform()
{
    return ONDREL_VERSION;
}

QStringList problems()
{
    QStringList lines;
    for (const Setting& setting : settings)
        if (const QString line = setting.problem(); !line.isEmpty())
            lines.append(line);
    return lines;
}

QString problemWith(const char* name)
{
    const auto* found = std::ranges::find(settings, std::string_view(name), &Setting::name);
    return found == std::end(settings) ? QString() : found->problem();
}

} // namespace ondrel::AppEnv
