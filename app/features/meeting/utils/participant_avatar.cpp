/*
 * Draws participants' round avatars, as widgets or straight into a painter that a list already has
 * open. Both builders return the same widget, whose paint event goes through `paintCircleAvatar`;
 * that tries the picture and falls back to `paintInitialsAvatar`. The widget holds no picture
 * state, so each repaint decides anew which of the two is drawn.
 */
#include "features/meeting/utils/participant_avatar.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/people/avatar_painter.h"

#include <QUrl>
#include <QWidget>

namespace ondrel {

namespace {

constexpr int avatarSize = 40;

/// Only a web address is ever opened: the avatar comes from another participant's token.
bool isWebAddress(const std::optional<QString>& url)
{
    if (!url || url->isEmpty())
        return false;
    const QString scheme = QUrl(*url).scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

class CircleAvatar : public QWidget {
public:
    CircleAvatar(std::optional<QString> avatarUrl, QColor colour, QString name)
        : m_avatarUrl(std::move(avatarUrl)), m_colour(std::move(colour)), m_name(std::move(name))
    {
        setFixedSize(avatarSize, avatarSize);
        setAccessibleName(m_name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintCircleAvatar(painter, rect(), m_avatarUrl, m_colour, m_name, this);
    }

private:
    std::optional<QString> m_avatarUrl;
    QColor m_colour;
    QString m_name;
};

} // namespace

void paintInitialsAvatar(QPainter& painter, const QRectF& rect, const QColor& colour, const QString& name,
                         const std::optional<QColor>& fill)
{
    const PainterSaver saver(painter);
    QColor tint = colour;
    // Only the copy is made translucent; the letter below is drawn with `colour` itself.
    tint.setAlphaF(0.2F);
    fillRounded(painter, rect, rect.width(), fill.value_or(tint));
    // Drawn at the avatar's own scale, which does not follow the font scale.
    QFont font = styles::body.bold().font();
    // 16 px at the full width of 40, in proportion elsewhere: a circle 30 wide gets 12 px.
    font.setPixelSize(qRound(16 * rect.width() / avatarSize));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, name.isEmpty() ? "?" : initialOf(name).toUpper());
}

void paintCircleAvatar(QPainter& painter, const QRectF& rect, const std::optional<QString>& avatarUrl,
                       const QColor& colour, const QString& name, QWidget* host, const std::optional<QColor>& fill)
{
    // The address check must come first, as the right-hand side dereferences the optional. Any
    // image state but Shown draws the initial, so the circle is not left blank while there is no
    // picture.
    if (!isWebAddress(avatarUrl) ||
        paintImage(painter, rect, {.source = *avatarUrl, .borderRadius = rect.width()}, host) != ImageState::Shown)
        paintInitialsAvatar(painter, rect, colour, name, fill);
}

QColor participantNameColour(const QString& name)
{
    // Seeded with 0, so that a name keeps its colour from one run to the next.
    const auto& colours = palette::participantAvatar::nameColours;
    // The hash is unsigned, so the remainder is a valid index for every name, the empty one
    // included.
    return colours[qHash(name, 0) % std::size(colours)];
}

// The widget has no parent yet; the caller must give it one or delete it.
QWidget* buildCircleAvatar(const std::optional<QString>& avatarUrl, const QColor& colour, const QString& name)
{
    return new CircleAvatar(avatarUrl, colour, name);
}

QWidget* buildInitialsAvatar(const QColor& colour, const QString& name)
{
    // Without an address the picture is never tried, so this one always shows the initial.
    return new CircleAvatar(std::nullopt, colour, name);
}

} // namespace ondrel
