// Which failures of a change leave its dialog open: the store's reports that the action may simply be
// repeated, as the clerk has entered it, once the reason has passed.
#pragma once

#include <exception>
#include <functional>

namespace tulma {

// Another desk changed the same data meanwhile (EConcurrentChange: its changes are now shown), or the
// database could not be reached or refused the transaction (EDatabaseError). Nothing of the action was kept
// in either case.
bool IsRepeatableStoreFailure(const std::exception& error);

// How a dialog that posts from inside runs its posting: true when post returned; a repeatable store failure
// shows its message alone (the dialog stays open with its entries) and answers false; any other failure is
// raised. centred: how the message box stands, as the dialog's other errors do.
bool PostKeepingDialog(const std::function<void()>& post, bool centred = true);

}  // namespace tulma
