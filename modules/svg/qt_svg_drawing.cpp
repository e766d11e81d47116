// The drawings behind core/media/svg_drawing.h.

#include <QPainter>
#include <QSvgRenderer>

/// Null when it is no drawing.
extern "C" Q_DECL_EXPORT void* ondrelOpenSvg(const QByteArray& svg)
{
    auto drawing = std::make_unique<QSvgRenderer>(svg);
    // The caller gets a bare handle and owns it until it goes to ondrelCloseSvg, once; a renderer
    // that could not read the bytes is freed here.
    return drawing->isValid() ? drawing.release() : nullptr;
}

extern "C" Q_DECL_EXPORT void ondrelSvgSizes(const void* drawing, QSize* given, QSizeF* viewBox)
{
    const auto* renderer = static_cast<const QSvgRenderer*>(drawing);
    *given = renderer->defaultSize();
    *viewBox = renderer->viewBoxF().size();
}

extern "C" Q_DECL_EXPORT void ondrelRenderSvg(void* drawing, QPainter* painter, const QRectF& area)
{
    static_cast<QSvgRenderer*>(drawing)->render(painter, area);
}

extern "C" Q_DECL_EXPORT void ondrelCloseSvg(void* drawing)
{
    // Deleting null does nothing, so the result of a failed open may come here too.
    delete static_cast<QSvgRenderer*>(drawing);
}
