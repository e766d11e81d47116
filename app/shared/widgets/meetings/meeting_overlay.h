#pragma once

#include "core/common/task.h"
#include "shared/widgets/meetings/meeting_web_view.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ondrel {

class Text;

/// The web meeting: its page with the calls it makes, the loading and error covers over it. In the main window it
/// lies over all pages, filling their area below the window's own title strip, or, minimised, as a card at the
/// manager's place within that area (never past its edges, however the window shrinks) that a drag moves, a click
/// opens full size and a small button closes. Standalone it fills a meeting window of its own, which the page
/// minimises and closes.
class MeetingOverlayWidget : public QWidget {
public:
    /// What the page asks of the client.
    enum class Action { None, Minimize, End };
    /// An "ondrelmeeting" address, by the words its text holds, in any case (its host arrives in lower case); a text
    /// that holds both minimises.
    static Action actionOfAddress(const QString& address);
    /// The type of a "meetingAction" call, exactly.
    static Action actionOfType(const QString& type);
    /// Shown instead of a page at an address that is none.
    static constexpr auto unopenableText = "会议地址无效，无法打开网页会议";

    /// Covers `pages`, the main window's navigator, as a child of its window; standalone, `pages` is the meeting's own
    /// top-level window.
    MeetingOverlayWidget(QWidget* pages, const QString& joinUrl, bool standalone = false);
    ~MeetingOverlayWidget() override;

    /// Follows `MeetingPipManager`: the place and the form.
    void refresh();
    /// Where the card's close button lies, in the overlay's coordinates.
    QRect closeButton() const;

    bool isStandalone() const { return m_standalone; }
    /// Null when the device has no web view, and after the standalone close.
    MeetingWebView* webController() const { return m_webController; }
    double loadProgress() const { return m_loadProgress; }
    bool hasError() const { return m_hasError; }
    const QString& errorMessage() const { return m_errorMessage; }
    bool isClosed() const { return m_isClosed; }
    /// The form that the page's style was last set for.
    bool appliedFloating() const { return m_appliedFloating; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool isFloating() const;
    /// What the overlay covers, in its window.
    QRect area() const;
    /// `wanted` moved into the area, as the card's top-left corner relative to it.
    QPointF cardPlace(QPointF wanted) const;
    /// Opens the page, again on a retry, or shows why it cannot.
    void load();
    void makePage();
    void listenToPage();
    void showError(const QString& message);
    void quit();
    void minimize();
    /// The page says the meeting is over for this user: "MEETING_ENDED", "LEFT" or "KICKED".
    void end();
    void closeStandalone();
    void perform(Action action);
    void applyFloatingStyle(bool floating);
    Task<> answer(MeetingWebView::Call call);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_pages;
    QString m_joinUrl;
    bool m_standalone;
    MeetingWebView* m_webController = nullptr;
    QWidget* m_close = nullptr;
    QWidget* m_progressLine = nullptr;
    QWidget* m_loadingCover = nullptr;
    QWidget* m_errorCover = nullptr;
    Text* m_errorText = nullptr;
    double m_loadProgress = 0;
    bool m_hasError = false;
    QString m_errorMessage;
    bool m_isClosed = false;
    bool m_appliedFloating = false;
    std::optional<QPointF> m_dragFrom;
    QPointF m_pressedAt;
};

} // namespace ondrel
