#include "core/media/livekit_client.h"

#include "core/common/process_wide.h"
#include "core/platform/modules.h"

namespace ondrel::livekit {

namespace {

/// The client lives in modules/livekit, with the library's messages; nothing of it is loaded before a meeting.
struct Loaded {
    Loaded()
    {
        QString problem;
        const auto create = moduleEntry<Client*()>("ondrel_livekit", "ondrelCreateLiveKitClient", &problem);
        if (!create)
            throw Error(problem);
        client = create();
    }
    ~Loaded() { deleteNow(client); }
    Q_DISABLE_COPY_MOVE(Loaded)

    Client* client = nullptr;
};

} // namespace

// Here rather than in the module, so that the meetings' screens can read participants without loading it.
const Publication* Participant::publication(TrackSource source) const
{
    const auto found = std::ranges::find(publications, source, &Publication::source);
    return found == publications.end() ? nullptr : &*found;
}

const Publication* Participant::publicationBySid(const QString& sid) const
{
    const auto found = std::ranges::find(publications, sid, &Publication::sid);
    return found == publications.end() ? nullptr : &*found;
}

Client& Client::instance()
{
    static ProcessWide<Loaded> one;
    return *one.get().client;
}

} // namespace ondrel::livekit
