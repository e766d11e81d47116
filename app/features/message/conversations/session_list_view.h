#pragma once

#include "core/common/clock.h"
#include "core/common/lru_map.h"
#include "core/database/entities.h"
#include "features/message/conversations/session_list_item.h"
#include "shared/widgets/slidable_item.h"

namespace ondrel {

/// The rows of the conversation list, with their swipe actions and their menu.
class SessionListView : public ItemList<SessionWithDetail> {
public:
    SessionListView();

    /// One of the last five rows has been drawn.
    Stream<> nearEnd;
    Stream<> scrolledByWheel;

protected:
    QString keyOf(const SessionWithDetail& item) const override { return item.session.sessionId; }
    int heightOf(const SessionWithDetail&) const override;
    void paintUnderRows(QPainter& painter) override;
    void paintItem(QPainter& painter, const SessionWithDetail& item, const RowState& state) override;
    QList<PaintedPart> partsOf(const SessionWithDetail& item, const QRect& area) const override;
    void tapped(const SessionWithDetail& item, QPoint) override;
    void longPressed(const SessionWithDetail& item, QPoint place) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// What a row was laid out from.
    struct LaidOut {
        SessionWithDetail item;
        std::optional<GroupSummaryEntity> summary;
        QRect area;
        bool animated = false;
        int revision = 0;
        /// The list's items and summaries when `item` and `summary` were last found the same as theirs.
        int itemsRevision = 0;
        int summariesRevision = 0;
        SessionListItem row;
    };

    const GroupSummaryEntity* summaryOf(const SessionEntity& session) const;
    bool isSelected(const SessionWithDetail& item) const;
    /// The row laid out again only when something it shows has changed: a badge's frames repaint it many times a
    /// second.
    const SessionListItem& laidOut(const SessionWithDetail& item, const QRect& area, bool animated);
    void checkNearEnd() const;
    void showSessionContextMenu(const SessionEntity& session, QPoint place);

    QHash<QString, GroupSummaryEntity> m_groupSummaries;
    int m_summariesRevision = 0;
    LruMap<QString, LaidOut> m_laidOut{64};
    /// The rows are laid out again when the day turns, as their times then read "yesterday".
    qint64 m_dayEndsMs = 0;
    SlidableItem m_slider;
    /// The row that was just tapped keeps its pressed look for a moment.
    QString m_tappedId;
    Timer m_afterTap;
    Timer m_afterPaint{[this] { checkNearEnd(); }};
};

} // namespace ondrel
