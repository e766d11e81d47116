#pragma once

#include "features/message/conversations/session_rules.h"
#include "shared/kit/list_view.h"
#include "shared/widgets/people/name_layout.h"

namespace ondrel {

/// One conversation laid out in the area of its row. Cheap enough to make for each paint.
class SessionListItem {
public:
    static constexpr int dividerIndent = 72;
    static int height();

    SessionListItem(const SessionWithDetail& item, const GroupSummaryEntity* summary, const QRect& area);

    void paintBackground(QPainter& painter, const RowState& state, bool selected) const;
    /// `host` is the list's viewport.
    void paint(QPainter& painter, QWidget* host, bool animateBadges) const;
    QList<PaintedPart> parts() const;

    const QString& name() const { return m_look.name; }
    QRect nameArea() const;

private:
    NameLayout nameLayout(bool animateBadges) const;
    void paintAvatar(QPainter& painter, QWidget* host) const;
    void paintPreview(QPainter& painter, QRect area) const;
    /// Gives the width taken from the right end of the second line.
    int paintMarks(QPainter& painter) const;

    const SessionEntity& m_session;
    SessionLook m_look;
    QString m_time;
    QString m_preview;
    QRect m_area;
    QRect m_avatar;
    QRect m_firstLine;
    QRect m_secondLine;
};

} // namespace ondrel
