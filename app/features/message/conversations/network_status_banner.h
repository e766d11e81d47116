#pragma once

#include "shared/kit/animation.h"

#include <QWidget>

namespace ondrel {

/// A warning strip that unfolds while the connection is lost. A click reconnects and opens the diagnosis.
class NetworkStatusBanner : public QWidget {
public:
    NetworkStatusBanner();

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void place();

    QWidget* m_strip;
    Tween m_shown{this, 0, [this] { place(); }};
};

} // namespace ondrel
