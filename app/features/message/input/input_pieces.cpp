/*
 * Supplies the small parts that the input bars are put together from: icon paths, tool buttons,
 * the painted send button and the strip that shows a quoted message. The strip shows either a
 * thumbnail, when the quote has a media address, or a single line of its text. The two painted
 * classes are private to this code and are reached through the functions.
 */
#include "features/message/input/input_pieces.h"

#include "features/message/input/chat_input_bar.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

class SendButton : public Pressable {
public:
    explicit SendButton(Action onTap) : Pressable("发送", std::move(onTap), 6)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The width follows the label with 16 to spare on either side: a label 26 wide gives a button
    // of 58 by 30.
    QSize sizeHint() const override { return {textWidth(accessibleName(), label) + 32, 30}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), radius(), mix(fill, hoveredFill, hoverShare()));
        // The press is a black layer of up to 12 percent over the hover colour, so both can fade
        // independently.
        fillRounded(painter, rect(), radius(), colors::black.faded(0.12 * pressShare()));
        paintText(painter, rect(), accessibleName(), label, Qt::AlignHCenter);
        paintFocusRing(painter, rect());
    }

private:
    static constexpr TextStyle label{13, colors::white, QFont::Medium};
    static constexpr ThemeColor fill = palette::inputPieces::fill;
    static constexpr ThemeColor hoveredFill = palette::inputPieces::hoveredFill;
};

class QuoteThumbnail : public QWidget {
public:
    explicit QuoteThumbnail(QString address) : m_address(std::move(address))
    {
        setFixedSize(28, 28);
        setAccessibleName("引用的图片");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr double radius = 5;
        SmoothPainter painter(this);
        // Web addresses are asked for at the thumbnail's width of 28, and other sources are used
        // as they are.
        const QString source = isWebUrl(m_address) ? optimizeOssImageUrl(m_address, width()) : m_address;
        const ImageState state =
            paintImage(painter, rect(), {.source = source, .borderRadius = radius, .animate = false}, this);
        // Until the picture is shown a plate fills its place: faint at 0.1 while waiting, dark at
        // 0.7 after a failure so that the white icon stands out.
        if (state != ImageState::Shown)
            fillRounded(painter, rect(), radius, colors::black.faded(state == ImageState::Failed ? 0.7 : 0.1));
        if (state == ImageState::Failed) {
            paintIcon(painter, centeredIn(rect(), {16, 16}), "videocam", colors::white);
        } else if (m_address.contains(u"video/snapshot")) {
            // An address containing "video/snapshot" gets a play badge, even while the picture is
            // still loading. Radius 8 on a 16 square makes the plate a circle.
            fillRounded(painter, centeredIn(rect(), {16, 16}), 8, colors::black.faded(0.5));
            paintIcon(painter, centeredIn(rect(), {12, 12}), "play_arrow", colors::white);
        }
    }

private:
    QString m_address;
};

} // namespace

QString chatIcon(const QString& name)
{
    return "assets/icons/chat/" + name + ".svg";
}

IconButton* toolIcon(const QString& icon, const QString& name, Action onTap, int iconSize)
{
    // The button is 13 larger than its icon each way, so the default 19 gives a 32 square.
    return sized(new IconButton(chatIcon(icon), name, std::move(onTap), iconSize), iconSize + 13, iconSize + 13);
}

Pressable* sendButton(Action onTap)
{
    return new SendButton(std::move(onTap));
}

QWidget* quoteStrip(const InputQuote& quote, bool withGlyph, Action onCancel)
{
    // More than a line's worth would only be measured and thrown away.
    constexpr int longestPreview = 300;
    auto* sender = new Text("引用 " + quote.senderName + ": ", {13, colors::text, QFont::Medium});
    // The cap keeps a long name from taking the room of the preview and the cross.
    sender->setMaximumWidth(200);
    Row content{Padding{10, 4, 4, 4}, Spacing{6}, withGlyph ? new Icon("reply", 16, colors::primary) : nullptr, sender};
    // Either branch ends in something that stretches, which pushes the cross to the right edge.
    // The text is cut before it is simplified, so a huge message is not processed whole, and
    // simplified turns its line breaks into spaces.
    if (quote.mediaUrl.isEmpty())
        content.add(Expanded{new Text(quote.text.left(longestPreview).simplified(), styles::secondary)});
    else
        content.add(new QuoteThumbnail(quote.mediaUrl)).add(Stretch{});
    content.add(sized(new IconButton("close", "取消引用", std::move(onCancel), 16), 28, 28));
    return new Surface({colors::field, 8}, content);
}

} // namespace ondrel
