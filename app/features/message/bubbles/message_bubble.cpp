#include "features/message/bubbles/message_bubble.h"

#include "core/common/process_wide.h"
#include "features/message/bubbles/bubble_skin.h"
#include "features/message/bubbles/message_menu.h"
#include "features/message/bubbles/message_text.h"
#include "features/message/bubbles/money_bodies.h"
#include "features/message/bubbles/row_layout.h"
#include "services/images/image_loader.h"
#include "services/message/message_providers.h"
#include "services/message/voice_playback.h"
#include "services/money/fund_status_manager.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPointer>

namespace ondrel {

namespace {

constexpr int tapSlop = 10;
/// Avatar frames, badges and shadows reach this far beyond their pieces.
constexpr int overhang = 8;

/// What all bubbles share.
struct Shared {
    Stream<> selectionCleared;
    /// Rows are made anew as they scroll into view, and must come back at the height they had.
    LruMap<size_t, QSize> pictureShapes{2000};
};

Shared& shared()
{
    static ProcessWide<Shared> one;
    return one.get();
}

} // namespace

class MessageBubble::Row : public QObject {
public:
    Row(MessageBubble& bubble, QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks);

    const BubbleInputs& inputs() const { return m_inputs; }
    void setInputs(BubbleInputs inputs);
    int heightFor(int width);
    void paint(QPainter& painter);
    bool mouseEvent(const QMouseEvent& event);
    void hover(const Piece* piece);
    bool copySelection() const;
    QList<PaintedPart> paintedParts() const;

    QRect area;

private:
    struct LayoutKey {
        int width = 0;
        int maxWidth = 0;
        int themeRevision = 0;
        /// The ink follows the skin once it has come.
        bool skinned = false;

        bool operator==(const LayoutKey&) const = default;
    };

    struct Press {
        QPoint place;
        /// Neither moved nor held.
        bool isTap = true;
        bool selects = false;
    };

    MessageText& text();
    QSizeF shapeOf(const QString& source);
    Task<> resolveShape(QString source);
    void loadSkin();
    void followMoney();
    void layOutAgain();
    void repaint();

    /// The topmost piece at a place on the host that takes input.
    const Piece* pieceAt(QPoint place) const;
    QPoint inText(QPoint place) const;
    bool isOnBubble(QPoint place) const { return m_layout.bubble.contains(place - area.topLeft()); }
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(QPoint place);
    bool rightClick(QPoint place);
    bool longPress(QPoint place);

    MessageBubble& m_bubble;
    QPointer<QWidget> m_host;
    BubbleInputs m_inputs;
    BubbleCallbacks m_callbacks;
    std::unique_ptr<MessageText> m_text;
    Owned<BubbleSkin> m_skin;
    QString m_probedSource;
    /// Of a money message: whether the layout shows it claimed.
    std::optional<MoneyClaim> m_money;
    bool m_showsClaimed = false;
    bool m_followsMoney = false;
    RowLayout m_layout;
    LayoutKey m_key;

    std::optional<Press> m_press;
    /// The button under the pointer, in the row.
    QRect m_hovered;
    Timer m_hold{[this] { longPress(std::exchange(m_press, std::nullopt)->place); }};
};

MessageBubble::Row::Row(MessageBubble& bubble, QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks)
    : m_bubble(bubble), m_host(host), m_inputs(std::move(inputs)), m_callbacks(std::move(callbacks))
{
    loadSkin();
    uploadProgressProvider().changed.listen(this, [this](const QString& messageId) {
        if (messageId == m_inputs.message.id)
            layOutAgain();
    });
    shared().selectionCleared.listen(this, [this] {
        if (m_text && m_text->clearSelection())
            repaint();
    });
    if (m_inputs.message.type == u"audio")
        voicePlayModeProvider().listen(this, [this] { layOutAgain(); });
    followMoney();
}

void MessageBubble::Row::setInputs(BubbleInputs inputs)
{
    if (inputs == m_inputs)
        return;
    const ChatMessage before = std::exchange(m_inputs, std::move(inputs)).message;
    m_layout = {};
    if (before.content != m_inputs.message.content) {
        m_text.reset();
        followMoney();
    }
    if (before.bubbleUrl != m_inputs.message.bubbleUrl)
        loadSkin();
    layOutAgain();
}

int MessageBubble::Row::heightFor(int width)
{
    const LayoutKey key{width, maxBubbleWidth(m_host, width), Theme::revision().get(), m_skin && m_skin->isReady()};
    if (std::exchange(m_key, key) != key) {
        const BodyContext context{m_host,
                                  m_inputs,
                                  m_callbacks,
                                  Json::parse(m_inputs.message.content),
                                  key.maxWidth,
                                  std::bind_front(&Row::text, this),
                                  std::bind_front(&Row::shapeOf, this),
                                  key.skinned};
        m_layout = layOutRow(context, m_skin.get(), width);
    }
    return m_layout.drawing.size.height();
}

MessageText& MessageBubble::Row::text()
{
    if (!m_text)
        m_text = std::make_unique<MessageText>(m_host, m_inputs.message.content);
    return *m_text;
}

QSizeF MessageBubble::Row::shapeOf(const QString& source)
{
    if (const QSize* known = shared().pictureShapes.find(qHash(source)))
        return *known;
    if (std::exchange(m_probedSource, source) != source)
        resolveShape(source);
    return {};
}

Task<> MessageBubble::Row::resolveShape(QString source)
{
    // The list is in the middle of its layout.
    co_await delay(0ms);
    const QImage probe = co_await orElse(ImageLoader::instance().load({source, {{64, 640}}}));
    if (probe.isNull())
        co_return;
    shared().pictureShapes.insert(qHash(source), probe.size());
    layOutAgain();
    m_bubble.heightChanged.publish();
}

void MessageBubble::Row::loadSkin()
{
    const QString& address = m_inputs.message.bubbleUrl;
    m_skin = address.isEmpty() ? nullptr : makeOwned<BubbleSkin>(address, [this] { repaint(); });
}

void MessageBubble::Row::followMoney()
{
    m_money = MoneyClaim::of(m_inputs.message);
    m_showsClaimed = m_money && m_money->isClaimed();
    if (!m_money || std::exchange(m_followsMoney, true))
        return;
    // Only a row whose own money changed is drawn again. The list is laid out again only when the row's height moved:
    // a payee's name that has come since the last layout adds a line.
    FundStatusManager::instance().version().listen(this, [this] {
        if (m_money && m_money->isClaimed() != m_showsClaimed) {
            m_showsClaimed = !m_showsClaimed;
            const int height = m_layout.drawing.size.height();
            layOutAgain();
            if (m_layout.drawing.size.height() != height)
                m_bubble.heightChanged.publish();
        }
    });
}

void MessageBubble::Row::layOutAgain()
{
    if (const int width = std::exchange(m_key, {}).width; width > 0 && m_host)
        heightFor(width);
    repaint();
}

void MessageBubble::Row::repaint()
{
    if (m_host)
        m_host->update(area);
}

void MessageBubble::Row::paint(QPainter& painter)
{
    heightFor(area.width());
    const PainterSaver saver(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect visible = m_host->rect().adjusted(-overhang, -overhang, overhang, overhang);
    // A badge's frame repaints a few pixels of a row, away from most of its pieces: the clip is looked up once for
    // them.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(visible);
    for (const Piece& piece : m_layout.drawing.pieces) {
        const QRect at = piece.area.translated(area.topLeft());
        const QRect reach = at + QMargins(overhang, overhang, overhang, overhang);
        if (piece.paint && at.intersects(visible) && clip.intersects(reach) && isExposed(painter, reach))
            piece.paint(painter, at);
        if (piece.buttonRadius && piece.area == m_hovered)
            fillRounded(painter, at, *piece.buttonRadius, (m_press ? colors::pressed : colors::hover).get());
    }
}

QList<PaintedPart> MessageBubble::Row::paintedParts() const
{
    QList<PaintedPart> parts;
    for (const Piece& piece : m_layout.drawing.pieces)
        if (!piece.label.isEmpty())
            parts.append({piece.label, piece.area.translated(area.topLeft())});
    return parts;
}

const Piece* MessageBubble::Row::pieceAt(QPoint place) const
{
    if (m_inputs.isMultiSelectMode)
        return nullptr;
    const Piece* topmost = nullptr;
    for (const Piece& piece : m_layout.drawing.pieces) {
        // A selection may start in the padding.
        const QRect target = piece.isSelectable ? piece.area + bubblePadding : piece.area;
        if ((piece.onTap || piece.isSelectable) && target.contains(place - area.topLeft()))
            topmost = &piece;
    }
    return topmost;
}

QPoint MessageBubble::Row::inText(QPoint place) const
{
    return place - area.topLeft() - (m_layout.bubble - bubblePadding).topLeft();
}

bool MessageBubble::Row::mouseEvent(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_hold.stop();
        m_press.reset();
        if (event.button() == Qt::RightButton)
            return rightClick(event.pos());
        return event.button() == Qt::LeftButton && press(event);
    case QEvent::MouseMove: return move(event);
    case QEvent::MouseButtonRelease: return event.button() == Qt::LeftButton && release(event.pos());
    default: return false;
    }
}

bool MessageBubble::Row::press(const QMouseEvent& event)
{
    const QPoint place = event.pos();
    const Piece* piece = pieceAt(place);
    if (!piece && !isOnBubble(place) && (!m_inputs.isMultiSelectMode || m_layout.bubble.isNull()))
        return false;
    MessageBubble::clearSelection();
    m_press = Press{.place = place, .selects = piece && piece->isSelectable};
    m_hold.once(m_press->selects ? 400ms : 500ms);
    if (m_press->selects)
        m_text->startSelection(inText(place), event.type() == QEvent::MouseButtonDblClick);
    repaint();
    return true;
}

bool MessageBubble::Row::move(const QMouseEvent& event)
{
    if (!m_press || !event.buttons().testFlag(Qt::LeftButton)) {
        m_hold.stop();
        m_press.reset();
        const Piece* piece = pieceAt(event.pos());
        hover(piece);
        return piece != nullptr;
    }
    if (QLineF(event.pos(), m_press->place).length() > tapSlop) {
        m_press->isTap = false;
        m_hold.stop();
    }
    if (m_press->selects && m_text && m_text->extendSelection(inText(event.pos())))
        repaint();
    return true;
}

bool MessageBubble::Row::release(QPoint place)
{
    m_hold.stop();
    const auto press = std::exchange(m_press, std::nullopt);
    if (!press)
        return false;
    repaint();
    if (!press->isTap)
        return true;
    // A handler may destroy this row, so it runs last and as a copy.
    if (m_inputs.isMultiSelectMode) {
        if (const Action toggle = m_callbacks.toggleSelect; toggle && hasMessageMenu(m_inputs.message))
            toggle();
    } else if (const Piece* piece = pieceAt(press->place); piece && piece->isSelectable) {
        m_text->tap(inText(place));
    } else if (const Piece::Handler onTap = piece ? piece->onTap : nullptr) {
        onTap(place);
    }
    return true;
}

bool MessageBubble::Row::rightClick(QPoint place)
{
    if (!m_text || !m_text->hasSelection() || !isOnBubble(place))
        return longPress(place);
    const auto selectAll = [row = QPointer(this)] {
        if (row && row->m_text) {
            row->m_text->selectAll();
            row->repaint();
        }
    };
    showMenu(m_host, place,
             {{"复制", "assets/icons/chat/fuzhi.svg", [text = m_text->selectedText()] { copyText(text); }},
              {"全选", "select_all", selectAll}});
    return true;
}

bool MessageBubble::Row::longPress(QPoint place)
{
    hover(nullptr);
    if (isOnBubble(place)) {
        showMenu(m_host, place, messageMenuItems(m_inputs, m_callbacks));
        return true;
    }
    const Piece* piece = pieceAt(place);
    const Piece::Handler onLongPress = piece ? piece->onLongPress : nullptr;
    if (onLongPress)
        onLongPress(place);
    return bool(onLongPress);
}

void MessageBubble::Row::hover(const Piece* piece)
{
    if (piece)
        m_host->setCursor(piece->isSelectable ? Qt::IBeamCursor : Qt::PointingHandCursor);
    else
        m_host->unsetCursor();
    const QRect button = piece && piece->buttonRadius ? piece->area : QRect();
    if (std::exchange(m_hovered, button) != button)
        repaint();
}

bool MessageBubble::Row::copySelection() const
{
    if (!m_text || !m_text->hasSelection())
        return false;
    QGuiApplication::clipboard()->setText(m_text->selectedText());
    return true;
}

MessageBubble::MessageBubble(QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks)
    : m_row(makeOwned<Row>(*this, host, std::move(inputs), std::move(callbacks)))
{}

MessageBubble::~MessageBubble() = default;

const BubbleInputs& MessageBubble::inputs() const
{
    return m_row->inputs();
}

void MessageBubble::setInputs(BubbleInputs inputs)
{
    m_row->setInputs(std::move(inputs));
}

int MessageBubble::heightFor(int width)
{
    return m_row->heightFor(width);
}

void MessageBubble::paint(QPainter& painter, const QRect& area)
{
    moveTo(area);
    m_row->paint(painter);
}

void MessageBubble::moveTo(const QRect& area)
{
    m_row->area = area;
}

bool MessageBubble::mouseEvent(QMouseEvent* event)
{
    return m_row->mouseEvent(*event);
}

void MessageBubble::mouseLeft()
{
    m_row->hover(nullptr);
}

bool MessageBubble::keyEvent(QKeyEvent* event)
{
    return event->matches(QKeySequence::Copy) && m_row->copySelection();
}

QList<PaintedPart> MessageBubble::paintedParts() const
{
    return m_row->paintedParts();
}

void MessageBubble::clearSelection()
{
    shared().selectionCleared.publish();
}

} // namespace ondrel
