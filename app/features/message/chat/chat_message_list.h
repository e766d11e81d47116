#pragma once

#include "core/common/owned.h"
#include "features/message/bubbles/message_bubble.h"
#include "shared/kit/animation.h"

#include <QAbstractScrollArea>

#include <unordered_map>

namespace ondrel {

/// The messages of a chat. Its position is a message and an offset, never a sum of heights, so only the rows on screen
/// are laid out and nothing that changes elsewhere moves them. At the bottom it follows the newest message.
class ChatMessageList : public QAbstractScrollArea, public PaintedParts {
public:
    /// A row's message, kept current for as long as the row lives.
    using LiveMessage = std::shared_ptr<const MessageEntity>;
    struct Source {
        std::function<BubbleInputs(const MessageEntity&)> inputsOf;
        std::function<BubbleCallbacks(LiveMessage)> callbacksOf;
        /// Paints what shows under the rows, in the viewport, so that a little repaint there (a badge's frame) stays
        /// within the viewport and none of the widgets under it paints too.
        std::function<void(QPainter&, QWidget* viewport)> paintUnder;
    };

    explicit ChatMessageList(Source source);

    /// Newest first.
    const QList<MessageEntity>& messages() const { return m_messages; }
    void setMessages(const QList<MessageEntity>& messages);
    /// Asks the source again for the rows on screen.
    void refresh();
    /// The time of the topmost message on screen; none while the list follows the newest.
    std::optional<qint64> readingTime() const;

    void scrollToBottom();
    void scrollToOldest();
    /// Brings a message to the middle.
    void scrollTo(int index);

    QList<PaintedPart> paintedParts() const override;

    /// The user has scrolled to within reach of the oldest message.
    Stream<> nearOldest;
    Stream<> pressed;
    /// A row has been made for the screen.
    Stream<MessageEntity> rowBuilt;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int, int) override;

private:
    struct Row {
        std::shared_ptr<MessageEntity> message;
        Owned<MessageBubble> bubble;
        int revision = 0;
    };
    struct Placed {
        int index;
        qint64 rowId;
        QRect area;
        /// Kept, as a badge's frame repaints the rows many times a second.
        int dividerHeight;
    };

    int oldest() const { return int(m_messages.size()) - 1; }
    MessageBubble& bubbleAt(int index);
    MessageBubble* bubbleOf(qint64 rowId) const;
    int dividerHeight(int index) const;
    int heightOf(int index);
    static QRect dividerArea(const Placed& row);
    static QRect bubbleArea(const Placed& row);

    void keepPlace(const QList<MessageEntity>& before);
    void layOut();
    void climbToTop(int& index, int& top);
    void dropDistantRows();
    void syncScrollBar();
    void scrollBy(int distance);
    void glideBy(int distance, std::chrono::milliseconds duration);
    void glideIn(int distance);
    void stepGlide();
    void checkOldest();
    void routeMouse(QMouseEvent* event);

    Source m_source;
    QList<MessageEntity> m_messages;
    /// By the store's row id, which an echo keeps when it is acknowledged.
    std::unordered_map<qint64, Row> m_rows;
    int m_revision = 0;
    /// Top first.
    QList<Placed> m_placed;

    bool m_following = true;
    int m_anchor = 0;
    /// The anchor row's lower edge, so that the row grows upwards, off the screen.
    int m_anchorBottom = 0;
    int m_topInWindow = 0;

    Tween m_glide{this, 0, [this] { stepGlide(); }};
    int m_glided = 0;
    bool m_glidesToBottom = false;
    bool m_syncingBar = false;
    /// The row at the bar's upper end. Older pages that arrive during a drag do not change it.
    int m_barOldest = 0;
    std::optional<qint64> m_hovered;
    std::optional<qint64> m_grabbing;
};

} // namespace ondrel
