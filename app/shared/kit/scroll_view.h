#pragma once

#include "shared/kit/layout.h"

#include <QScrollArea>

namespace ondrel {

/// Scrolls a column of widgets vertically. It asks for the size of its content, so it scrolls only when it must.
/// Lists that grow with the user's data are a `ListView` instead.
class ScrollView : public QScrollArea {
public:
    explicit ScrollView(QWidget* content);
    explicit ScrollView(const Flex& content) : ScrollView(content.toWidget()) {}

    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return widget()->heightForWidth(width); }

protected:
    bool viewportEvent(QEvent* event) override;
};

} // namespace ondrel
