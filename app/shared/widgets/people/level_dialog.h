#pragma once

#include "core/common/task.h"

class QWidget;

namespace ondrel {

/// What the level dialog shows of a user.
struct LevelFacts {
    QString avatarUrl;
    QString name;
    /// The premium number, else the user id.
    QString idText;
    bool isLiang = false;
    int vipLevel = 0;
    int level = 1;
};

/// "我的等级": a user's level, how fast it grows and how long until the next one.
namespace LevelDialog {

/// Finishes when the dialog has closed; a click beside it closes it.
Task<> show(QWidget* context, LevelFacts facts);

/// The days until the next level: seven tenths of the level, cut, and two.
int daysToNextLevel(int level);

} // namespace LevelDialog

} // namespace ondrel
