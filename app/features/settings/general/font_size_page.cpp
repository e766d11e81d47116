/*
 * Lets the user try a text size on a preview before taking it. Each move of the slider goes
 * through showStep() to the label and the preview alone. Only complete() writes to the shared font
 * scale, after which the page closes.
 */
#include "features/settings/general/font_size_page.h"

#include "features/settings/general/font_size_pieces.h"
#include "features/settings/general/font_size_rules.h"
#include "services/settings/font_scale.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

FontSizePage::FontSizePage()
    : m_preview(new FontPreview),
      m_slider(new StepSlider("字体大小调节", FontSizeRules::stepCount)),
      m_label(new Text({}, styles::subtitle, {.align = Qt::AlignHCenter}))
{
    auto* bar = new CustomAppBar("字体大小");
    bar->addAction(new Button("完成", [this] { complete(); }, {.kind = ButtonKind::Filled, .height = 30}));
    setAppBar(bar);
    auto* panel = new Surface({colors::card, 16},
                              Column{Padding{20, 16, 20, 20}, Spacing{10}, m_label,
                                     Row{Spacing{12}, new Text("A", {13, colors::secondaryText}), Expanded{m_slider},
                                         new Text("A", {22, colors::secondaryText, QFont::Medium})}});
    setBody(Column{Expanded{m_preview}, Row{Padding{12, 12, 12, 16}, Expanded{panel}}});
    connect(m_slider, &QAbstractSlider::valueChanged, this, [this](int step) { showStep(step); });
    // A stored factor between two stops opens at a stop: 1.05 gives step 3, and completing without
    // a move then sets 1.15.
    m_slider->setValue(FontSizeRules::stepOf(fontSizeScaleProvider().get()));
    // setValue() signals only a change. Should the slider already stand at this step, the label
    // would stay empty without this call.
    showStep(m_slider->value());
}

void FontSizePage::showStep(int step)
{
    m_label->setText(FontSizeRules::labelOf(step));
    m_preview->setFactor(FontSizeRules::scaleOf(step));
}

void FontSizePage::complete()
{
    // Taken from the table by step, so what is set is one of the five factors.
    const double scale = FontSizeRules::scaleOf(m_slider->value());
    // The window's root applies a new factor everywhere and keeps it; an unchanged one is written here, so that an
    // entry in an older form ("1") becomes "1.0".
    if (scale == fontSizeScaleProvider().get())
        FontScale::save(scale);
    fontSizeScaleProvider().set(scale);
    ToastUtil::show("字体大小设置成功");
    ResponsiveUtil::pop(this);
}

} // namespace ondrel
