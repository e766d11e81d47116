#pragma once

#include "shared/theme/theme.h"

#include <QWidget>

#include <memory>

class QTextLayout;

namespace ondrel {

struct TextOptions {
    /// 0 wraps without a limit. What does not fit ends in an ellipsis.
    int maxLines = 1;
    Qt::Alignment align = Qt::AlignLeft;
    /// Of wrapped lines, as a multiple of the font's size; 0 is the font's own.
    double lineHeight = 0;
};

struct TextRange {
    int start = 0;
    int length = 0;
};

inline constexpr TextOptions wrapped{0};
inline constexpr TextOptions centered{0, Qt::AlignHCenter};

/// Plain text broken into lines for one width, to be measured once and painted often.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const QString& text, const TextStyle& style, int width, TextOptions options = wrapped,
              const QList<TextRange>& bold = {});

    /// The widest line and the height of all.
    QSize size() const { return m_size; }
    void paint(QPainter& painter, const QPointF& topLeft) const;

private:
    std::shared_ptr<QTextLayout> m_layout;
    ThemeColor m_color;
    QSize m_size{0, 0};
};

/// A label. It is always plain text, since names and messages are other people's input.
class Text : public QWidget {
public:
    explicit Text(const QString& text = {}, TextStyle style = styles::body, TextOptions options = {});

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setTextStyle(TextStyle style);
    /// For wrapped text only.
    void setBoldRanges(QList<TextRange> ranges);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TextBlock& block(int width) const;
    void invalidate();

    QString m_text;
    TextStyle m_style;
    TextOptions m_options;
    QList<TextRange> m_bold;
    mutable TextBlock m_block;
    mutable std::pair<int, int> m_blockKey{-1, -1};
    /// The size at full width, for the theme's revision that it was measured in.
    mutable QSize m_hint;
    mutable int m_hintRevision = -1;
};

} // namespace ondrel
