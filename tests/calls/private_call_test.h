#pragma once

#include "devserver/call_book.h"
#include "features/message/pages/calls/private_call_widget.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "support/world_test.h"

namespace ondrel::test {

/// A one-to-one call of `me` with `peer`, through the real window. The service's side of the peer is played by the
/// devserver's call book, which needs no media; a party with media of its own comes where the media matter.
class PrivateCallTest : public WorldTest {
protected:
    PrivateCallTest()
    {
        setTimeScale(0.05);
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
    }

    devserver::CallBook& calls = server.state<devserver::CallBook>();
    const QString peerId = QString::number(peer);

    static CallPipManager& overlay() { return CallPipManager::instance(); }
    /// The running call; null when none runs.
    static PrivateCall* call()
    {
        auto* view = dynamic_cast<ChatPrivateVideoWidget*>(overlay().callView());
        return view ? &view->call() : nullptr;
    }
    static bool runs(PrivateCall::Phase phase) { return call() && call()->phase() == phase; }

    /// From the chat header.
    void callPeer(const QString& menuItem)
    {
        selectedSessionIdProvider().set(chat);
        click("通话");
        click(menuItem);
        WAIT_FOR(call());
    }

    /// The peer rings `me`, and beats as a live client does.
    void ringMe(const QString& mode)
    {
        calls.setup(peer, me, mode);
        peerBeats();
        WAIT_FOR(call());
    }

    /// The peer's heartbeats, as a live client sends them, while its call runs.
    void peerBeats() { m_peerBeats.every(scaled(15s)); }

    int requests(const QString& path) const { return server.requestCount(path); }

private:
    Timer m_peerBeats{[this] {
        if (const auto* running = calls.privateCall(me, peer);
            running && running->stage != devserver::CallBook::Stage::Ended)
            calls.beat(peer, me);
    }};
};

} // namespace ondrel::test
