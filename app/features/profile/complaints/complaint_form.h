#pragma once

#include "services/api/complaint_api_service.h"

#include <optional>

namespace ondrel {

/// What the complaint form holds and checks, without its widgets.
class ComplaintForm {
public:
    static constexpr int maxPictures = 9;

    /// The target from a route's query: "name", "id" and "type", or their long forms.
    static ComplaintForm fromQuery(const Json& query);
    ComplaintForm(QString targetName, QString targetId, QString targetType);

    const QString& targetName() const { return m_targetName; }
    const QStringList& pictures() const { return m_pictures; }
    bool isFull() const { return m_pictures.size() >= maxPictures; }
    /// False when the form is full already, which an upload that ends late can find.
    bool addPicture(const QString& url);
    void removePicture(int index);

    /// The reason's code, or empty.
    const QString& reason() const { return m_reason; }
    void setReason(const QString& code) { m_reason = code; }

    /// The first check that the content fails, or none.
    std::optional<QString> refusal(const QString& content) const;
    ComplaintApiService::Complaint complaint(const QString& content) const;

private:
    QString m_targetName;
    QString m_targetId;
    QString m_targetType;
    QString m_reason;
    QStringList m_pictures;
};

} // namespace ondrel
