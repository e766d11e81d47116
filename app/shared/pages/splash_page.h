#pragma once

#include "shared/navigation/responsive_util.h"

namespace ondrel {

/// Shown until start-up knows whether anybody is signed in.
class SplashPage : public Responsive {
public:
    SplashPage();
};

} // namespace ondrel
