/*
 * Shows a release in a modal dialog and runs the download of its installer there. The install
 * button starts `install`, which passes byte counts to `showProgress`; that moves the bar and
 * writes the status line, which failures also use through `showStatus`. Success opens the
 * installer and closes the dialog, while failure frees the button for another try.
 */
#include "shared/update/update_dialog.h"

#include "core/platform/system_open.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/modal_util.h"

namespace ondrel {

void UpdateDialog::show(const Release& release)
{
    ModalOptions options = ModalUtil::dialogOptions();
    // A stray click must not end a download.
    options.dismissible = false;
    showModal(nullptr, new UpdateDialog(release), options);
}

UpdateDialog::UpdateDialog(Release release)
    : m_release(std::move(release)),
      m_progress(new ProgressBar),
      m_status(new Text({}, styles::caption, centered)),
      m_install(new Button("立即更新", [this] { install(); }))
{
    const Action close = [this] { Navigator::close(this); };
    auto* version = new Text("Ondrel " + m_release.version, styles::secondary, centered);
    QWidget* notes = nullptr;
    // At most the first 4000 characters are laid out; for a release without notes `notes` stays
    // null.
    if (!m_release.notes.isEmpty())
        notes = new ScrollView(Column{new Text(m_release.notes.left(4000), styles::body, wrapped)});
    const Column body{Spacing{12}, Centered{new AssetImage("assets/images/default/logo.png", {56, 56})},
                      version,     notes,
                      m_progress,  m_status};
    dialogLayout("发现新版本", body, {cancelButton(close, "以后再说"), m_install}, close).attachTo(this);
    m_progress->hide();
    m_status->hide();
}

Task<> UpdateDialog::install()
{
    m_install->setBusy(true);
    m_progress->show();
    // A total of -1 stands for a size not yet known: the bar gets no fraction and the text no
    // percentage.
    showProgress(0, -1);
    try {
        const QString installer = co_await UpdateService::downloadInstaller(
            this, m_release, {this, [this](qint64 received, qint64 total) { showProgress(received, total); }});
        // A failure to open is thrown so that it ends in the same handler as a failed download,
        // with the dialog still open.
        if (!openWithSystem(installer))
            throw Error("无法打开安装包 " + installer);
        Navigator::close(this);
    } catch (const std::exception& error) {
        m_install->setBusy(false);
        m_progress->hide();
        showStatus("更新失败: " + errorText(error), true);
    }
}

void UpdateDialog::showProgress(qint64 received, qint64 total)
{
    // The test also guards both divisions against zero. For 3000 of 8000 bytes the bar gets 0.375
    // and the text 37%; multiplying by 100 before the integer division keeps it from giving 0.
    m_progress->setProgress(total > 0 ? std::optional(double(received) / double(total)) : std::nullopt);
    showStatus(total > 0 ? QString("正在下载 %1%").arg(received * 100 / total) : "正在下载…", false);
}

void UpdateDialog::showStatus(const QString& text, bool failed)
{
    // Set on each call, so that a retry after a failure loses the danger colour.
    m_status->setTextStyle(styles::caption.in(failed ? colors::danger : colors::secondaryText));
    m_status->setText(text);
    m_status->show();
}

} // namespace ondrel
