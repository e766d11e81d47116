#include "services/api/premium_number_api_service.h"

#include "core/common/process_wide.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

#include <charconv>
#include <cmath>

namespace ondrel::PremiumNumberApiService {

using namespace api;

namespace {

Path withText(Path path, const char* key, const QString& value)
{
    return value.isEmpty() ? path : path.with(key, value);
}

Task<Json> purchase(const char* path, QString beautifulId, QString payPassword)
{
    const Json reply = co_await objectOf(
        ApiClient::instance().post(withText(Path(path).with("beautifulId", beautifulId), "payPassword", payPassword)));
    numberSold().publish();
    co_return reply;
}

} // namespace

Task<Json> fetchBeautifulPage(std::optional<int> beType, QString groupName, QString beautifulMark)
{
    Path path = withText(paged("/beautiful/page", 1, 40), "groupName", groupName);
    if (beType)
        path = path.with("beType", *beType);
    return objectOf(ApiClient::instance().get(withText(path, "beautifulMark", beautifulMark)));
}

Task<QJsonArray> fetchBeautifulGroup(int beType)
{
    return listOf(ApiClient::instance().get(Path("/beautiful/group").with("beType", beType)));
}

Task<QJsonArray> fetchOwnedBeautifuls(int beType)
{
    const Json reply = co_await ApiClient::instance().get(Path("/goodsOrder/owned/beautiful").with("beType", beType));
    // Only a missing or null entry passes on to the next key.
    const Json list = reply.isArray() ? reply : reply.isObject() ? reply.first("records", "data", "list") : Json();
    const QJsonArray elements = list.array();
    if (!std::all_of(elements.begin(), elements.end(), [](const auto& element) { return element.isObject(); }))
        throw Error("返回数据格式错误");
    co_return elements;
}

Task<Json> purchaseUserBeautiful(QString beautifulId, QString payPassword)
{
    return purchase("/goodsOrder/purchase/user", beautifulId, payPassword);
}

Task<Json> purchaseGroupBeautiful(QString beautifulId, QString payPassword)
{
    return purchase("/goodsOrder/purchase/group", beautifulId, payPassword);
}

Task<Json> purchaseMeetingBeautiful(QString beautifulId, QString payPassword)
{
    return purchase("/goodsOrder/purchase/meeting", beautifulId, payPassword);
}

Task<Json> purchaseBeautiful(int beType, QString beautifulId, QString payPassword)
{
    switch (beType) {
    case 1: return purchaseGroupBeautiful(std::move(beautifulId), std::move(payPassword));
    case 2: return purchaseMeetingBeautiful(std::move(beautifulId), std::move(payPassword));
    default: return purchaseUserBeautiful(std::move(beautifulId), std::move(payPassword));
    }
}

Stream<>& numberSold()
{
    static ProcessWide<Stream<>> stream;
    return stream.get();
}

Task<Json> useGroupBeautiful(QString beautifulId, QString groupId)
{
    return objectOf(ApiClient::instance().post(
        Path("/goodsOrder/use/group").with("beautifulId", beautifulId).with("groupId", groupId)));
}

Task<std::optional<Json>> getUserBeautiful(QString userId)
{
    const Json reply =
        co_await ApiClient::instance().get(Path("/user/beautiful/user").segment(userId).with("beType", 0));
    if (!reply.isObject())
        co_return std::nullopt;
    co_return reply["data"].isObject() ? reply["data"] : reply;
}

NumberTile NumberTile::of(const Json& record)
{
    std::optional<int> beType;
    if (const auto kind = record["beType"].optInteger(); kind && std::in_range<int>(*kind))
        beType = int(*kind);
    return {.number = record["beautifulMark"].text(),
            .price = record["money"].number(),
            .id = record["id"],
            .beType = beType};
}

Path NumberTile::detailRoute(int fallbackBeType) const
{
    return Path("/premium_number_detail")
        .with("number", number)
        .with("price", priceText(price))
        .with("id", id.text())
        .with("beType", beType.value_or(fallbackBeType));
}

std::optional<QList<NumberTile>> tilesOfPage(const Json& page)
{
    const Json records = page["records"];
    if (records.isPresent() && !records.isArray())
        return std::nullopt;
    QList<NumberTile> tiles;
    for (const Json& record : records.items())
        tiles.append(NumberTile::of(record));
    return tiles;
}

QString priceText(double price)
{
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), price).ptr;
    QString text = QString::fromLatin1(digits.data(), int(end - digits.data()));
    if (!text.contains('.') && !text.contains('e') && std::isfinite(price))
        text += ".0";
    return text;
}

} // namespace ondrel::PremiumNumberApiService
