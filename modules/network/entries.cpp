// The table through which the library reaches this module (core/network/network_module.h).

#include "network.h"

extern "C" Q_DECL_EXPORT const ondrel::NetworkEntries* ondrelNetworkEntries()
{
    using namespace ondrel::net;
    // Static, so the pointer stays valid after the return. The designated initialisers must follow
    // the order in which NetworkEntries declares its fields.
    static const ondrel::NetworkEntries entries{
        .sendApiCall = sendApiCall,
        .downloadBytes = downloadBytes,
        .downloadToFile = downloadToFile,
        .makeSocket = makeSocket,
        .probeGet = probeGet,
        .probeHandshake = probeHandshake,
        .resolves = resolves,
        .prepareTls = prepareTls,
    };
    return &entries;
}
