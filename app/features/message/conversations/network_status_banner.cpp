#include "features/message/conversations/network_status_banner.h"

#include "services/connection/network_status_notifier.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"

namespace ondrel {

namespace {

constexpr int stripHeight = 40;

QWidget* warningStrip()
{
    const QString warning = "当前网络不可用，请检查你的网络设置";
    const auto diagnose = [] {
        networkStatusProvider().retryConnect();
        routerProvider().push("/network_diagnosis");
    };
    const Row content{Padding{16, 0, 12, 0}, Spacing{8}, new Icon("wifi_off", 18, colors::danger),
                      Expanded{new Text(warning, TextStyle{13, colors::danger})},
                      new Icon("chevron_right", 18, colors::danger.faded(0.7))};
    auto* button = new Pressable(warning, diagnose, content, 0);
    return new Surface({colors::danger.faded(0.12)}, Row{sized(button, -1, stripHeight)});
}

} // namespace

NetworkStatusBanner::NetworkStatusBanner() : m_strip(warningStrip())
{
    m_strip->setParent(this);
    place();
    networkStatusProvider().watch(this, [this](SocketConnectionState state) {
        m_shown.animateTo(state == SocketConnectionState::Disconnected, 280ms);
    });
}

void NetworkStatusBanner::place()
{
    const int shown = qRound(m_shown.value() * stripHeight);
    setFixedHeight(shown);
    m_strip->setGeometry(0, shown - stripHeight, width(), stripHeight);
    m_strip->setVisible(shown > 0);
}

} // namespace ondrel
