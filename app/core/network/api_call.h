#pragma once

#include "core/network/api_client.h"

// The transport below ApiClient and TokenRefreshManager. It knows nothing of toasts and sessions.

namespace ondrel {

struct ApiCall {
    HttpMethod method;
    Path path;
    QJsonValue body;
    /// Sent as a form in place of the body.
    std::optional<QString> filePath;
    Progress onProgress;
    QString token;
};

/// The deciphered body of an answer.
struct ApiReply {
    Json body;

    /// None when the body is no envelope.
    std::optional<int> code() const;
    /// An envelope whose code is not one of success.
    bool isRefusal() const;
    /// The data of a success; throws `ApiException` for any other envelope.
    Json unwrap() const;
};

/// Sends the call, once more on the next domain where that is safe. Throws `ApiException` when no usable answer comes.
Task<ApiReply> sendApiCall(ApiCall call);

} // namespace ondrel
