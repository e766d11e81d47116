#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ondrel {

class WebView;

/// The web meeting over the window: its page filling the window, or, minimised, a card at the manager's place that a
/// drag moves (never past the window's edges), a click opens full size and a small button closes.
class MeetingOverlay : public QWidget {
public:
    /// A child of `window`, over all its pages.
    MeetingOverlay(QWidget* window, const QString& joinUrl);

    /// Follows `MeetingPipManager`: the place and the form.
    void refresh();
    /// Where the card's close button lies, in the overlay's coordinates.
    QRect closeButton() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool isFloating() const;

    QPointer<QWidget> m_window;
    WebView* m_page = nullptr;
    QWidget* m_close = nullptr;
    std::optional<QPointF> m_dragFrom;
    QPointF m_pressedAt;
};

} // namespace ondrel
