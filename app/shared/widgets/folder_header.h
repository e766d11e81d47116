#pragma once

#include <QString>

#include <optional>

class QPainter;

namespace ondrel {

struct RowState;

/// The row that folds a section of a painted list; the list passes its taps and long presses on.
struct FolderHeader {
    static int height();

    QString countText() const;
    void paint(QPainter& painter, const RowState& row) const;

    QString title;
    int count = 0;
    std::optional<int> total;
    bool expanded = false;
};

} // namespace ondrel
