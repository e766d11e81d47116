/*
 * Keeps a list of faults, newest first, and a list of held requests. The public methods build on
 * each other: most end in `script` or `alter`, which put a responder in front of the list, while
 * the stalls put in an entry without one. `take` picks the fault for a request and counts it down,
 * and `release` and `clear` end faults and let held requests go on.
 */
#include "devserver/faults.h"

namespace ondrel::devserver {

namespace {

// Valid envelopes with wrong data, then a cut-off one, a web page and an empty body. `nonsense`
// goes through them in order and starts again after the eighth.
constexpr const char* absurdBodies[] = {
    R"({"code":200,"data":"nonsense"})",
    R"({"code":200,"data":[null,7,"x",[],{"id":{},"nickName":[],"content":false,"createTime":"soon"}]})",
    R"({"code":200,"data":{"id":[],"list":7,"records":[null,"x",{}],"total":"many","data":true}})",
    R"({"code":200,"data":-1e300})",
    R"({"code":200,"data":null})",
    R"({"code":200,"da)",
    "<html><body>Welcome</body></html>",
    "",
};

} // namespace

void Faults::fail(const QString& path, const QString& message, int code, int times)
{
    respond(path, Response::refusal(code, message), times);
}

void Faults::failWithStatus(const QString& path, int httpStatus, int times)
{
    respond(path, {.status = httpStatus, .body = "error", .contentType = "text/plain"}, times);
}

void Faults::drop(const QString& path, int times)
{
    // Closing before the first byte would make Qt send the request again, unseen by the client's own code.
    respond(path, {.body = "{", .breaksOff = true}, times);
}

void Faults::nonsense(const QString& path, int times)
{
    // Shared, because `take` hands out copies of a fault: a counter inside the function itself
    // would be copied along and not move on.
    const auto turn = std::make_shared<size_t>();
    script(
        path, [turn](const Request&) { return Response{.body = absurdBodies[(*turn)++ % std::size(absurdBodies)]}; },
        times);
}

void Faults::answer(const QString& path, const QJsonValue& data, int times)
{
    respond(path, Response::ok(data), times);
}

void Faults::respond(const QString& path, const Response& response, int times)
{
    script(path, [response](const Request&) { return response; }, times);
}

void Faults::script(const QString& path, std::function<Response(const Request&)> responder, int times)
{
    // The second parameter, the way to run the handler, is ignored, which is why the handler does
    // not run.
    m_faults.prepend(
        {path, [responder = std::move(responder)](const Request& request, const auto&) { return responder(request); },
         times});
}

void Faults::alter(const QString& path, std::function<Response(const Request&, Response)> change, int times)
{
    // Calling `handle()` is what runs the handler, so its effects remain whatever `change` makes
    // of the answer.
    m_faults.prepend(
        {path,
         [change = std::move(change)](const Request& request, const auto& handle) { return change(request, handle()); },
         times});
}

void Faults::loseAnswer(const QString& path, int times)
{
    // Built on `alter` and not on `drop`, so that the request takes effect and only its answer is
    // lost.
    alter(path, [](const Request&, const Response&) { return Response{.body = "{", .breaksOff = true}; }, times);
}

void Faults::trickle(const QString& path, std::chrono::milliseconds pause, int times)
{
    alter(
        path,
        [pause](const Request&, Response response) {
            response.trickle = pause;
            return response;
        },
        times);
}

void Faults::flood(const QString& path, qint64 bytes, int times)
{
    // The body opens a JSON string and the tail closes it, so with the filling between them the
    // whole is one envelope.
    respond(path, {.body = R"({"code":200,"data":")", .filling = bytes, .tail = R"("})"}, times);
}

void Faults::stall(const QString& path, int times)
{
    // An empty responder marks a stall; `release` finds it by that.
    m_faults.prepend({path, {}, times});
}

void Faults::stallAnswer(const QString& path, int times)
{
    m_faults.prepend({path, {}, times, true});
}

void Faults::release(const QString& path)
{
    // Goes before the resuming, or the held requests would meet the same stall again. Other faults
    // on the path stay.
    m_faults.removeIf([&](const Fault& fault) { return !fault.responder && covers(path, fault.path); });
    // The list is emptied first, so a request that is held again while resuming lands in the new
    // `m_held` and not in the one being walked. Those on other paths are put back.
    for (const Held& held : std::exchange(m_held, {})) {
        if (covers(path, held.path))
            held.resume();
        else
            m_held.append(held);
    }
}

int Faults::stalledCount(const QString& path) const
{
    return int(std::ranges::count_if(m_held, [&](const Held& held) { return covers(path, held.path); }));
}

void Faults::clear(const QString& path)
{
    // Removes every fault on the path before the release, so that the resumed requests meet none
    // of them.
    m_faults.removeIf([&](const Fault& fault) { return covers(path, fault.path); });
    release(path);
}

std::optional<Faults::Fault> Faults::take(const QString& path)
{
    // A used-up fault stays in the list but is passed over, and an older one shows again: after a
    // lasting `fail`, an `answer` for 1 time gives one success, then failures.
    const auto fault = std::ranges::find_if(
        m_faults, [&](const Fault& each) { return each.remaining != 0 && covers(each.path, path); });
    if (fault == m_faults.end())
        return std::nullopt;
    // `always` is -1 and is not counted down, so it never reaches 0.
    if (fault->remaining != always)
        --fault->remaining;
    // A copy, so the caller's fault stays whole if the list changes while it is in use.
    return *fault;
}

} // namespace ondrel::devserver
