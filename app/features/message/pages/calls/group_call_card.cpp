/*
 * Shows one member of the call as a card: the video fills it, the avatar takes over while there
 * are no pictures, and the name's pill and the microphone's mark lie along the bottom. Changes
 * come in through `setLook`, which stores the look and hands it to the parts with `apply`. That
 * ends in `place`, which computes the geometry and also runs when the card is resized. The
 * microphone's mark reads the stored look by reference, so it only has to be repainted.
 */
#include "features/message/pages/calls/group_call_card.h"

#include "core/media/webrtc.h"
#include "core/network/app_env.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/video_view.h"
#include "shared/widgets/people/avatar_widget.h"

namespace ondrel {

namespace {

using namespace palette::groupCallCard;

constexpr double radius = 14;
constexpr int avatarSize = 60;
constexpr int captionHeight = 22;
constexpr int inset = 8;

/// The name's dark pill, under the name.
class Caption : public QWidget {
public:
    explicit Caption(Text* name) : m_name(name)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // As the name's parent, this widget shares its coordinates with the name's geometry, which
        // the painting relies on.
        name->setParent(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // The pill follows the name's width, not the widget's: a name 50 wide at x 8 gets a pill
        // from 0 to 66.
        fillRounded(painter, QRectF(m_name->geometry()).adjusted(-8, -3, 8, 3), captionHeight, nameFill);
    }

private:
    Text* m_name;
};

/// The microphone's mark: green while it is on, red and crossed while it is off.
class MicMark : public QWidget {
public:
    explicit MicMark(const bool& isMuted) : m_isMuted(isMuted) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), height(), nameFill);
        paintIcon(painter, QRectF(rect()).adjusted(4, 4, -4, -4),
                  m_isMuted ? "assets/icons/call/mic_off.svg" : "assets/icons/call/mic.svg",
                  m_isMuted ? micOff : micOn);
    }

private:
    // Refers to the card's own look, which is assigned to but stays at the same address for the
    // card's lifetime.
    const bool& m_isMuted;
};

} // namespace

GroupCallCard::GroupCallCard()
    : m_video(new VideoView(this)),
      m_avatar(new AvatarWidget({}, avatarSize)),
      m_name(new Text({}, {12, colors::white}))
{
    m_avatar->setParent(this);
    m_video->setRadius(radius);
    m_caption = new Caption(m_name);
    m_caption->setParent(this);
    m_mic = new MicMark(m_look.isMuted);
    m_mic->setParent(this);
    // No look has been applied yet, so the name and the avatar are set even though the name is
    // still empty.
    apply(true);
}

bool GroupCallCard::showsAvatar() const
{
    return m_look.isCameraOff || !m_look.renderer || !m_look.renderer->hasSource();
}

void GroupCallCard::setLook(const Look& look)
{
    if (look == m_look) {
        // The same renderer may have got its pictures meanwhile.
        m_avatar->setVisible(showsAvatar());
        return;
    }
    const bool renamed = look.name != m_look.name;
    m_look = look;
    apply(renamed);
}

void GroupCallCard::apply(bool renamed)
{
    const Look& look = m_look;
    m_video->setRenderer(look.renderer);
    m_video->setMirrored(look.isMirrored);
    m_video->setVisible(!look.isCameraOff);
    m_avatar->setVisible(showsAvatar());
    // Only a new name sets the avatar again; a switched microphone or camera leaves it alone.
    if (renamed) {
        m_name->setText(look.name);
        // The same name gives the same picture on every screen.
        m_avatar->setSpec(
            {.avatarUrl = AppEnv::cartoonAvatarUrl(look.name), .name = look.name, .borderRadius = avatarSize / 2.0});
        setAccessibleName(look.name);
    }
    place();
    m_mic->update();
    update();
}

void GroupCallCard::resizeEvent(QResizeEvent*)
{
    place();
}

void GroupCallCard::place()
{
    m_video->setGeometry(rect());
    // The avatar sits half a caption above the middle. In a card of 240 x 300 it is at (90, 109),
    // the microphone's mark at (210, 270), and the caption runs from x 8 to 202.
    m_avatar->move((width() - avatarSize) / 2, (height() - avatarSize) / 2 - captionHeight / 2);
    const int bottom = height() - inset - captionHeight;
    m_mic->setGeometry(width() - inset - captionHeight, bottom, captionHeight, captionHeight);
    m_caption->setGeometry(inset, bottom, std::max(0, m_mic->x() - 2 * inset), captionHeight);
    // The pill needs 8 on either side of the text, so a long name is held to the caption's width
    // less 16.
    const int nameWidth = std::min(m_name->sizeHint().width(), m_caption->width() - 16);
    m_name->setGeometry(8, (captionHeight - m_name->sizeHint().height()) / 2, std::max(0, nameWidth),
                        m_name->sizeHint().height());
    m_caption->raise();
    m_mic->raise();
}

void GroupCallCard::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    fillRounded(painter, rect(), radius, fill);
}

} // namespace ondrel
