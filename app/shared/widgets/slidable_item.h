#pragma once

#include "core/common/state.h"
#include "shared/kit/list_view.h"

class QMouseEvent;

namespace ondrel {

/// Lets the rows of a list slide left to uncover actions. One row is open at a time; a press anywhere else, or
/// scrolling, closes it, and the press that closes a row is no tap on the list.
class SlidableItem : public QObject {
public:
    static constexpr int actionsWidth = 195;

    /// `keyOf` names a row, so that it stays open while the list is reordered.
    SlidableItem(ListView* list, std::function<QString(int row)> keyOf);

    /// How far the content of this row is shifted: from 0 down to `-actionsWidth`.
    int offsetOf(const QString& key) const { return key == m_key ? qRound(m_offset.value()) : 0; }
    void close();

    /// A click on the uncovered strip: the row, and the place in the viewport.
    Stream<int, QPoint> actionTapped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        QPoint place;
        QString key;
        double offset = 0;
        bool onActions = false;
        bool dragging = false;
    };

    bool isOpen() const { return m_offset.target() < 0; }
    QString keyAt(QPoint place) const;
    bool press(const QMouseEvent& event);
    void move(QPoint place);
    void release(QPoint place);

    ListView* m_list;
    std::function<QString(int)> m_keyOf;
    QString m_key;
    Tween m_offset;
    std::optional<Press> m_press;
    /// Watches the whole application, and only while a row is open.
    QObject* m_dismisser;
};

} // namespace ondrel
