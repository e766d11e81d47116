#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>

namespace ondrel {

/// The object that the meeting page's script reaches over the web channel: a call goes in with its number, and its
/// answer comes back under the same number.
class MeetingBridge : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void call(int id, const QString& handler, const QJsonArray& arguments)
    {
        if (onCall)
            onCall(id, handler, arguments);
    }

    std::function<void(int id, const QString& handler, const QJsonArray& arguments)> onCall;

Q_SIGNALS:
    void answered(int id, const QJsonValue& value);
};

} // namespace ondrel
