/*
 * Shows a forwarded chat history as a list of senders with their message bodies. The page turns
 * the JSON entries into numbered items, and the list derives each row's geometry, key and voice id
 * from them. Painting, row heights and hit tests share the same area functions, so they have to
 * agree. A tap opens the item's route or plays its voice message, and hiding the list stops a
 * voice that it started.
 */
#include "features/message/forward/chat_history_detail_page.h"

#include "core/common/log.h"
#include "features/message/forward/history_body.h"
#include "services/message/voice_playback.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int widestBody = 560;
constexpr TextStyle senderStyle{12, colors::secondaryText, QFont::Medium};

void reportVoiceError(const QString& error)
{
    debugLog("Play voice error: %1", error);
    ToastUtil::show("语音播放失败");
}

class HistoryList : public ItemList<HistoryItem> {
public:
    HistoryList() : ItemList("聊天记录列表")
    {
        // The playing state is read while painting, so a change of the playing id just needs a
        // repaint.
        playingAudioIdProvider().listen(this, [this] { viewport()->update(); });
    }

protected:
    // Also serves as the audio id of a voice message, which is how a row recognises that it is the
    // one playing.
    QString keyOf(const HistoryItem& item) const override { return "history_" + QString::number(item.index); }

    int heightOf(const HistoryItem& item) const override
    {
        // The viewport's rectangle starts at 0, so the body's bottom plus 1 is the height down to
        // its end. With a sender line of 17 and a body of 40 that is 73, and the gap makes it 77,
        // or 89 for the last row.
        return bodyArea(item, viewport()->rect()).bottom() + 1 + (item.index + 1 == items().size() ? margin : 4);
    }

    void paintItem(QPainter& painter, const HistoryItem& item, const RowState& state) override
    {
        const QRect body = bodyArea(item, state.area);
        paintText(painter, senderArea(state.area), item.sender, senderStyle);
        paintHistoryBody(painter, body, item, isPlaying(item), viewport());
        if (state.focused)
            strokeRounded(painter, body.adjusted(-3, -3, 3, 3), 12, colors::primary.faded(0.8), 1.5);
    }

    QList<PaintedPart> partsOf(const HistoryItem& item, const QRect& area) const override
    {
        return {{item.sender, senderArea(area)}, {historyBodyLabel(item, isPlaying(item)), bodyArea(item, area)}};
    }

    void tapped(const HistoryItem& item, QPoint) override
    {
        // A route takes precedence, so a voice item that has one opens it and doesn't play.
        if (item.route)
            ResponsiveUtil::push(this, *item.route);
        else if (item.kind == HistoryItem::Kind::Voice)
            playVoice(item);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Presses beside a body that reacts are not passed on to the list.
        if (isOnControl(event->pos()))
            ItemList::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        ItemList::mouseMoveEvent(event);
        viewport()->setCursor(isOnControl(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void hideEvent(QHideEvent*) override
    {
        // Stops the player only if it is still on the voice begun here; another one started since
        // then plays on. The exchange also forgets the id, so a second hide does nothing.
        if (m_startedVoice && VoicePlayerManager::currentAudioId() == std::exchange(m_startedVoice, std::nullopt))
            VoicePlayerManager::stopCurrent();
    }

private:
    static QRect senderArea(const QRect& row)
    {
        return {margin, row.top() + 12, row.width() - 2 * margin, lineHeight(senderStyle)};
    }

    static QRect bodyArea(const HistoryItem& item, const QRect& row)
    {
        const QRect sender = senderArea(row);
        // The width offered to a body stays within 120 and 560: a row 800 wide leaves 768 and
        // offers 560, one of 100 leaves 68 and offers 120.
        return {sender.bottomLeft() + QPoint(0, 5), historyBodySize(item, std::clamp(sender.width(), 120, widestBody))};
    }

    bool isOnControl(QPoint place) const
    {
        const int row = rowAt(place);
        if (row < 0)
            return false;
        const HistoryItem& item = items()[row];
        // The sender's line doesn't count, and neither do bodies without a route or voice.
        return (item.route || item.kind == HistoryItem::Kind::Voice) && bodyArea(item, rowArea(row)).contains(place);
    }

    bool isPlaying(const HistoryItem& item) const { return playingAudioIdProvider().get() == keyOf(item); }

    void playVoice(const HistoryItem& item)
    {
        // A missing file is reported like a failed playback, while an item that merely has no
        // sound is passed over silently.
        if (item.isMissing) {
            reportVoiceError("the file is missing");
        } else if (!item.sound.isEmpty()) {
            m_startedVoice = keyOf(item);
            VoicePlayerManager::play(item.sound, keyOf(item), this, reportVoiceError);
        }
    }

    std::optional<QString> m_startedVoice;
};

} // namespace

ChatHistoryDetailPage::ChatHistoryDetailPage(const QString& title, const QList<Json>& list)
    : AppScaffold({.constrainOnDesktop = false})
{
    auto* bar = new CustomAppBar(title.isEmpty() ? "聊天记录" : title);
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);

    QList<HistoryItem> items;
    for (const Json& entry : list) {
        if (!entry.isObject())
            continue;
        items.append(HistoryItem::from(entry));
        // Numbered after the skipping, so the indexes have no gaps. The keys and the wider gap
        // below the last row rely on that.
        items.last().index = int(items.size()) - 1;
    }
    auto* view = new HistoryList;
    view->setItems(items);
    setBody(Column{divider(), Expanded{view}});
}

} // namespace ondrel
