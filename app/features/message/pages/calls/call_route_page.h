#pragma once

#include <QWidget>

namespace ondrel {

/// What the two call routes share: a page that draws nothing and stands in for the call in the overlay. Going back
/// from it (Esc, the mouse's back button) minimises the call; without one it just leaves.
class CallRoutePage : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace ondrel
