/*
 * Splits message text into runs of plain text and animated emoji, backed by a table built on first
 * use. Two indexes, by name and by character, hold views and pointers into that table, so it must
 * not change once built. Splitting walks the text from the front and asks at each position for a
 * token, which is looked up by name after a "#" and by character otherwise.
 */
#include "features/message/emoji/emoji_table.h"

#include <QHash>

namespace ondrel {

namespace {

constexpr std::pair<const char*, const char*> namesAndCodes[] = {
    {"憨笑", "1f600"}, {"媚眼", "1f609"},     {"开心", "1f604"}, {"坏笑", "1f60f"},      {"可怜", "1f97a"},
    {"色色", "1f60d"}, {"笑哭", "1f602"},     {"拍手", "1f44f"}, {"惊喜", "1f632"},      {"打气", "1f4aa"},
    {"大哭", "1f62d"}, {"流泪", "1f622"},     {"饥饿", "1f924"}, {"难受", "1f623"},      {"示爱", "1f618"},
    {"眨眼", "1f61c"}, {"暴怒", "1f621"},     {"惊恐", "1f631"}, {"思考", "1f914"},      {"头晕", "1f635"},
    {"大吐", "1f92e"}, {"酷笑", "1f60e"},     {"翻滚", "1f923"}, {"享受", "1f60b"},      {"鼻涕", "1f62a"},
    {"快乐", "1f60a"}, {"雀跃", "1f601"},     {"微笑", "1f642"}, {"点赞", "1f44d"},      {"踩", "1f44e"},
    {"握手", "1f91d"}, {"胜利", "270c_fe0f"}, {"拳头", "270a"},  {"手掌", "1f590_fe0f"}, {"星星", "1f31f"},
    {"大火", "1f525"}, {"庆祝", "1f389"},     {"礼物", "1f381"}, {"蛋糕", "1f382"},      {"气球", "1f388"},
    {"鬼脸", "1f47b"}, {"便便", "1f4a9"},     {"猴子", "1f412"}, {"猪头", "1f437"},      {"西瓜", "1f349"},
    {"啤酒", "1f37a"}, {"咖啡", "2615"},      {"心碎", "1f494"}, {"满分", "1f4af"},      {"睡觉", "1f4a4"},
};

constexpr qsizetype longestName = 3;
// Counted in UTF-16 units: 1f590_fe0f takes two for its surrogate pair and one for the selector. A
// longer entry needs a higher limit to be found in a text.
constexpr qsizetype longestCharacter = 3;
/// No emoji begins with a lower UTF-16 unit.
constexpr char16_t firstSymbol = 0x2600;

using EmojiIndex = QHash<QStringView, const Emoji*>;

EmojiIndex indexBy(QString Emoji::* key)
{
    EmojiIndex index;
    for (const Emoji& emoji : emojiTable())
        index.insert(emoji.*key, &emoji);
    return index;
}

struct Token {
    const Emoji* emoji = nullptr;
    qsizetype length = 0;
};

Token tokenAtStartOf(QStringView text)
{
    if (text.front() == u'#') {
        // Looks no further than "#", the longest name and ";". In "#憨笑;" the semicolon is at 3, so
        // the name is the two units from 1 and the token is 4 long.
        const qsizetype end = text.left(longestName + 2).indexOf(u';');
        return end < 0 ? Token() : Token{emojiNamed(text.sliced(1, end - 1)), end + 1};
    }
    // Chinese characters lie above the limit too, so the letter test spares them the lookups. A
    // surrogate is no letter and passes.
    if (text.front().unicode() < firstSymbol || text.front().isLetter())
        return {};
    for (qsizetype length = std::min(longestCharacter, text.size()); length > 0; --length)
        if (const Emoji* emoji = emojiOfCharacter(text.first(length)))
            return {emoji, length};
    return {};
}

} // namespace

QString codeToChar(const QString& code)
{
    std::u32string points;
    for (const QString& point : code.split(u'_'))
        points.push_back(point.toUInt(nullptr, 16));
    return QString::fromStdU32String(points);
}

const QList<Emoji>& emojiTable()
{
    static const QList<Emoji> table = [] {
        QList<Emoji> all;
        for (const auto& [name, code] : namesAndCodes)
            all.append({name, code, codeToChar(code)});
        return all;
    }();
    return table;
}

const Emoji* emojiNamed(QStringView name)
{
    static const EmojiIndex index = indexBy(&Emoji::name);
    return index.value(name);
}

const Emoji* emojiOfCharacter(QStringView character)
{
    static const EmojiIndex index = indexBy(&Emoji::character);
    return index.value(character);
}

QList<EmojiRun> splitEmojiRuns(const QString& text)
{
    QList<EmojiRun> runs;
    // Adjoining plain pieces share one run; a new one starts at the beginning or after an animated
    // emoji.
    const auto plainRun = [&]() -> QString& {
        if (runs.isEmpty() || runs.last().emoji)
            runs.emplace_back();
        return runs.last().text;
    };
    for (QStringView rest = text; !rest.isEmpty();) {
        const Token token = tokenAtStartOf(rest);
        if (!token.emoji)
            plainRun() += rest.front();
        else if (!token.emoji->isAnimated())
            plainRun() += token.emoji->character;
        else
            runs.append({rest.first(token.length).toString(), token.emoji});
        // Without a token it moves by one UTF-16 unit, so an unlisted surrogate pair goes over in
        // halves that meet again in the same plain run.
        rest = rest.sliced(token.emoji ? token.length : 1);
    }
    return runs;
}

} // namespace ondrel
