/*
 * Gives the codes of a complaint record their texts and reads its state, its pictures and the
 * cursor of a list. The two text functions share one lookup that takes a number or its text, while
 * the two state checks accept a number only.
 */
#include "features/profile/complaints/complaint_codes.h"

namespace ondrel::complaints {

namespace {

/// The code as a number or as its text; a fraction such as 2.5 meets neither.
QString lookUp(const Json& code, const QList<std::pair<int, QString>>& table, const QString& fallback)
{
    // Comparing texts lets the number 2 and the text "2" meet the same entry; "02" meets none and
    // gets the fallback.
    const QString text = code.text();
    for (const auto& [number, name] : table)
        if (text == QString::number(number))
            return name;
    return fallback;
}

} // namespace

const QList<Reason>& reasons()
{
    static const QList<Reason> all{
        {"1", "对我造成骚扰"}, {"2", "疑似诈骗"}, {"3", "传播不良内容"}, {"99", "其他不正规行为"}};
    return all;
}

QString reasonText(const Json& type)
{
    // Built once from reasons(), so a reason added there is also known here.
    static const QList<std::pair<int, QString>> table = [] {
        QList<std::pair<int, QString>> codes;
        for (const Reason& reason : reasons())
            codes.append({reason.code.toInt(), reason.name});
        return codes;
    }();
    return lookUp(type, table, "其他");
}

QString resultText(const Json& resolvedType, const QString& fallback)
{
    static const QList<std::pair<int, QString>> table{
        {1, "情况已核实,已处理"}, {2, "证据不充分,不予处理"}, {3, "投诉内容未涉及不正规行为"}, {99, "其他情况"}};
    return lookUp(resolvedType, table, fallback);
}

bool isInReview(const Json& record)
{
    return record["status"].isNumber() && record["status"].number() == 1;
}

bool isUpheld(const Json& record)
{
    // Stricter than resultText(): the text "1" gets the words of the first result but not the
    // mark.
    return record["resolvedType"].isNumber() && record["resolvedType"].number() == 1;
}

qint64 cursorAfter(const QList<Json>& records)
{
    // Only the last record counts, so the list must keep its order. An id that is no integer gives
    // -1, like an empty list.
    return records.isEmpty() ? -1 : parseInteger(records.last()["id"].text()).value_or(-1);
}

QList<Evidence> evidenceOf(const Json& record)
{
    QList<Evidence> all;
    // An entry without an address is kept too, with empty texts, so a reader has to check before
    // opening it.
    for (const Json& image : record["images"].items())
        all.append({image.first("originUrl", "url").text(), image.first("thumbUrl", "url").text()});
    return all;
}

} // namespace ondrel::complaints
