/*
 * Draws SVG through four functions looked up in a module, which hands out each drawing as an
 * untyped handle. The module counts as present only when all four are found; without it, or when
 * opening gives null, the drawing stays empty and `render` does nothing.
 */
#include "core/media/svg_drawing.h"

#include "core/platform/modules.h"

namespace ondrel {

namespace {

struct Drawer {
    using Open = void*(const QByteArray& svg);
    using Sizes = void(const void* drawing, QSize* given, QSizeF* viewBox);
    using Render = void(void* drawing, QPainter* painter, const QRectF& area);
    using Close = void(void* drawing);

    Open* open = moduleEntry<Open>("ondrel_svg", "ondrelOpenSvg");
    Sizes* sizes = moduleEntry<Sizes>("ondrel_svg", "ondrelSvgSizes");
    Render* render = moduleEntry<Render>("ondrel_svg", "ondrelRenderSvg");
    Close* close = moduleEntry<Close>("ondrel_svg", "ondrelCloseSvg");
};

const Drawer* drawer()
{
    static const Drawer opened;
    return opened.open && opened.sizes && opened.render && opened.close ? &opened : nullptr;
}

} // namespace

SvgDrawing::SvgDrawing(const QByteArray& svg)
{
    if (const Drawer* module = drawer())
        m_drawing.reset(module->open(svg));
    if (m_drawing)
        drawer()->sizes(m_drawing.get(), &m_defaultSize, &m_viewBox);
}

void SvgDrawing::render(QPainter& painter, const QRectF& area) const
{
    if (m_drawing)
        drawer()->render(m_drawing.get(), &painter, area);
}

void SvgDrawing::Close::operator()(void* drawing) const
{
    // The module is present here: without it no handle to close could exist.
    drawer()->close(drawing);
}

} // namespace ondrel
