#include "features/settings/accounts/real_name_rules.h"

#include <QRegularExpression>

namespace ondrel::RealNameRules {

int statusOf(const Json& record)
{
    return int(record["authStatus"].integer(0));
}

QString maskIdCard(const QString& number)
{
    if (number.size() <= 8)
        return number;
    return number.left(4) + "********" + number.right(4);
}

std::optional<QString> authTimeOf(const Json& record)
{
    const Json time = record["authTime"];
    if (!time.isPresent())
        return std::nullopt;
    return time.text();
}

std::optional<QString> Form::refusal() const
{
    static const QRegularExpression idNumber("(^\\d{15}$)|(^\\d{18}$)|(^\\d{17}(\\d|X|x)$)");
    const QString name = realName.trimmed(), number = idCardNumber.trimmed();
    if (name.isEmpty())
        return "请输入真实姓名";
    if (number.isEmpty())
        return "请输入身份证号码";
    if (!idNumber.match(number).hasMatch())
        return "身份证号码格式不正确";
    if (idCardFront.isEmpty())
        return "请上传身份证正面照片";
    if (idCardBack.isEmpty())
        return "请上传身份证反面照片";
    return std::nullopt;
}

QJsonObject Form::body() const
{
    return {{"realName", realName.trimmed()},
            {"idCardNumber", idCardNumber.trimmed()},
            {"idCardFront", idCardFront},
            {"idCardBack", idCardBack}};
}

Form Form::of(const Json& record)
{
    return {record["realName"].text(), record["idCardNumber"].text(), record["idCardFront"].text(),
            record["idCardBack"].text()};
}

} // namespace ondrel::RealNameRules
