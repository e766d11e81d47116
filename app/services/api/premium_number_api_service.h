#pragma once

#include "core/common/json.h"
#include "core/common/path.h"
#include "core/common/state.h"
#include "core/common/task.h"

/// The premium numbers on sale, those that the user owns and their purchase. The kind `beType` is 0 for a personal
/// number, 1 for a group's and 2 for a meeting's. A failure is toasted and thrown as `ApiException`, unless told.
namespace ondrel::PremiumNumberApiService {

/// Page 1 of 40 numbers on sale: the reply's object, or the one under its "data"; absent for any other reply. Empty
/// texts and no kind are left out of the query.
Task<Json> fetchBeautifulPage(std::optional<int> beType, QString groupName = {}, QString beautifulMark = {});
/// The plaza's groups, each {"title", "items"}; empty when the reply is no list and holds none under "data".
Task<QJsonArray> fetchBeautifulGroup(int beType);
/// The numbers of a kind that the user owns, each an object. The first present of "records", "data" and "list" of an
/// object reply is read; an element that is no object fails the call.
Task<QJsonArray> fetchOwnedBeautifuls(int beType);

/// The purchases: the number's goods id and the six digits travel as query values, as the server reads them. Each is
/// sent once (a 502 after it may still have charged). The reply's object, or absent.
Task<Json> purchaseUserBeautiful(QString beautifulId, QString payPassword);
Task<Json> purchaseGroupBeautiful(QString beautifulId, QString payPassword);
Task<Json> purchaseMeetingBeautiful(QString beautifulId, QString payPassword);
/// By kind: 1 a group's, 2 a meeting's, anything else the user's own.
Task<Json> purchaseBeautiful(int beType, QString beautifulId, QString payPassword);
/// A number has been bought: the lists that offer numbers ask again, so that it is no longer offered.
Stream<>& numberSold();

/// Puts an owned group number on a group that the user owns.
Task<Json> useGroupBeautiful(QString beautifulId, QString groupId);

/// The premium number of an account (kind 0): the reply's "data" object, else the reply; none when the reply is no
/// object. The id goes into the path as one segment. A failure is told and thrown as every call's is.
Task<std::optional<Json>> getUserBeautiful(QString userId);

/// A number on sale as the plaza, the search and the category hold it.
struct NumberTile {
    /// The text form of "beautifulMark".
    QString number;
    /// Yuan: "money" as a real number, 0 when it is none.
    double price = 0;
    /// The goods id as the server sent it; absent when it sent none.
    Json id;
    /// The record's own kind, when it names one.
    std::optional<int> beType;

    static NumberTile of(const Json& record);
    /// "/premium_number_detail" with this number, its kind else `fallbackBeType`; every value percent-encoded.
    Path detailRoute(int fallbackBeType) const;
};

/// The tiles of a page's "records"; none when "records" is no list (absent counts as empty).
std::optional<QList<NumberTile>> tilesOfPage(const Json& page);

/// The shortest decimal text of a price with at least one fractional digit: 888 gives "888.0", 88.8 "88.8".
QString priceText(double price);

} // namespace ondrel::PremiumNumberApiService
