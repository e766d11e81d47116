#pragma once

#include "core/common/state.h"

#include <QStringList>

class QWidget;

namespace ondrel {

/// The pasted and captured pictures that go out with the next send.
class PendingImages {
public:
    static constexpr int limit = 9;

    const State<QStringList>& paths() const { return m_paths; }

    /// False, after a toast, when the limit has left some of them out.
    bool add(const QStringList& paths);
    /// False when there is none.
    bool removeLast();
    QStringList takeAll();

private:
    State<QStringList> m_paths;
};

/// Their thumbnails in rows; hidden while there is none.
QWidget* pendingImageStrip(const PendingImages& images);

} // namespace ondrel
