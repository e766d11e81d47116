#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace ondrel {

struct PaintedPart {
    QString text;
    /// In the widget's own coordinates.
    QRect area;
};

/// For a widget that paints texts and controls instead of holding widgets for them. Screen readers and the test driver
/// learn from it what is on screen now.
class PaintedParts {
public:
    virtual QList<PaintedPart> paintedParts() const = 0;

protected:
    ~PaintedParts() = default;
};

/// Tells Qt's accessibility about painted parts and labels.
void installAccessibility();

} // namespace ondrel
