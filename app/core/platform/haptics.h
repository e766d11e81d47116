#pragma once

#include "core/common/state.h"

/// A Linux desktop has no vibration motor. A platform that has one drives it from `requests`.
namespace ondrel::Haptics {

enum class Kind { Selection, LightImpact, MediumImpact, HeavyImpact };

void play(Kind kind);
Stream<Kind>& requests();

} // namespace ondrel::Haptics
