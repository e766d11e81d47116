/*
 * Collects the target, the reason and the pictures of a complaint and makes the request out of
 * them. Ask refusal() before complaint(), which checks nothing itself.
 */
#include "features/profile/complaints/complaint_form.h"

namespace ondrel {

ComplaintForm ComplaintForm::fromQuery(const Json& query)
{
    return {query.first("name", "targetName").text("举报对象"), query.first("id", "targetId").text(),
            query.first("type", "targetType").text("1")};
}

ComplaintForm::ComplaintForm(QString targetName, QString targetId, QString targetType)
    : m_targetName(std::move(targetName)), m_targetId(std::move(targetId)), m_targetType(std::move(targetType))
{}

bool ComplaintForm::addPicture(const QString& url)
{
    if (isFull())
        return false;
    m_pictures.append(url);
    return true;
}

void ComplaintForm::removePicture(int index)
{
    // An index outside the list is ignored. After a removal the later pictures move down by one.
    if (index >= 0 && index < m_pictures.size())
        m_pictures.removeAt(index);
}

std::optional<QString> ComplaintForm::refusal(const QString& content) const
{
    // The reason comes first, so a form that lacks both asks for the reason alone.
    if (m_reason.isEmpty())
        return "请选择投诉原因";
    if (content.trimmed().isEmpty())
        return "请填写投诉内容";
    return std::nullopt;
}

ComplaintApiService::Complaint ComplaintForm::complaint(const QString& content) const
{
    // Trimmed as in refusal(), so what is sent is what was checked: " a " goes out as "a".
    return {.targetId = m_targetId,
            .targetType = m_targetType,
            .targetName = m_targetName,
            .type = m_reason,
            .content = content.trimmed(),
            .images = m_pictures};
}

} // namespace ondrel
