#include "shared/theme/app_style.h"

#include "shared/theme/theme.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>

namespace ondrel {

namespace {

constexpr int barExtent = 11;
constexpr int shortestHandle = 36;

QRect scrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const int length = vertical ? bar.rect.height() : bar.rect.width();
    const qint64 total = std::max<qint64>(1, qint64(bar.maximum) - bar.minimum + bar.pageStep);
    const int handle = std::min(length, std::max(shortestHandle, int(qint64(length) * bar.pageStep / total)));
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle, bar.upsideDown);
    const auto span = [&](int from, int size) {
        return vertical ? QRect(0, from, bar.rect.width(), size) : QRect(from, 0, size, bar.rect.height());
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove: return bar.rect;
    case QStyle::SC_ScrollBarSlider: return span(start, handle);
    case QStyle::SC_ScrollBarSubPage: return span(0, start);
    case QStyle::SC_ScrollBarAddPage: return span(start + handle, length - start - handle);
    default: return {};
    }
}

void paintScrollBar(QPainter& painter, const QStyleOptionSlider& bar, const QWidget& widget)
{
    // A scroll area keeps each bar in a container of its own.
    const QWidget* area = widget.parentWidget() ? widget.parentWidget()->parentWidget() : nullptr;
    const bool active = widget.underMouse() || bar.state.testFlag(QStyle::State_Sunken);
    if (!active && area && !area->underMouse())
        return;
    const double thickness = active ? 6 : 4;
    const double inset = barExtent - 3 - thickness;
    const QRectF handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::secondaryText.faded(active ? 0.65 : 0.35).get());
    painter.drawRoundedRect(bar.orientation == Qt::Vertical ? handle.adjusted(inset, 2, -3, -2)
                                                            : handle.adjusted(2, inset, -2, -3),
                            thickness / 2, thickness / 2);
}

class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle("fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_ScrollBar_ContextMenu: return false;
        case SH_ScrollBar_Transient:
        case SH_ScrollBar_LeftClickAbsolutePosition: return true;
        // Qt's own circle is as wide as a Chinese character in our font.
        case SH_LineEdit_PasswordCharacter: return u'•';
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ScrollBarExtent:
        case PM_ScrollView_ScrollBarOverlap: return barExtent;
        case PM_ToolTipLabelFrameWidth: return 5;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        return control == CC_ScrollBar && bar ? scrollBarPart(*bar, part)
                                              : QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control == CC_ScrollBar && bar && widget)
            paintScrollBar(*painter, *bar, *widget);
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelTipLabel)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->fillRect(option->rect, colors::menu);
        painter->setPen(colors::outline);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }

    using QProxyStyle::polish;

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QAbstractScrollArea*>(widget))
            widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(watched)) {
                area->verticalScrollBar()->update();
                area->horizontalScrollBar()->update();
            }
        }
        return false;
    }
};

} // namespace

QStyle* createAppStyle()
{
    return new AppStyle;
}

} // namespace ondrel
