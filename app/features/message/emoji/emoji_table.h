#pragma once

#include <QList>
#include <QString>

namespace ondrel {

/// One of the animated emoji. They live as long as the process.
struct Emoji {
    QString name;
    /// Hexadecimal code points joined by "_".
    QString code;
    QString character;

    /// Its Lottie animation, which ends in the pose that it begins with.
    QString assetPath() const { return "assets/emojis/" + code + ".json"; }
    /// The cake is a plain character in messages and in the picker.
    bool isAnimated() const { return code != u"1f382"; }
};

QString codeToChar(const QString& code);

/// In the order of the picker.
const QList<Emoji>& emojiTable();
/// Null when the table has none.
const Emoji* emojiNamed(QStringView name);
const Emoji* emojiOfCharacter(QStringView character);

/// A stretch of a message: plain text, or the token of one animated emoji.
struct EmojiRun {
    QString text;
    const Emoji* emoji = nullptr;
};

/// Cuts a text at the table's characters and at named tokens such as "#憨笑;". The cake's token becomes its character,
/// and the runs give back the rest of the text as it was.
QList<EmojiRun> splitEmojiRuns(const QString& text);

} // namespace ondrel
