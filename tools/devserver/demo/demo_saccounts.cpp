/*
 * Submits real-name details with photos for two users and reviews both, one accepted and one
 * refused.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/real_names.h"

namespace ondrel::devserver::demo {

void seedRealNames(Server& server)
{
    RealNames& names = server.state<RealNames>();
    const auto photo = [&server](int variant) {
        // Two lambdas, one inside the other: the inner takes its own copy of `variant`, as the
        // outer's parameter ends with the call.
        return publishPicture(server, "id-card.jpg", [variant] { return paintLandscape(variant, {856, 540}); });
    };
    names.submit(me, {{"realName", "林一舟"},
                      {"idCardNumber", "330106199203154518"},
                      {"idCardFront", photo(11)},
                      {"idCardBack", photo(12)}});
    names.review(me, true);
    // The submission goes in before its review, and the refusal carries the reason as a third
    // argument.
    names.submit(su, {{"realName", "苏晚晴"},
                      {"idCardNumber", "110105199507201226"},
                      {"idCardFront", photo(13)},
                      {"idCardBack", photo(14)}});
    names.review(su, false, "身份证反面照片模糊，请重新拍摄上传");
}

} // namespace ondrel::devserver::demo
