#pragma once

#include "core/network/multi_account_manager.h"

/// What a card of the saved-accounts switcher says.
namespace ondrel::SwitchAccountRules {

/// The nickname, else the account name, else a placeholder.
QString titleOf(const SavedAccount& account);
/// "ID: " with the premium number, else the account name; empty when there is neither.
QString subtitleOf(const SavedAccount& account);
QString removeQuestion(const SavedAccount& account);
/// The second line of the add tile.
QString addLine(int savedCount);
/// Still signed in, so a tap switches to it; otherwise the sign-in page opens for it.
bool canSwitchTo(const SavedAccount& account);

} // namespace ondrel::SwitchAccountRules
