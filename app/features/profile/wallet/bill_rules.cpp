/*
 * Turns one wallet record into the texts of its row. billRowOf is the entry: it takes the sign
 * from the direction, the title from billTypeName and the time from formatBillTime, and gives
 * missing fields defaults.
 */
#include "features/profile/wallet/bill_rules.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ondrel {

QString billTypeName(qint64 code, const QString& remark)
{
    // A missing type arrives as 0, which like 6 has no entry here, so the remark or the general
    // title stands in.
    static const QHash<qint64, QString> names{
        {1, "充值"},   {2, "会员购买"}, {3, "装扮购买"},  {4, "靓号购买"},  {5, "退款"},      {7, "发送红包"},
        {8, "收红包"}, {9, "红包退款"}, {10, "转账支出"}, {11, "转账收款"}, {12, "转账退款"},
    };
    return names.value(code, remark.isEmpty() ? QString("余额变动") : remark);
}

QString formatBillTime(const Json& value)
{
    // Only ISO dates: Qt would also take "2024/05/06".
    static const QRegularExpression isoDate("^\\d{4}-\\d{2}-\\d{2}");
    const QString text = value.text().trimmed();
    if (text.isEmpty() || text == u"null" || text == u"0")
        return {};
    std::optional<qint64> epochMs;
    if (const auto number = parseInteger(text))
        epochMs = text.size() == 10 ? *number * 1000 : *number;
    else if (isoDate.match(text).hasMatch())
        epochMs = parseDateText(text);
    if (epochMs)
        return QDateTime::fromMSecsSinceEpoch(*epochMs).toString("yyyy-MM-dd HH:mm");
    // What is left is neither a number nor a readable ISO date: "2024/05/06T07:08:09.5" becomes
    // "2024/05/06 07:08".
    QString tidied = text;
    tidied.replace('T', ' ');
    tidied = tidied.section('.', 0, 0).section('+', 0, 0);
    return tidied.left(16);
}

BillRow billRowOf(const Json& record, const QString& key)
{
    // The sign rests on the direction alone: 2 with an amount of 5.5 gives "-5.50".
    const bool income = record["direction"].optNumber().value_or(1) == 1;
    return {.key = record["id"].text(key),
            .title = billTypeName(record["changeType"].integer(0), record["remark"].text()),
            .time = formatBillTime(record["createTime"]),
            .amount = (income ? "+" : "-") + QString::number(record["changeAmount"].number(0), 'f', 2),
            .income = income};
}

} // namespace ondrel
