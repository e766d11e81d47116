/*
 * Draws emoji at rest or in motion, the two sides meeting in one process-wide table of current
 * frames. `playEmoji` fills the table under a key, and `paintEmoji` looks its key up at each paint
 * and asks for another repaint while the key is there.
 */
#include "features/message/emoji/animated_emoji.h"

#include "core/common/process_wide.h"
#include "features/message/emoji/single_play.h"
#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/widgets/images/image_painter.h"

#include <QWidget>

namespace ondrel {

namespace {

/// The present frame of each emoji that is playing, by its key.
class PlayingEmoji : public QObject {
public:
    static PlayingEmoji& instance()
    {
        static ProcessWide<PlayingEmoji> one;
        return one.get();
    }

    bool contains(const QString& key) const { return m_frames.contains(key); }
    QImage frame(const QString& key) const { return m_frames.value(key); }

    Task<> play(QWidget* host, QString assetPath, QString key, int size)
    {
        // The empty image marks the key as playing before the first frame arrives; until then the
        // emoji is painted at rest.
        m_frames.insert(key, {});
        // Removing the key ends the repaints and lets the emoji be played again.
        const Finally rest(this, [this, key] { m_frames.remove(key); });
        host->update();
        co_await succeeds(playOnce(this, assetPath, QSize(size, size) * host->devicePixelRatio(),
                                   [this, key](const QImage& image, double) {
                                       // A frame that comes after the key's removal must not bring
                                       // it back, as `operator[]` would.
                                       if (contains(key))
                                           m_frames[key] = image;
                                   }));
    }

private:
    QHash<QString, QImage> m_frames;
};

void paintCharacter(QPainter& painter, const QRectF& rect, const QString& character)
{
    const PainterSaver saver(painter);
    QFont font = styles::body.font();
    // A side of 24 gives 18 pixels; Qt wants a pixel size above 0.
    font.setPixelSize(std::max(1, qRound(rect.height() * 0.75)));
    painter.setFont(font);
    painter.setPen(colors::text);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, character);
}

} // namespace

void paintEmoji(QPainter& painter, const QRectF& rect, const Emoji& emoji, QWidget* host, const QString& key)
{
    const PlayingEmoji& playing = PlayingEmoji::instance();
    if (playing.contains(key))
        requestFrame(host, painter.worldTransform().mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1));
    // The character is drawn only when there is no animation or it has failed.
    if (const QImage frame = playing.frame(key); !frame.isNull())
        paintPixels(painter, rect, frame, ImageFit::Contain);
    else if (!emoji.isAnimated() || paintLottie(painter, rect, emoji.assetPath(), host, false) == ImageState::Failed)
        paintCharacter(painter, rect, emoji.character);
}

void playEmoji(QWidget* host, const Emoji& emoji, const QString& key, int size)
{
    if (emoji.isAnimated() && !PlayingEmoji::instance().contains(key))
        PlayingEmoji::instance().play(host, emoji.assetPath(), key, size);
}

} // namespace ondrel
