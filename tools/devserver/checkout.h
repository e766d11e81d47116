#pragma once

#include "devserver/server.h"
#include "devserver/wallets.h"

namespace ondrel::devserver {

/// Before anything else of a payment, so that a wrong password learns nothing of the books.
void checkPayPassword(Server& server, const Request& request);

/// A purchase of `cents` by the requesting user with the "payPassword" of its query: the password, then the balance
/// ("余额不足"), then one debit, billed as `kind`. A refusal throws and debits nothing.
void checkout(Server& server, const Request& request, qint64 cents, BillKind kind);

} // namespace ondrel::devserver
