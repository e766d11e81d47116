/*
 * Converts the shop's goods, ownership and orders to JSON and back, and finds entries by id.
 * Records become bare arrays without field names, driven by lists of member pointers, so `save`
 * and `load` must name the same fields in the same order. The id counter is saved along with them,
 * so new ids continue after a restart.
 */
#include "devserver/mall_shop.h"

namespace ondrel::devserver {

namespace {

// Each record is kept as a list of its fields, in the order of its struct.
template <class Record, class... Fields>
QJsonArray saveAll(const QList<Record>& records, Fields Record::*... fields)
{
    // The fold appends from left to right: an `Owned` with id 5, owner 7, decoration 3, enabled
    // and bought at 0 becomes [5, 7, 3, true, 0].
    QJsonArray saved;
    for (const Record& record : records) {
        QJsonArray row;
        (row.append(QJsonValue(record.*fields)), ...);
        saved.append(row);
    }
    return saved;
}

// Types other than text and bool are read as integers. A value of the wrong JSON type gives an
// empty text, false or 0.
template <class Value>
Value valueOf(const QJsonValue& saved)
{
    if constexpr (std::is_same_v<Value, QString>)
        return saved.toString();
    else if constexpr (std::is_same_v<Value, bool>)
        return saved.toBool();
    else
        return Value(saved.toInteger());
}

template <class Record, class... Fields>
QList<Record> loadAll(const Json& saved, Fields Record::*... fields)
{
    QList<Record> records;
    for (const Json& row : saved.items()) {
        const QJsonArray values = row.array();
        // A row with another number of fields is dropped instead of shifting values into the wrong
        // ones. Reordered fields would pass unnoticed.
        if (values.size() != qsizetype(sizeof...(fields)))
            continue;
        Record record;
        qsizetype index = 0;
        ((record.*fields = valueOf<std::remove_cvref_t<decltype(record.*fields)>>(values[index++])), ...);
        records.append(record);
    }
    return records;
}

// Null when the id is unknown. The pointer goes into the list itself, so it must not be held
// across an insertion or removal.
template <class Record>
Record* findIn(QList<Record>& records, qint64 id)
{
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? nullptr : &*found;
}

using N = MallShop::Number;
using D = MallShop::Decoration;
using O = MallShop::Owned;
using C = MallShop::Commodity;
using M = MallShop::MemberOrder;

} // namespace

qint64 MallShop::nextId()
{
    return ++lastId;
}

MallShop::Number* MallShop::number(qint64 id)
{
    return findIn(numbers, id);
}

MallShop::Decoration* MallShop::decoration(qint64 id)
{
    return findIn(decorations, id);
}

QJsonObject MallShop::save() const
{
    return {
        {"numbers", saveAll(numbers, &N::id, &N::beType, &N::group, &N::mark, &N::cents, &N::owner, &N::boughtAt,
                            &N::usedOn, &N::inUse)},
        {"decorations", saveAll(decorations, &D::id, &D::type, &D::vipLevel, &D::title, &D::cents, &D::fileUrl)},
        {"owned", saveAll(owned, &O::id, &O::owner, &O::decoration, &O::enabled, &O::boughtAt)},
        {"commodities",
         saveAll(commodities, &C::id, &C::memberLevel, &C::memberName, &C::productText, &C::months, &C::cents)},
        {"orders", saveAll(orders, &M::id, &M::owner, &M::orderNo, &M::status, &M::memberName, &M::months, &M::cents,
                           &M::createTime)},
        {"lastId", lastId},
    };
}

// Each list is replaced, not merged, so seeded goods give way to the saved ones.
void MallShop::load(const Json& saved)
{
    numbers = loadAll(saved["numbers"], &N::id, &N::beType, &N::group, &N::mark, &N::cents, &N::owner, &N::boughtAt,
                      &N::usedOn, &N::inUse);
    decorations = loadAll(saved["decorations"], &D::id, &D::type, &D::vipLevel, &D::title, &D::cents, &D::fileUrl);
    owned = loadAll(saved["owned"], &O::id, &O::owner, &O::decoration, &O::enabled, &O::boughtAt);
    commodities =
        loadAll(saved["commodities"], &C::id, &C::memberLevel, &C::memberName, &C::productText, &C::months, &C::cents);
    orders = loadAll(saved["orders"], &M::id, &M::owner, &M::orderNo, &M::status, &M::memberName, &M::months, &M::cents,
                     &M::createTime);
    lastId = saved["lastId"].integer();
}

} // namespace ondrel::devserver
