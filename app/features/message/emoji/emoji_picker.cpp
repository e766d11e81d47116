/*
 * Builds the panel of two tabs over two pages, emoji and stickers, and passes what is chosen to
 * the caller's callbacks. Each tab shows or hides its own page as it is checked or unchecked, so
 * the tabs' exclusiveness is what keeps one page visible.
 */
#include "features/message/emoji/emoji_picker.h"

#include "features/message/emoji/animated_emoji.h"
#include "features/message/emoji/sticker_grid.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"

namespace ondrel {

namespace {

class EmojiGrid : public TileGrid {
public:
    explicit EmojiGrid(std::function<void(QString)> onEmoji) : TileGrid(8, 12), m_onEmoji(std::move(onEmoji))
    {
        // A tile's number is its index in `emojiTable()`, for naming, painting and tapping alike.
        setTileCount(int(emojiTable().size()));
    }

protected:
    QString tileName(int tile) const override { return emojiTable()[tile].name; }
    void paintTile(QPainter& painter, int tile, const QRect& area) override
    {
        // No key is passed, so a tile does not take up the motion of an emoji playing under a key
        // of its own.
        paintEmoji(painter, area, emojiTable()[tile], viewport());
    }
    void tileTapped(int tile) override { m_onEmoji(emojiTable()[tile].character); }

private:
    std::function<void(QString)> m_onEmoji;
};

/// The tab that shows `page`; it is checked while that page is the current one.
class TabChip : public Pressable {
public:
    TabChip(const QString& label, QString icon, QWidget* page) : Pressable(label, {}, 20), m_icon(std::move(icon))
    {
        setCheckable(true);
        // Qt applies this among buttons of one parent, so the tabs must stay in the same row
        // widget.
        setAutoExclusive(true);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::toggled, page, &QWidget::setVisible);
    }

    // The label is measured in bold, so the chip keeps its width when checked: a label of 40 gives
    // 33 + 40 + 14 = 87.
    QSize sizeHint() const override { return {textLeft + textWidth(accessibleName(), style.bold()) + 14, 30}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        if (isChecked())
            fillRounded(painter, rect(), radius(), colors::selected.faded(0.8).get());
        paintShade(painter, rect());
        paintIcon(painter, QRectF(12, height() / 2.0 - 8, 16, 16), m_icon,
                  isChecked() ? colors::primary : colors::secondaryText);
        paintText(painter, rect().adjusted(textLeft, 0, 0, 0), accessibleName(),
                  isChecked() ? style.bold().in(colors::text) : style);
        paintFocusRing(painter, rect());
    }

private:
    static constexpr int textLeft = 33;
    static constexpr TextStyle style = styles::secondary;

    QString m_icon;
};

} // namespace

ChatEmojiPicker::ChatEmojiPicker(int height, std::function<void(QString)> onEmoji, std::function<void(Json)> onSticker)
{
    auto* emoji = new EmojiGrid(std::move(onEmoji));
    auto* stickers = new StickerGrid(std::move(onSticker));
    auto* emojiTab = new TabChip("表情", "sentiment_satisfied_alt", emoji);
    auto* stickerTab = new TabChip("贴纸", "favorite_border", stickers);
    stickerTab->setOnTap([stickers] { stickers->loadIfEmpty(); });

    const Row tabs{Padding{12, 0}, Spacing{6}, Centered{emojiTab}, Centered{stickerTab}, Stretch{}};
    // The pages get their parent before a tab is checked; showing a widget without one would open
    // it as a window.
    Column{sized(tabs.toWidget(), -1, 41), divider(), Expanded{emoji}, Expanded{stickers}}.attachTo(this);
    // The sticker tab starts unchecked and sends no `toggled`, so its page has to be hidden by
    // hand.
    stickers->hide();
    emojiTab->setChecked(true);
    setFixedHeight(height);
}

} // namespace ondrel
