#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QSet>
#include <QStringList>

namespace ondrel {

/// The red packets and transfers that the signed-in user has claimed, so that every bubble and page shows them as
/// claimed at once, also after a restart. It holds one user's claims at a time. Store failures are only logged.
class FundStatusManager : public QObject {
public:
    static FundStatusManager& instance();

    FundStatusManager();

    /// Binds the registry to a user and loads that user's claims.
    Task<> init(QString userId);

    /// Records a claim, saves it and marks the stored messages. `userId` defaults to the bound user; another user's
    /// claim is only stored.
    void markRedPacketClaimed(const QString& packetId, const QString& userId = {});
    void markTransferClaimed(const QString& transferId, const QString& userId = {});

    /// In memory only.
    void registerClaimedPacketId(const QString& packetId) { add(m_packets, packetId); }
    void registerClaimedTransferId(const QString& transferId) { add(m_transfers, transferId); }

    bool isRedPacketClaimed(const QString& packetId) const { return m_packets.contains(packetId); }
    bool isTransferClaimed(const QString& transferId) const { return m_transfers.contains(transferId); }

    /// The bound user; empty before one is.
    const QString& userId() const { return m_currentUserId; }

    /// Goes up whenever an answer may have changed.
    const State<int>& version() const { return m_version; }

private:
    /// A set that keeps the order of insertion.
    class Ids {
    public:
        bool contains(const QString& id) const { return m_set.contains(id); }
        bool insert(const QString& id);
        void insert(const QStringList& ids);
        const QStringList& list() const { return m_list; }

    private:
        QSet<QString> m_set;
        QStringList m_list;
    };
    struct Kind;

    void add(Ids& ids, const QString& id);
    void mark(Ids& ids, const Kind& kind, const QString& id, const QString& userId);
    void changed() { m_version.set(m_version.get() + 1); }

    State<int> m_version;
    Ids m_packets;
    Ids m_transfers;
    QString m_currentUserId;
    /// What the store announces meanwhile comes from jobs of the user before.
    bool m_switching = false;
};

} // namespace ondrel
