#pragma once

#include "core/common/state.h"

#include <QWidget>

namespace ondrel {

/// A card that floats above a tool. Unlike a modal it leaves the focus and the pointer to the page, so the user types
/// on; a press elsewhere on the page, or Esc, closes it. It ends with the tool.
class ToolPopover : public QWidget {
public:
    /// Lay the content into it.
    ToolPopover(QWidget* anchor, QSize cardSize);

    State<bool> isOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void setOpen(bool open);
    void place();
    bool isElsewhereOnPage(const QWidget* widget) const;

    QPointer<QWidget> m_anchor;
};

} // namespace ondrel
