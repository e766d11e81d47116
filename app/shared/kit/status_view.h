#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

/// The room of a screen's content, which shows a spinner, an empty state or a failure in its place.
class StatusView : public QWidget {
public:
    /// It starts out showing `content`, which may be null.
    explicit StatusView(QWidget* content = nullptr);

    void showContent() { showInstead(nullptr); }
    void showLoading();
    /// `picture` is an illustration's asset path, drawn `pictureSize` wide and high, or a Material icon.
    void showEmpty(const QString& text, const QString& picture = "inbox", int pictureSize = 120);
    void showError(const QString& text, Action retry);

private:
    void showInstead(QWidget* status);

    QWidget* m_content;
    QWidget* m_status = nullptr;
};

} // namespace ondrel
