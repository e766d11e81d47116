#pragma once

#include <QString>

namespace ondrel {

/// What a list's room shows in place of its rows, or that it shows them.
enum class ListStatus { Loading, Empty, Error, Content };

struct ListState {
    /// An answer that may bring rows is awaited.
    bool loading = false;
    /// There are rows to show.
    bool hasItems = false;
    /// Of the last load; empty when it did not fail.
    QString error;
};

/// A failure first, then the rows, then the spinner while rows may come, else the empty state.
ListStatus statusOf(const ListState& list);

} // namespace ondrel
