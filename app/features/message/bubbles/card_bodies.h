#pragma once

#include "features/message/bubbles/body.h"

namespace ondrel {

Body fileBody(const BodyContext& context);
/// A person's card or a group's.
Body contactCardBody(const BodyContext& context);
Body invitationBody(const BodyContext& context);
Body mergedRecordBody(const BodyContext& context);
Body vipCardBody(const BodyContext& context);
Body numberCardBody(const BodyContext& context);
Body rechargeCardBody(const BodyContext& context);

} // namespace ondrel
