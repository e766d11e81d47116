#pragma once

#include "services/update/update_service.h"

#include <QWidget>

namespace ondrel {

class Button;
class ProgressBar;
class Text;

/// Offers a newer release and downloads its installer. Closing it ends the download.
class UpdateDialog : public QWidget {
public:
    static void show(const Release& release);

private:
    explicit UpdateDialog(Release release);

    Task<> install();
    void showProgress(qint64 received, qint64 total);
    void showStatus(const QString& text, bool failed);

    Release m_release;
    ProgressBar* m_progress;
    Text* m_status;
    Button* m_install;
};

} // namespace ondrel
