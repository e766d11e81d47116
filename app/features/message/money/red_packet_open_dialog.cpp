/*
 * Shows a red packet as a modal card and lets the user claim it. `show` awaits the modal; inside
 * it `OpenCard` draws the envelope and `showFoot` puts either the disc or a line of text with a
 * link at its foot, depending on `m_packet`. A tap on the disc runs `open`: a claim closes the
 * card with the new packet, anything else stores the returned packet and builds the foot again. A
 * packet handed over on closing is what makes `show` push the detail page.
 */
#include "features/message/money/red_packet_open_dialog.h"

#include "services/money/red_packet_claimer.h"
#include "services/people/people_directory.h"
#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/people/user_avatar.h"

#include <QPaintEvent>

#include <numbers>

namespace ondrel {

namespace {

using namespace palette::redPacketOpenDialog;

constexpr QSize cardSize(290, 420);
constexpr double cardRadius = 16;
constexpr int discSide = 86;
constexpr int avatarSide = 54;
/// Under the disc, whose widget keeps 8 px beneath it: 48 in all.
constexpr int discFoot = 40;
/// Under the detail link, which keeps 4 px beneath its text: 42 in all.
constexpr int linkFoot = 38;

/// The "開" disc. While a claim runs it turns about its upright axis, once in 700 ms.
class OpenDisc : public Pressable {
public:
    explicit OpenDisc(Action onTap) : Pressable("開", std::move(onTap), discSide / 2.0)
    {
        // 86 + 16 = 102 px a side, which leaves 8 px around the disc for its shadow.
        setFixedSize(discSide + 16, discSide + 16);
    }

    void setTurning(bool turning)
    {
        m_turning = turning;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QPointF centre = QRectF(rect()).center();
        const double turn = m_turning ? loopPhase(this, 700ms) : 0;
        // The cosine is the visible share of the disc's width: 1 at rest, 0 edge-on after a
        // quarter turn, -1 with the back in full view after half a turn.
        const double facing = std::cos(2 * std::numbers::pi * turn);
        const QRectF disc = centeredIn(rect(), QSizeF(discSide, discSide));
        if (!m_turning)
            paintShadow(painter, disc.translated(0, 4), discSide / 2.0, 8, colors::black.faded(0.3));
        painter.translate(centre);
        // Only the width shrinks, about the centre set by the two translations. `abs` keeps the
        // back from being mirrored, and the floor of 0.04 leaves a sliver of about 3 px when the
        // disc stands edge-on. A full press narrows it by another 5 %.
        painter.scale(std::max(std::abs(facing), 0.04) * std::lerp(1.0, 0.95, pressShare()), 1);
        painter.translate(-centre);
        // The back shows while the disc faces away.
        QRadialGradient fill(disc.center() - QPointF(discSide * 0.18, discSide * 0.22), discSide * 0.75);
        fill.setStops({{0, gold.get()}, {1, (facing < 0 ? discBack : discEdge).get()}});
        fillRounded(painter, disc, discSide / 2.0, QBrush(fill));
        strokeRounded(painter, disc, discSide / 2.0, colors::white.faded(0.35), 1.5);
        // The back carries no character.
        if (facing >= 0)
            paintText(painter, disc, "開", {34, discInk, QFont::Bold}, Qt::AlignHCenter);
        paintShade(painter, disc);
        // The focus ring is drawn unscaled, so it stays a full circle while the disc turns.
        painter.resetTransform();
        paintFocusRing(painter, disc);
    }

private:
    bool m_turning = false;
};

/// An underlined line of text that takes clicks.
class DetailLink : public Pressable {
public:
    explicit DetailLink(Action onTap) : Pressable(label, std::move(onTap), 4)
    {
        // 6 px on either side of the text and 4 px above and below it.
        setFixedSize(textWidth(label, style) + 12, lineHeight(style) + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintShade(painter, rect());
        QFont font = style.font();
        font.setUnderline(true);
        painter.setFont(font);
        painter.setPen(style.color.get());
        painter.drawText(rect(), Qt::AlignCenter, label);
        paintFocusRing(painter, rect());
    }

private:
    // Static, because the base's constructor already takes the label, before members of the object
    // would be initialised.
    static constexpr const char* label = "查看领取详情 >";
    static constexpr TextStyle style{13, gold};
};

// Used only for a packet that is not openable; any status besides the two named ones gets the
// general line.
QString stateLine(const RedPacketDetail& packet)
{
    switch (packet.status) {
    case RedPacketStatus::exhausted: return "手慢了，红包派完了";
    case RedPacketStatus::expired: return "该红包已过期";
    default: return "红包已失效";
    }
}

// The content of the modal. `m_packet` is its one source of truth: the foot, the cover and the
// result on closing are read from it.
class OpenCard : public QWidget {
public:
    explicit OpenCard(RedPacketDetail packet) : m_packet(std::move(packet))
    {
        setFixedSize(cardSize);
        auto* avatar = new UserAvatar(m_packet.senderId, avatarSide, avatarSide / 2.0);
        auto* name = new Text({}, {15, colors::white, QFont::DemiBold}, {1, Qt::AlignHCenter});
        // The name starts empty and is filled in when the sender's profile is delivered.
        people().watch(this, m_packet.senderId,
                       [this, name](const Profile& sender) { name->setText(sender.shownName(m_packet.senderId)); });
        auto* kind =
            new Text(m_packet.kind == 2 ? "发出的拼手气红包" : "发出的红包", {13, gold}, {1, Qt::AlignHCenter});
        auto* greeting =
            new Text(m_packet.remark, {18, gold, QFont::DemiBold}, {.maxLines = 2, .align = Qt::AlignHCenter});
        m_foot = new QWidget;
        Column{Padding{24, 38, 24, 0},
               Spacing{0},
               Centered{avatar},
               Gap{10},
               name,
               Gap{4},
               kind,
               Gap{14},
               greeting,
               Stretch{},
               m_foot}
            .attachTo(this);
        // Closes without a packet, so no detail page follows. It stands outside the column and is
        // placed by hand in the upper right corner.
        auto* close = new IconButton(
            "assets/icons/money/close.svg", "关闭", [this] { Navigator::close(this); }, 20, colors::white.faded(0.7));
        close->setParent(this);
        close->move(width() - close->width() - 8, 8);
        showFoot();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        QPainterPath shape;
        shape.addRoundedRect(rect(), cardRadius, cardRadius);
        // The fills and the cover below are plain rectangles; this clip rounds their corners.
        painter.setClipPath(shape);
        QLinearGradient fill(0, 0, 0, height());
        fill.setStops({{0, top.get()}, {1, bottom.get()}});
        painter.fillRect(rect(), fill);
        // A missing cover and one of blanks alone both count as none and get the drawn flap.
        const QString cover = m_packet.coverUrl.value_or(QString()).trimmed();
        if (!cover.isEmpty()) {
            paintCachedImage(painter, rect(), {.source = cover}, this);
            QLinearGradient veil(0, 0, 0, height());
            veil.setStops({{0, veilTop.get()}, {0.5, veilMiddle.get()}, {1, veilBottom.get()}});
            painter.fillRect(rect(), veil);
        } else {
            paintLid(painter);
        }
    }

private:
    /// The envelope's flap: a curved edge across the upper part with a shade beneath it.
    void paintLid(QPainter& painter) const
    {
        // Its lowest point lies behind the middle of the disc.
        const double deepest = height() * 0.76;
        QPainterPath flap;
        flap.moveTo(0, 0);
        flap.lineTo(width(), 0);
        flap.lineTo(width(), deepest - 34);
        // A quadratic curve reaches only halfway to its control point, so ends at `deepest` - 34
        // and a control point at `deepest` + 34 put the middle exactly at `deepest`. With a height
        // of 420 that is 319.2, with the sides at 285.2.
        flap.quadTo(width() / 2.0, deepest + 34, 0, deepest - 34);
        flap.closeSubpath();
        // The same shape 6 px lower, painted first, so that the flap leaves just a narrow band of
        // it below the edge.
        painter.fillPath(flap.translated(0, 6), lidShade.get());
        painter.fillPath(flap, lid.get());
    }

    // Rebuilds the foot from `m_packet`; runs once on construction and again after each attempt
    // that brought no claim.
    void showFoot()
    {
        // A widget holds one layout at a time, so the old one must go before the next is attached.
        // Deleting it leaves the widgets alive, hence the loop.
        delete m_foot->layout();
        // A claim that fails at once comes back inside the click of the disc that is replaced here.
        for (QWidget* old : m_foot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            old->hide();
            dispose(old);
        }
        // The old disc is on its way out; when no new one follows, `open` must find null here
        // rather than a stale pointer.
        m_disc = nullptr;
        if (isOpenable(m_packet)) {
            m_disc = new OpenDisc([this] { open(); });
            Column{Spacing{0}, Centered{m_disc}, Gap{discFoot}}.attachTo(m_foot);
        } else {
            // The link closes the card with the packet as it stands, which leads to the detail
            // page just as a claim does.
            Column{Spacing{10}, Centered{new Text(stateLine(m_packet), {15, gold}, {1, Qt::AlignHCenter})},
                   Centered{new DetailLink([this] { Navigator::close(this, m_packet); })}, Gap{linkFoot}}
                .attachTo(m_foot);
        }
    }

    Task<> open()
    {
        // The disc still takes clicks while it turns; a second tap must not start a second claim.
        if (m_opening)
            co_return;
        m_opening = true;
        m_disc->setTurning(true);
        // Runs on every way out, also when the claim throws. By then `showFoot` may have replaced
        // the disc or removed it, so `m_disc` is read at that moment and tested.
        const Finally done(this, [this] {
            m_opening = false;
            if (m_disc)
                m_disc->setTurning(false);
        });
        RedPacketOpening opening = co_await RedPacketClaimer::instance().open(m_packet);
        if (opening.claim) {
            Navigator::close(this, opening.packet);
            co_return;
        }
        // The returned packet decides what comes next: if it is now exhausted the foot says so, if
        // it is still openable a fresh disc allows another try.
        m_packet = std::move(opening.packet);
        showFoot();
    }

    RedPacketDetail m_packet;
    QWidget* m_foot = nullptr;
    OpenDisc* m_disc = nullptr;
    bool m_opening = false;
};

} // namespace

Task<> RedPacketOpenDialog::show(QWidget* context, RedPacketDetail packet)
{
    const Payload closed = co_await showModal(
        context, new OpenCard(std::move(packet)),
        {.size = cardSize, .radius = cardRadius, .background = top, .barrier = colors::black.faded(0.65)});
    // Empty when the card was closed by its mark or by a click beside it: then nothing is pushed.
    if (const std::optional<RedPacketDetail> opened = closed.as<RedPacketDetail>())
        ResponsiveUtil::push(context, "/red_packet_detail", *opened);
}

} // namespace ondrel
