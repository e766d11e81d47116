#pragma once

#include "shared/kit/fields.h"

namespace ondrel {

struct SearchBarOptions {
    /// Shows the search button; Enter presses it too.
    Action onSearch;
    bool useContactsIcon = false;
    bool centerHint = true;
};

/// The search field of a list. Its placeholder shows while it is empty and has no focus; Esc empties it.
class SearchBarWidget : public TextField {
public:
    explicit SearchBarWidget(const QString& hintText, SearchBarOptions options = {});

    /// It paints the hint itself.
    void setHint(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    SearchBarOptions m_bar;
};

} // namespace ondrel
