#include "core/network/api_call.h"

#include "core/network/endpoint_rules.h"
#include "core/network/network_module.h"

namespace ondrel {

std::optional<int> ApiReply::code() const
{
    const auto number = body["code"].optInteger();
    return number && std::in_range<int>(*number) ? std::optional(int(*number)) : std::nullopt;
}

bool ApiReply::isRefusal() const
{
    return code() && code() != EnvelopeCode::success && code() != 0;
}

Json ApiReply::unwrap() const
{
    if (!body.isObject())
        return body;
    if (!code() || isRefusal())
        throw ApiException(body.firstFilled("message", "msg").text(ApiException().message()), code());
    return body["data"].orElse(body);
}

Task<ApiReply> sendApiCall(ApiCall call)
{
    co_await NetworkModule::ready();
    co_return co_await NetworkModule::entries().sendApiCall(std::move(call));
}

} // namespace ondrel
