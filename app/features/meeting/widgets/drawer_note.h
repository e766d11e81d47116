#pragma once

#include <QWidget>

namespace ondrel {

class Spinner;

/// What a meeting drawer shows in place of an empty list: an icon over a short text, or a spinner while it waits. It
/// is dark in both themes, as the drawers are.
class DrawerNote : public QWidget {
public:
    DrawerNote();

    void showNote(const QString& icon, const QString& text);
    void showWaiting();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    Spinner* m_spinner;
};

} // namespace ondrel
