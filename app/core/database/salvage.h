#pragma once

namespace ondrel {
class Db;
}

namespace ondrel::store {

/// Copies from a damaged store into a new one what no synchronisation gives back: the messages not yet sent, with the
/// rows of their sessions, the messages deleted here and the times up to which chats were cleared. It reads what it
/// can and skips the rest.
void carryOver(Db& damaged, Db& fresh);

} // namespace ondrel::store
