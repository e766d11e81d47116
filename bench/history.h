#pragma once

#include "core/database/entities.h"

namespace ondrel::test {

/// Made-up messages of the account `me`, each newer than the one before.
class History {
public:
    static inline const QString owner = "10001";

    static QString chatWith(qint64 peer);

    /// Texts of various lengths from both sides, all read. With a `pictureUrl`, every fifth is that picture.
    QList<MessageEntity> make(qint64 peer, int count, const QString& pictureUrl = {});
    /// The same, into the store.
    void store(qint64 peer, int count, const QString& pictureUrl = {});

private:
    qint64 m_count = 0;
};

} // namespace ondrel::test
