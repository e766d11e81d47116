#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class Text;

struct TabOptions {
    /// The labels keep their own width from the start, on a strip that the wheel, a sideways swipe or a drag of the
    /// mouse moves when they are wider than the bar.
    bool scrolls = false;
    /// The current label's size, when it is not the others'.
    double currentTextSize = 0;
};

/// A row of labels of equal width, with a marker that slides to the current one.
class Tabs : public QWidget {
public:
    enum class Look { Underline, Segmented };

    using Options = TabOptions;

    /// `currentColor` is the label's colour on the current tab.
    explicit Tabs(const QStringList& labels, Look look = Look::Underline, double textSize = 14,
                  ThemeColor currentColor = colors::text, Options options = {});

    State<int> current;
    /// Every tap, also on the current tab.
    Stream<int> tapped;

    /// An asset drawn in place of the underline.
    void setMarker(const QString& asset) { m_markerAsset = asset; }

    /// A solid underline in place of the brand's gradient.
    void setAccent(ThemeColor color)
    {
        m_accent = color;
        update();
    }

    /// For a label that carries a count.
    void setLabel(int index, const QString& label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { placeStrip(); }
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The place of the tab at `position`, which lies between two tabs while the marker slides.
    QRectF cellAt(double position) const;
    void placeStrip();
    void scrollTo(double offset);
    /// Brings the whole of a tab into view.
    void reveal(int index);

    Look m_look;
    Options m_options;
    /// What scrolls, when the labels keep their own width.
    QWidget* m_strip = nullptr;
    double m_offset = 0;
    std::optional<QPointF> m_pressAt;
    double m_pressOffset = 0;
    bool m_dragging = false;
    qsizetype m_count;
    QList<std::pair<Pressable*, Text*>> m_labels;
    Tween m_marker{this};
    QString m_markerAsset;
    std::optional<ThemeColor> m_accent;
};

} // namespace ondrel
