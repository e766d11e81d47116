#include "support/opened_files.h"

#include <QDesktopServices>
#include <QTextBrowser>

namespace ondrel::test {

namespace {

/// Qt wants a named slot that takes a URL. Without moc, the browser lends its `setSource`.
class Recorder : public QTextBrowser {
public:
    explicit Recorder(QStringList& paths) : m_paths(paths) {}

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType) override { m_paths.append(url.toLocalFile()); }

private:
    QStringList& m_paths;
};

} // namespace

OpenedFiles::OpenedFiles() : m_handler(makeOwned<Recorder>(paths))
{
    QDesktopServices::setUrlHandler("file", m_handler.get(), "setSource");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler("file");
}

} // namespace ondrel::test
