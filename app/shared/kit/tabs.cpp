#include "shared/kit/tabs.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"

namespace ondrel {

Tabs::Tabs(const QStringList& labels, Look look, double textSize, ThemeColor currentColor)
    : m_look(look), m_count(labels.size())
{
    Row row;
    for (int index = 0; index < labels.size(); ++index) {
        auto* label = new Text(labels[index], {}, {.align = Qt::AlignHCenter});
        auto* tab = new Pressable(
            labels[index],
            [this, index] {
                current.set(index);
                tapped.publish(index);
            },
            Row{Padding{8, 9}, label}, 10);
        tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row.add(Expanded{tab});
        m_labels.append({tab, label});
        current.watch(label, [label, index, textSize, currentColor](int now) {
            label->setTextStyle(now == index ? TextStyle{textSize, currentColor}.bold()
                                             : TextStyle{textSize, colors::secondaryText});
        });
    }
    row.attachTo(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    current.listen(this, [this](int index) { m_marker.animateTo(index, 220ms); });
}

void Tabs::setLabel(int index, const QString& label)
{
    const auto [tab, text] = m_labels.value(index);
    if (!tab)
        return;
    tab->setLabel(label);
    text->setText(label);
}

void Tabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double share = double(width()) / double(m_count);
    const QRectF cell(share * m_marker.value(), 0, share, height());
    if (m_look == Look::Segmented) {
        using palette::tabs::raised;
        fillRounded(painter, rect(), 12, colors::field);
        fillRounded(painter, cell.adjusted(3, 3, -3, -3), 9, raised);
    } else {
        const QRectF line(cell.center().x() - 12, height() - 3, 24, 3);
        if (m_accent)
            fillRounded(painter, line, 2, QColor(*m_accent));
        else if (m_markerAsset.isEmpty() || !paintAsset(painter, line.adjusted(0, -1, 0, 1), m_markerAsset))
            fillRounded(painter, line, 2, accentGradient(line));
    }
}

} // namespace ondrel
