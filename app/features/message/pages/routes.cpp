/*
 * Turns route requests into the pages around a chat. Each builder reads its arguments from the
 * query or from the JSON sent along, and messagePageRoutes() ties the builders to their paths.
 */
#include "features/message/pages/routes.h"

#include "features/message/pages/chat_settings_page.h"
#include "features/message/pages/chat_system_content_page.h"
#include "features/message/pages/chat_system_page.h"
#include "features/message/pages/network_diagnosis_page.h"
#include "features/message/pages/photo_viewer_page.h"
#include "features/message/pages/video_player_page.h"

namespace ondrel {

namespace {

bool canSave(const RouteRequest& request)
{
    const Json extra = request.extra.json();
    // A value in the JSON wins, and only a true one allows saving. Without it, saving is allowed
    // unless the query says "false".
    return extra.contains("canSave") ? extra["canSave"].isTrue() : request.query["canSave"].text() != u"false";
}

QWidget* photoViewer(const RouteRequest& request)
{
    const Json extra = request.extra.json();
    QStringList urls;
    for (const Json& url : extra["urls"].items())
        urls.append(url.text());
    // Without a list and a numeric index, the query's single address is shown. The list handed
    // over thus has at least one entry, as the viewer requires.
    if (urls.isEmpty() || !extra["index"].isNumber())
        return new PhotoViewerPage({request.query["url"].text()}, 0, canSave(request));
    // Outside a pane a list can be saved from only if the JSON says so; the query is not asked.
    return new PhotoViewerPage(urls, int(extra["index"].integer()),
                               request.inPane ? canSave(request) : extra["canSave"].isTrue());
}

QWidget* videoPlayer(const RouteRequest& request)
{
    return new VideoPlayerPage(request.query["url"].text(), canSave(request));
}

QWidget* chatSettings(const RouteRequest& request)
{
    return new ChatSettingsPage(request.query["friendId"].text());
}

QWidget* noticeContent(const RouteRequest& request)
{
    return new ChatSystemContentPage(request.query["id"].text(),
                                     request.query["title"].text(request.inPane ? "详情" : "通知详情"));
}

} // namespace

RouteTable messagePageRoutes()
{
    return {
        {"/chat_settings", chatSettings},        {"/chat_system", plainPage<ChatSystemPage>},
        {"/chat_system_content", noticeContent}, {"/photo_viewer", photoViewer, Transition::Fade},
        {"/video_player", videoPlayer},          {"/network_diagnosis", plainPage<NetworkDiagnosisPage>},
    };
}

} // namespace ondrel
