#pragma once

#include "features/message/conversations/session_rules.h"
#include "shared/kit/list_view.h"
#include "shared/widgets/people/name_layout.h"

namespace ondrel {

/// One conversation laid out in the area of its row. Making it measures the texts, so a list keeps it while the row,
/// its area and `Theme::revision` stay.
class SessionListItem {
public:
    static constexpr int dividerIndent = 72;
    static int height();

    SessionListItem(const SessionWithDetail& item, const GroupSummaryEntity* summary, const QRect& area,
                    bool animateBadges = false);

    /// The row's background is then opaque all over its area, pressed or not.
    static bool isFilled(const SessionEntity& session, bool selected) { return selected || session.isTop; }
    void paintBackground(QPainter& painter, const RowState& state, bool selected) const;
    /// `host` is the list's viewport.
    void paint(QPainter& painter, QWidget* host) const;
    QList<PaintedPart> parts() const;

    const QString& name() const { return m_look.name; }
    QRect nameArea() const { return m_nameArea; }

private:
    void paintAvatar(QPainter& painter, QWidget* host) const;
    void paintPreview(QPainter& painter, QRect area) const;
    /// The width that the marks take from the right end of the second line.
    int marksWidth() const;
    void paintMarks(QPainter& painter) const;

    SessionEntity m_session;
    SessionLook m_look;
    QString m_time;
    QString m_preview;
    QRect m_area;
    QRect m_avatar;
    QRect m_firstLine;
    QRect m_secondLine;
    NameLayout m_name;
    QRect m_nameArea;
    /// Only as wide as the time, so that a badge's frame does not draw it again.
    QRect m_timeArea;
    int m_marksWidth = 0;
};

} // namespace ondrel
