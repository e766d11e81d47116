#include "shared/pages/agreement_text.h"

#include "shared/theme/theme.h"

#include <QRegularExpression>

namespace ondrel::AgreementText {

namespace {

constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;

// "&amp;" comes last, or "&amp;lt;" would be decoded twice.
constexpr std::pair<const char*, const char*> entities[] = {{"&nbsp;", " "},  {"&lt;", "<"},  {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};

QString plainText(QString block)
{
    static const QRegularExpression tag("<[^>]*>");
    block.remove(tag);
    for (const auto& [entity, character] : entities)
        block.replace(entity, character);
    return block.trimmed();
}

} // namespace

QList<Paragraph> paragraphs(QString html)
{
    static const QRegularExpression lineEnd(R"(<br\s*/?>|</li\s*>)", anyCase);
    static const QRegularExpression blockEnd(R"(</p\s*>|</div\s*>|</h[1-6]\s*>|</[ou]l\s*>)", anyCase);
    static const QRegularExpression blankLine(R"(\n\s*\n)");
    static const QRegularExpression heading("(?i:<h[1-6])|<strong>|<b>");

    QList<Paragraph> found;
    for (const QString& block : html.replace(lineEnd, "\n").replace(blockEnd, "\n\n").split(blankLine))
        if (const QString text = plainText(block); !text.isEmpty())
            found.append({text, block.contains(heading)});
    return found;
}

QString document(const QString& html, bool dark)
{
    return QString(R"(<!DOCTYPE html>
<html>
<head>
<meta name="viewport" content="width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no">
<style>
html { overflow-x: hidden; }
body {
  font-family: -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, Helvetica, Arial, sans-serif;
  line-height: 1.6; padding: 16px; word-wrap: break-word; color: %1; background-color: %2;
}
img { max-width: 100%; height: auto; }
a { color: #4C84FF; text-decoration: none; }
::-webkit-scrollbar { width: 6px; }
::-webkit-scrollbar-thumb { background: #80808066; border-radius: 3px; }
</style>
</head>
<body>%3</body>
</html>)")
        .arg(QColor::fromRgba(dark ? colors::text.dark : colors::text.light).name(),
             QColor::fromRgba(dark ? colors::plainPage.dark : colors::plainPage.light).name(), html);
}

} // namespace ondrel::AgreementText
