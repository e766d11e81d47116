#pragma once

#include <QPointer>
#include <QWidget>

namespace ondrel {

/// Paints over a widget and a little beyond its edges, where the widget itself cannot, without taking room in any
/// layout or any input. It follows its anchor and ends with it.
class Overhang : public QWidget {
public:
    /// `paint` is given the anchor's rectangle and the widget being painted.
    using Paint = std::function<void(QPainter&, const QRect& anchor, QWidget* host)>;

    Overhang(QWidget* anchor, int margin, Paint paint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> m_anchor;
    int m_margin;
    Paint m_paint;
};

} // namespace ondrel
