#pragma once

#include "core/common/task.h"

#include <QImage>
#include <QWidget>

namespace ondrel {

/// A small picture that came inside a reply, stretched over its box.
class Base64Image : public QWidget {
public:
    /// Bare Base64 or a "data:image" address. Fails when it is no picture.
    static Task<QImage> decode(const QString& text);

    Base64Image(QImage picture, QSize size, double radius = 0);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    double m_radius;
};

} // namespace ondrel
