#pragma once

#include "shared/theme/theme.h"

#include <QTextLayout>

class QWidget;

namespace ondrel {

struct Emoji;

/// The text of a message, with its animated emoji inline and a selection. Places count from its top left corner.
class MessageText {
public:
    MessageText(QWidget* host, const QString& content);

    /// What is shown of the content: all of it, unless it is absurdly long.
    const QString& source() const { return m_source; }
    QSize layOut(const TextStyle& style, int maxWidth);
    void paint(QPainter& painter, QPoint topLeft, ThemeColor highlight) const;

    /// Plays the emoji at that place, if there is one.
    void tap(QPoint place) const;
    void startSelection(QPoint place, bool wholeWord);
    /// These two say whether anything has changed.
    bool extendSelection(QPoint place);
    bool clearSelection();
    void selectAll();
    bool hasSelection() const { return m_anchor != m_cursor; }
    /// With each emoji as the token that it was written as.
    QString selectedText() const;

private:
    struct InlineEmoji {
        int position;
        const Emoji* emoji;
        QString token;
        QRectF area;
    };

    int positionAt(QPoint place) const;
    QString keyOf(const InlineEmoji& each) const;

    QWidget* m_host;
    QString m_source;
    /// Each emoji holds its place in it with one invisible character.
    QTextLayout m_layout;
    QList<InlineEmoji> m_emoji;
    /// Each line's stretch of the whole height.
    QList<QRectF> m_lines;
    ThemeColor m_ink;
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_holdsWord = false;
};

} // namespace ondrel
