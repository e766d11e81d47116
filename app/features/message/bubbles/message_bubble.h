#pragma once

#include "core/common/owned.h"
#include "core/common/state.h"
#include "features/message/bubbles/bubble_inputs.h"
#include "shared/kit/painted_parts.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWidget;

namespace ondrel {

/// One row of a chat: the avatar, the name, the bubble with its body, the quote and the status, or a centred tip. It is
/// no widget: a list paints it on `host` and hands it the input. All places are in the host's coordinates.
class MessageBubble : public QObject {
public:
    MessageBubble(QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks);
    ~MessageBubble() override;

    const BubbleInputs& inputs() const;
    /// Cheap when nothing differs. The caller asks for the height again.
    void setInputs(BubbleInputs inputs);

    /// The whole row with its margins; 0 for a message that shows nothing.
    int heightFor(int width);
    void paint(QPainter& painter, const QRect& area);
    /// For a list that scrolls without painting the row again.
    void moveTo(const QRect& area);

    /// Presses, moves (the host tracks the mouse), releases and double clicks; true when the bubble has a use for it.
    /// The bubble that took a press gets the moves and the release too, wherever they are.
    bool mouseEvent(QMouseEvent* event);
    void mouseLeft();
    /// Copies the selected text; false when this bubble has none.
    bool keyEvent(QKeyEvent* event);

    QList<PaintedPart> paintedParts() const;

    /// Drops the text selection of every bubble.
    static void clearSelection();

    /// A picture has told its shape. Never published from within a call of the list's.
    Stream<> heightChanged;

private:
    class Row;

    Owned<Row> m_row;
};

} // namespace ondrel
