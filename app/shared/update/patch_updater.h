#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QObject>
#include <QSet>

namespace ondrel {

struct PatchOffer;

/// Fetches a code patch in the background, so that it outlives whichever page asked, and stages it only when its
/// size, SHA-256 and signature prove right. `patchReadyProvider` turns true once it waits in its folder.
class PatchUpdater : public QObject {
public:
    static PatchUpdater& instance();

    /// Starts the download of a newer patch than the running and the waiting one. A failure is logged. A `manual`
    /// check also hears by toasts what becomes of it; then the result tells whether anything was said.
    Task<bool> offer(Json versionFile, bool manual);

private:
    Task<> fetch(PatchOffer offer, bool manual);

    bool m_fetching = false;
    /// The offered SHA-256 of downloads that proved of another size or hash: the automatic check does not fetch them
    /// again this run, a manual one does.
    QSet<QString> m_mismatched;
};

} // namespace ondrel
