#pragma once

#include "core/common/json.h"

#include <span>

namespace ondrel {

/// One switch of "群管理". Each title reads as a ban or a state switched on, so a switch is on while its rule holds:
/// for an "isAllow…" key that is while the key is false.
struct GroupRuleSwitch {
    QString title;
    /// In the group object and in the request.
    QString key;
    bool inverted = false;
    /// Of the key, where the group object lacks it.
    bool fallback = false;
    QString switchedOn;
    QString switchedOff;
    /// The section that begins with this row, if any.
    QString section = {};

    bool isOn(const Json& group) const { return parseBool(group[key], fallback) != inverted; }
    /// The key's value for a switch turned `on`.
    bool keyFor(bool on) const { return on != inverted; }
    QString failure() const { return key == u"isAllMuted" ? "设置全员禁言失败: " : "操作失败: "; }
};

/// Top to bottom.
std::span<const GroupRuleSwitch> groupRuleSwitches();

} // namespace ondrel
