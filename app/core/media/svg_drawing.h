#pragma once

#include <QByteArray>
#include <QRectF>

#include <memory>

class QPainter;

namespace ondrel {

/// A vector drawing, drawn by Qt SVG in a module of its own (modules/svg) that the first drawing opens. Any thread
/// may make and draw one of its own.
class SvgDrawing {
public:
    /// Invalid when the bytes are no drawing, or the module cannot be opened.
    explicit SvgDrawing(const QByteArray& svg);

    bool isValid() const { return m_drawing != nullptr; }
    /// The size that the drawing gives itself.
    QSize defaultSize() const { return m_defaultSize; }
    QSizeF viewBox() const { return m_viewBox; }
    void render(QPainter& painter, const QRectF& area) const;

private:
    struct Close {
        void operator()(void* drawing) const;
    };
    std::unique_ptr<void, Close> m_drawing;
    QSize m_defaultSize;
    QSizeF m_viewBox;
};

} // namespace ondrel
