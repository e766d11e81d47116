#pragma once

#include <QString>

class QWidget;

/// Animations that play once over the chat, with clicks passing through them.
namespace ondrel::GiftEffectManager {

/// Plays the effect of a text that is one festive emoji and nothing else.
void checkAndTrigger(QWidget* context, const QString& text);

/// Plays a Lottie asset over the navigator that shows `context`.
void show(QWidget* context, const QString& assetPath);

} // namespace ondrel::GiftEffectManager
