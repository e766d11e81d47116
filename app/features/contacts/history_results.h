#pragma once

#include "core/database/entities.h"
#include "shared/kit/list_view.h"

namespace ondrel {

class HistorySenders;

/// The text and file hits of a history search: the sender's avatar and name, the summary with the keyword
/// emphasised, and the time.
class HistoryResultList : public ItemList<MessageEntity> {
public:
    explicit HistoryResultList(HistorySenders& senders);

    void setKeyword(const QString& keyword);
    std::function<void(const MessageEntity&)> onTap;

protected:
    QString keyOf(const MessageEntity& message) const override { return message.messageId; }
    int heightOf(const MessageEntity&) const override;
    void paintItem(QPainter& painter, const MessageEntity& message, const RowState& state) override;
    QList<PaintedPart> partsOf(const MessageEntity& message, const QRect& area) const override;
    void tapped(const MessageEntity& message, QPoint) override { onTap(message); }

private:
    HistorySenders& m_senders;
    QString m_keyword;
};

/// One line of the grid: three cells from `first` on.
struct MediaRow {
    qsizetype first = 0;
    QString key;
};

/// Every picture and video of a conversation as square thumbnails, three a line, decoded for the cells on screen.
class HistoryMediaGrid : public ItemList<MediaRow> {
public:
    HistoryMediaGrid();

    void setMessages(QList<MessageEntity> messages);
    const QList<MessageEntity>& messages() const { return m_messages; }
    std::function<void(const MessageEntity&)> onTap;

protected:
    QString keyOf(const MediaRow& row) const override { return row.key; }
    int heightOf(const MediaRow& row) const override;
    void paintItem(QPainter& painter, const MediaRow& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const MediaRow& row, const QRect& area) const override;
    void tapped(const MediaRow& row, QPoint place) override;

private:
    int cellSide() const;
    void paintCell(QPainter& painter, const QRect& cell, const MessageEntity& message);
    /// The cells of a row in its area, with the index of each message.
    QList<std::pair<qsizetype, QRect>> cellsOf(const MediaRow& row, const QRect& area) const;

    QList<MessageEntity> m_messages;
};

} // namespace ondrel
