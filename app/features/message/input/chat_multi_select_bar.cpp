/*
 * Draws the bar for acting on selected messages: a cancel button, the count, and three actions of
 * an icon over a label. Taps run the callbacks handed in at construction. The owner reports each
 * new selection size through setSelectedCount, which updates the text and enables or disables the
 * actions.
 */
#include "features/message/input/chat_multi_select_bar.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"

namespace ondrel {

namespace {

class SelectionAction : public Pressable {
public:
    SelectionAction(const QString& label, QString icon, Action onTap, TextStyle style = {11})
        : Pressable(label, std::move(onTap), 10), m_icon(std::move(icon)), m_style(style)
    {
        setFixedSize(56, 52);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintShade(painter, rect());
        // Set after the shade, so the fading of a disabled action applies to its icon and label.
        painter.setOpacity(isEnabled() ? 1 : 0.35);
        paintIcon(painter, QRect((width() - 20) / 2, 7, 20, 20), m_icon, m_style.color);
        paintText(painter, QRectF(0, 29, width(), 20), accessibleName(), m_style, Qt::AlignHCenter);
    }

private:
    QString m_icon;
    TextStyle m_style;
};

} // namespace

ChatMultiSelectBar::ChatMultiSelectBar(const MultiSelectActions& actions)
    : Surface({colors::pane}), m_count(new Text({}, styles::body.bold()))
{
    // The actions share one parent, so enabling or disabling it reaches all three. Cancel stays
    // outside and works with nothing selected.
    m_actions = Row{Spacing{4}, new SelectionAction("转发", "assets/icons/chat/zhuanfa.svg", actions.onForward),
                    new SelectionAction("收藏", "assets/icons/chat/shoucang_icon.svg", actions.onFavorite),
                    new SelectionAction("删除", "assets/icons/chat/delete.svg", actions.onDelete, {10, colors::danger})}
                    .toWidget();
    Column{divider(), Row{Padding{12, 6}, Spacing{6}, new IconButton("close", "退出多选", actions.onCancel), m_count,
                          Stretch{}, m_actions}}
        .attachTo(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSelectedCount(0);
}

void ChatMultiSelectBar::setSelectedCount(int count)
{
    // The 50 is just part of the text; the count is not limited here.
    m_count->setText(QString("已选择 %1/50 项").arg(count));
    m_actions->setEnabled(count > 0);
}

} // namespace ondrel
