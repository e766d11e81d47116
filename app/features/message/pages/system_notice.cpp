/*
 * Prepares system notices for display. A list entry becomes a NoticeCard with cleaned texts and a
 * short time. A full notice goes through decodeRichText() and NoticeDocument::parse(), which cuts
 * the HTML into paragraphs, those at their images, and the rest into bold and plain runs. The
 * patterns' first groups carry the content, and walk() and firstGroups() depend on that.
 */
#include "features/message/pages/system_notice.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace ondrel {

namespace {

QRegularExpression tagPattern(const char* pattern)
{
    // The dot has to match line ends too, or a paragraph written over several lines would not be
    // found.
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
}

const QRegularExpression& imagePattern()
{
    static const auto pattern = tagPattern(R"(<img[^>]+src=["']?([^"'\s>]+)["']?[^>]*>)");
    return pattern;
}

QString withoutSurrogates(QString text)
{
    // Drops both halves of each character beyond 16 bits, which includes most emoji.
    return text.removeIf([](QChar unit) { return unit.isSurrogate(); });
}

QString sanitizeText(const QString& text)
{
    return withoutSurrogates(text).replace(u'·', '-').replace(u'【', '[').replace(u'】', ']');
}

/// Goes through `text` in order, with each match's first group and with each stretch around the matches.
void walk(const QString& text, const QRegularExpression& pattern,
          const std::function<void(const QString& piece, bool isMatch)>& visit)
{
    // Empty stretches are visited too: "a<strong>b</strong>" gives "a", "b" and an empty piece.
    // Callers have to drop those.
    qsizetype from = 0;
    for (const auto& match : pattern.globalMatch(text)) {
        visit(text.sliced(from, match.capturedStart() - from), false);
        visit(match.captured(1), true);
        from = match.capturedEnd();
    }
    visit(text.sliced(from), false);
}

QStringList firstGroups(const QString& text, const QRegularExpression& pattern)
{
    QStringList groups;
    for (const auto& match : pattern.globalMatch(text))
        groups.append(match.captured(1));
    return groups;
}

/// None for a paragraph that shows nothing.
QList<NoticeDocument::Run> runsOf(const QString& html)
{
    // The short match ends at the first closing tag, so two bold runs do not merge into one.
    static const auto strong = tagPattern("<strong[^>]*>(.*?)</strong>");
    static const auto anyTag = tagPattern("<[^>]*>");
    QList<NoticeDocument::Run> runs;
    walk(html, strong, [&](QString piece, bool isBold) {
        if (!piece.remove(anyTag).isEmpty())
            runs.append({piece, isBold});
    });
    // Spaces alone count as nothing, but beside visible text they stay, as they part the words of
    // neighbouring runs.
    if (std::ranges::all_of(runs, [](const auto& run) { return run.text.trimmed().isEmpty(); }))
        return {};
    return runs;
}

} // namespace

NoticeCard NoticeCard::from(const MessageEntity& message)
{
    const Json extra = Json::parse(message.extraJson.value_or(QString()));
    // Without a title a general one is used, and without an intro the message's own content.
    return {message.messageId, sanitizeText(extra["title"].text("系统消息")),
            sanitizeText(extra["intro"].text(message.content)), extra["coverUrl"].text(), message.timestamp};
}

QString formatNoticeTime(qint64 timestamp, const QDateTime& now)
{
    if (timestamp == 0)
        return {};
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timestamp);
    // Calendar days decide, not hours: a notice from 23:50 read at 00:10 is already yesterday's.
    if (time.date() == now.date())
        return time.toString("HH:mm");
    return time.toString(time.date() == now.addSecs(qint64(-24) * 3600).date() ? "昨天 HH:mm" : "M/d HH:mm");
}

NoticeDocument NoticeDocument::parse(const QString& html)
{
    // The entities come first, so an escaped tag counts as a tag.
    constexpr std::pair<const char*, const char*> replacements[] = {{"&nbsp;", " "}, {"&lt;", "<"},   {"&gt;", ">"},
                                                                    {"<br>", "\n"},  {"<br/>", "\n"}, {"<br />", "\n"}};
    static const auto paragraphPattern = tagPattern("<p[^>]*>(.*?)</p>");

    QString text = withoutSurrogates(html);
    for (const auto& [from, to] : replacements)
        text.replace(from, to);

    // Collected from the whole text, before it is cut into paragraphs.
    NoticeDocument document{.images = firstGroups(text, imagePattern())};
    const QStringList paragraphs = firstGroups(text, paragraphPattern);
    // Text without paragraph tags is read as one paragraph.
    for (const QString& paragraph : paragraphs.isEmpty() ? QStringList{text} : paragraphs) {
        // "a<img src=x>b" becomes three blocks: the text a, the picture x and the text b.
        walk(paragraph, imagePattern(), [&](const QString& piece, bool isImage) {
            if (isImage)
                document.blocks.append({.imageUrl = piece});
            else if (const auto runs = runsOf(piece); !runs.isEmpty())
                document.blocks.append({.runs = runs});
        });
    }
    return document;
}

QString decodeRichText(const QString& richText)
{
    // Drops white space and turns the URL form of Base64 into the usual one.
    QByteArray base64 = richText.simplified().remove(' ').replace('-', '+').replace('_', '/').toUtf8();
    // Fills up to a multiple of four: 10 characters get two signs, 8 get none.
    base64.append((4 - base64.size() % 4) % 4, '=');
    // Strict decoding makes plain HTML fail at its first "<", which leads to the fallback below.
    const auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs when its result becomes a QString, so hasError() means something only after
    // this line.
    const QString html = utf8(*bytes);
    return bytes && !utf8.hasError() ? html : richText;
}

} // namespace ondrel
