#pragma once

#include "devserver/http.h"

namespace ondrel::test {

/// Checks that `sent` is the request of `line`, its method and address ("POST /a?b=1", the query compared as an object,
/// so its order means nothing), with `body`, a JSON text; a null or empty `body` is no body at all.
void expectSent(const devserver::Request& sent, const QString& line, const char* body = nullptr);

} // namespace ondrel::test
