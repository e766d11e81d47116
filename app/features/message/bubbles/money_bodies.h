#pragma once

#include "features/message/bubbles/body.h"

namespace ondrel {

Body redPacketBody(const BodyContext& context);
/// A transfer, or the receipt of one.
Body transferBody(const BodyContext& context);

/// Whether a money message shows as claimed, read once from its content and asked of the registry each time, so that
/// a row redraws only when its own money changed.
class MoneyClaim {
public:
    /// None for a message that is no red packet or transfer.
    static std::optional<MoneyClaim> of(const ChatMessage& message);

    bool isClaimed() const;

private:
    bool m_isPacket = true;
    QString m_id;
    bool m_inContent = false;
};

} // namespace ondrel
