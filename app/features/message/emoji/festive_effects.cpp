#include "features/message/emoji/festive_effects.h"

#include "features/message/emoji/emoji_table.h"
#include "features/message/emoji/single_play.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

constexpr QStringView festiveEmoji[] = {u"🎉", u"🎁", u"🎂", u"🎈", u"🔥", u"🌟"};
/// Larger frames are scaled up from this, in device pixels.
constexpr int maxRenderedSide = 1024;
/// The part of its time in which an effect grows in, and again in which it fades away.
constexpr double fadeShare = 0.12;

class EffectLayer : public QWidget {
public:
    explicit EffectLayer(QWidget* room) : QWidget(room)
    {
        setObjectName("festiveEffect");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    Task<> play(QString assetPath)
    {
        const int side = std::min(qRound(stage().width() * devicePixelRatio()), maxRenderedSide);
        co_await succeeds(playOnce(this, assetPath, {side, side}, std::bind_front(&EffectLayer::showFrame, this)));
        discard(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(m_presence);
        scaleAbout(painter, QRectF(rect()).center(), 1 - 0.3 * std::pow(1 - m_presence, 2));
        paintPixels(painter, rect(), m_frame, ImageFit::Contain);
    }

private:
    /// The largest square in the middle of the room.
    QRect stage() const
    {
        const QRect room = parentWidget()->rect();
        return centeredIn(room, QSizeF(1, 1).scaled(room.size(), Qt::KeepAspectRatio)).toRect();
    }

    void showFrame(const QImage& frame, double share)
    {
        m_frame = frame;
        m_presence = std::min(1.0, std::min(share, 1 - share) / fadeShare);
        setGeometry(stage());
        if (isHidden()) {
            show();
            raise();
        }
        update();
    }

    QImage m_frame;
    double m_presence = 0;
};

} // namespace

void GiftEffectManager::checkAndTrigger(QWidget* context, const QString& text)
{
    const QStringView whole = QStringView(text).trimmed();
    if (std::ranges::find(festiveEmoji, whole) != std::end(festiveEmoji))
        show(context, emojiOfCharacter(whole)->assetPath());
}

void GiftEffectManager::show(QWidget* context, const QString& assetPath)
{
    QWidget* navigator = ancestorOf<Navigator>(context);
    QWidget* room = navigator ? navigator : context->window();
    // Each one renders at the size of the chat, and a peer decides how many arrive.
    constexpr int mostAtOnce = 3;
    if (descendantsOf<EffectLayer>(room).size() < mostAtOnce)
        (new EffectLayer(room))->play(assetPath);
}

} // namespace ondrel
