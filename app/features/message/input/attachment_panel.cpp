/*
 * Lays out the attachment cells on pages that slide sideways, and turns those pages by drag,
 * wheel, dot or keyboard focus. `m_page` is the page settled on, while `m_offset` is the position
 * shown; each step of the offset runs `placeCells`, which moves the cells and repaints the dots.
 * The panel filters its own events as well as those of its cells, so a drag may start on either. A
 * change of the launch provider rebuilds the cells.
 */
#include "features/message/input/attachment_panel.h"

#include "features/message/input/input_pieces.h"
#include "shared/kit/paint.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/palette.h"

#include <QApplication>
#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int columns = 4;
// Must stay twice `columns`, because `placeCells` divides the height into two rows.
constexpr int perPage = 8;
constexpr QSize gaps(8, 10);
constexpr QMargins margins(16, 14, 16, 32);
constexpr int dotPitch = 18;
constexpr int swipeDistance = 48;

// `Groups` and `Private` limit an entry to that sort of chat.
enum class Chats { All, Groups, Private };

struct Attachment {
    const char* icon;
    const char* title;
    const char* action;
    QRgb tint;
    Chats chats = Chats::All;
    // Leaves the entry out while the launch provider is not 0.
    bool hiddenAtLaunch = false;
};

using namespace palette::attachmentPanel;

// The order here is the order on the pages. A group and a private chat each get nine entries,
// hence two pages; with the launch entries hidden they get six and seven, which fit on one.
constexpr Attachment attachments[] = {
    {"xiangce", "相册", "image", album},
    {"xiangji", "拍摄", "camera", camera},
    {"shipin", "视频", "video", video},
    {"yuyin_tonghua", "Ondrel会议", "ondrel_meeting", call, Chats::Groups, true},
    {"yuyin_tonghua", "语音通话", "voice_call", call, Chats::Private},
    {"mingpian", "名片", "card", card},
    {"shoucang", "收藏", "favorite", favorite},
    {"changyongyu", "常用语", "quick_phrases", quickPhrases},
    {"hongbao", "红包", "red_packet", redPacket, Chats::All, true},
    {"zhuanzhang", "转账", "transfer", transfer, Chats::All, true},
};

class Cell : public Pressable {
public:
    Cell(const Attachment& attachment, Action onTap)
        : Pressable(attachment.title, std::move(onTap), 14), m_attachment(attachment)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const ThemeColor tint(m_attachment.tint);
        // 78 is the tile's 50, a gap of 8 and the label's 20, so tile and label are centred as one
        // block.
        const QRectF tile = QRect((width() - 50) / 2, (height() - 78) / 2, 50, 50);
        paintText(painter, QRectF(0, tile.bottom() + 8, width(), 20), accessibleName(),
                  styles::caption.in(colors::text.faded(0.75)), Qt::AlignHCenter);
        // Comes after the label is painted, so a press shrinks the tile and icon, down to 0.94,
        // while the label stays still.
        scaleAbout(painter, tile.center(), 1 - 0.06 * pressShare());
        fillRounded(painter, tile, radius(), tint.faded(0.14 + 0.1 * hoverShare()));
        paintIcon(painter, centeredIn(tile, {26, 26}), chatIcon(m_attachment.icon), tint);
        paintFocusRing(painter, tile);
    }

private:
    // A reference into the static table, which outlives every cell.
    const Attachment& m_attachment;
};

} // namespace

AttachmentPanel::AttachmentPanel(bool isGroup, std::function<void(QString)> onAction)
    : m_isGroup(isGroup), m_onAction(std::move(onAction))
{
    installEventFilter(this);
    isLaunchProvider().watch(this, [this] { buildCells(); });
}

void AttachmentPanel::buildCells()
{
    // The list is emptied before the old cells are discarded, so nothing reached through `m_cells`
    // is on its way out.
    std::ranges::for_each(std::exchange(m_cells, {}), discard);
    for (const Attachment& attachment : attachments) {
        if (attachment.chats == (m_isGroup ? Chats::Private : Chats::Groups) ||
            (attachment.hiddenAtLaunch && isLaunchProvider().get() != 0))
            continue;
        auto* cell = new Cell(attachment, [this, &attachment] { m_onAction(attachment.action); });
        cell->setParent(this);
        cell->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    // Clamps the page again, as there may now be fewer of them. The cells are then placed
    // explicitly, because an offset that does not change may not do it.
    turnTo(m_page);
    placeCells();
}

int AttachmentPanel::pageCount() const
{
    // Rounds up: 8 cells make one page, 9 make two.
    return (int(m_cells.size()) + perPage - 1) / perPage;
}

void AttachmentPanel::turnTo(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    m_offset.animateTo(m_page, 200ms);
}

void AttachmentPanel::placeCells()
{
    const QRect grid = rect().marginsRemoved(margins);
    // A pitch is a cell plus its gap; the added gap makes up for the one that the last column and
    // row lack. A panel 360 wide has a grid of 328, so the pitch is (328 + 8) / 4 = 84 and a cell
    // is 76 wide.
    const QSize pitch((grid.width() + gaps.width()) / columns, (grid.height() + gaps.height()) / 2);
    for (int i = 0; i < m_cells.size(); ++i) {
        const int page = i / perPage;
        // Pages lie a full panel width apart, margins included, so a neighbour is wholly out of
        // view at rest. Cell 13 sits on page 1, column 1, row 1.
        const QPoint corner(qRound((page - m_offset.value()) * width()) + i % columns * pitch.width(),
                            i % perPage / columns * pitch.height());
        m_cells[i]->setGeometry({grid.topLeft() + corner, pitch - gaps});
    }
    update();
}

bool AttachmentPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* source = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Tabbing to a cell on another page brings that page into view. Focus that returns with
        // the window's activation leaves the page alone.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason && source != this)
            turnTo(int(m_cells.indexOf(source)) / perPage);
        return false;
    case QEvent::MouseButtonPress:
        // Global coordinates, since the cells move under the pointer during a drag.
        m_pressX = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x();
        m_dragging = false;
        // A press on the background is consumed here, as QWidget would ignore it and pass it to
        // the parent. One on a cell goes on, so that it can still become a click.
        return source == this;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: return followDrag(source, *static_cast<QMouseEvent*>(event));
    default: return false;
    }
}

bool AttachmentPanel::followDrag(QWidget* source, const QMouseEvent& event)
{
    const int moved = event.globalPosition().toPoint().x() - m_pressX;
    if (event.type() == QEvent::MouseMove) {
        // Once past the start distance the drag stays on, even if the pointer comes back.
        m_dragging |= event.buttons() == Qt::LeftButton && std::abs(moved) > QApplication::startDragDistance();
        if (m_dragging)
            m_offset.jumpTo(std::clamp(m_page - double(moved) / width(), 0.0, pageCount() - 1.0));
        return m_dragging;
    }
    if (std::exchange(m_dragging, false)) {
        // A button that is no longer down takes the release without a click.
        if (auto* cell = dynamic_cast<Cell*>(source)) {
            cell->setDown(false);
            // `setDown` emits no signal, so listeners to the release are told by hand.
            Q_EMIT cell->released();
        }
        // Moving 60 to the left turns one page on; moving 30 slides back to the current page.
        turnTo(m_page + (moved < -swipeDistance) - (moved > swipeDistance));
    } else if (source == this) {
        // The area that takes a click is larger than the dot: 24 high and as wide as the pitch, so
        // neighbouring areas touch without overlapping.
        for (int page = 0; page < pageCount(); ++page)
            if (centeredIn(dotArea(page), {dotPitch, 24}).contains(event.position()))
                turnTo(page);
    }
    return false;
}

void AttachmentPanel::wheelEvent(QWheelEvent* event)
{
    const int turned = event->angleDelta().x() + event->angleDelta().y();
    // One event turns at most one page, however large its delta.
    turnTo(m_page + (turned < 0) - (turned > 0));
}

QRectF AttachmentPanel::dotArea(int page) const
{
    // Runs from 1 on the shown page to 0 a whole page away, so a dot is 14 wide at rest and two
    // neighbours are 10 each halfway through a turn.
    const double nearness = std::max(0.0, 1 - std::abs(page - m_offset.value()));
    const QRectF slot((width() - pageCount() * dotPitch) / 2.0 + page * dotPitch, height() - 24, dotPitch, 12);
    return centeredIn(slot, {6 + 8 * nearness, 6});
}

void AttachmentPanel::paintEvent(QPaintEvent*)
{
    constexpr ThemeColor currentDot{colors::white.dark, colors::primary.light};
    SmoothPainter painter(this);
    for (int page = 0; pageCount() > 1 && page < pageCount(); ++page)
        fillRounded(painter, dotArea(page), 3, page == m_page ? currentDot : colors::outline);
}

} // namespace ondrel
