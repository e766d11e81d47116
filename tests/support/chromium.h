#pragma once

#include <QProcess>

namespace ondrel::test {

/// Debian's Chromium, headless, with its fake camera and microphone and WebRTC on loopback, on one page. Each has a
/// profile folder of its own in the test's folder, which keeps its output for a failing test to be read. It ends with
/// its owner, or before.
class HeadlessChromium {
public:
    HeadlessChromium() = default;
    ~HeadlessChromium();
    Q_DISABLE_COPY_MOVE(HeadlessChromium)

    static bool isInstalled();

    void open(const QString& url);
    /// Ends the browser, as closing its window would.
    void close();

    /// The processor time that the browser and every process it started and that still runs have worked so far.
    double processorMs() const;

private:
    QProcess m_process;
};

} // namespace ondrel::test
