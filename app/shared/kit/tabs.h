#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class Text;

/// A row of labels of equal width, with a marker that slides to the current one.
class Tabs : public QWidget {
public:
    enum class Look { Underline, Segmented };

    /// `currentColor` is the label's colour on the current tab.
    explicit Tabs(const QStringList& labels, Look look = Look::Underline, double textSize = 14,
                  ThemeColor currentColor = colors::text);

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

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Look m_look;
    qsizetype m_count;
    QList<std::pair<Pressable*, Text*>> m_labels;
    Tween m_marker{this};
    QString m_markerAsset;
    std::optional<ThemeColor> m_accent;
};

} // namespace ondrel
