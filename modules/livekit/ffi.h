#pragma once

// The library's C interface, as the rest of the module uses it.

#include "livekit_ffi.pb.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace ondrel::livekit::ffi {

namespace proto = ::livekit::proto;

/// Opens the library and starts it, once; throws `Error` when it cannot be loaded. `onEvent` runs on the library's
/// own threads, for every event, until `dispose`.
void start(std::function<void(std::shared_ptr<proto::FfiEvent>)> onEvent);
/// Stops the library's threads and ends its rooms. After it no event arrives and nothing may be asked; an event
/// that was being told when it began has been told when it returns.
void dispose();

/// Between `start` and `dispose`; from any thread.
bool running();

/// Sends one request from any thread and gives the response; throws `Error` when the library cannot read it.
proto::FfiResponse request(const proto::FfiRequest& request);

/// A handle that the library gave us, dropped when this ends. Every handle received is kept in one of these.
class Handle {
public:
    Handle() = default;
    explicit Handle(quint64 id);
    explicit Handle(const proto::FfiOwnedHandle& owned) : Handle(owned.id()) {}
    Handle(Handle&& other) noexcept : m_id(std::exchange(other.m_id, 0)), m_generation(other.m_generation) {}
    Handle& operator=(Handle&& other) noexcept;
    ~Handle();

    quint64 id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    /// It came from the library as it runs now, not from one disposed of since: a request may name it.
    bool isLive() const;

    /// How many are held in this process.
    static int open();
    /// How many drops the library refused in this process.
    static int refused();

private:
    quint64 m_id = 0;
    /// Which start of the library gave it.
    quint32 m_generation = 0;
};

} // namespace ondrel::livekit::ffi
