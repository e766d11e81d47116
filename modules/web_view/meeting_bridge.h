#pragma once

#include <QJsonArray>
#include <QObject>

namespace ondrel {

/// The object that the meeting page's script reaches over the web channel: a call goes in with its number, and its
/// answer comes back under the same number, as the JSON text of a list that holds it (the channel carries a text
/// unchanged, and a value of any kind inside it).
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
    void answered(int id, const QString& answer);
};

} // namespace ondrel
