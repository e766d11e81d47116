#pragma once

#include "features/profile/complaints/complaint_form.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Button;
class EvidenceGrid;
class Text;
class TextArea;

/// "投诉举报": a reason, a description and up to nine pictures against a user or a group; once filed, a thank-you view
/// that leads to the history.
class ComplaintInitiatePage : public AppScaffold {
public:
    explicit ComplaintInitiatePage(ComplaintForm form);

private:
    QWidget* formView();
    QWidget* successView();
    Task<> showReasonPicker();
    Task<> pickAndUploadImage();
    void removeImage(int index);
    Task<> submit();
    void showPictures();

    ComplaintForm m_form;
    Text* m_reason = nullptr;
    Text* m_count = nullptr;
    EvidenceGrid* m_pictures = nullptr;
    TextArea* m_content = nullptr;
    Button* m_submit = nullptr;
    bool m_submitting = false;
};

} // namespace ondrel
