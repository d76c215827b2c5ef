// How the catalog screens hand a card dialog's result to a manager: with retry (the card opens again on the
// values the user entered after a refused change) or as a single attempt, and how a refusal is shown.
#pragma once

#include <functional>

namespace tulma {

class ECompositeException;

// The context line every refused change is shown with.
inline constexpr const char* ChangeRefusedContext = "Nelze provést změny!";

// Shows the error currently being handled: ShowError with the context "Nelze provést změny!" (centred or as
// a plain message box). Call only inside a catch block.
void ShowChangeRefused(bool centred = true);

// What opens the card on the object the operation edits; true when the user confirmed.
using TOpenCard = std::function<bool()>;
// The manager call that stores what the card holds; raises when the manager refuses.
using TStoreCard = std::function<void()>;

// Add or change with retry: repeat { open the card (cancel ends it); store; on success run onStored and end;
// on any error show it (ShowChangeRefused) and open the card again on the same object }. After every
// confirmed attempt, successful or not, afterAttempt runs (the list reload; its own errors are ignored).
// True when stored.
bool RunCardWithRetry(const TOpenCard& openCard, const TStoreCard& store, const std::function<void()>& onStored,
                      const std::function<void()>& afterAttempt, bool centredError = true);

// Single attempt: open the card (cancel: false, nothing else happens); store; an error is shown and not
// retried (false). True when stored.
bool RunCardOnce(const TOpenCard& openCard, const TStoreCard& store);

// Runs a manager call that changes data; an error is shown (ShowChangeRefused, or through showComposite for
// an ECompositeException when it is given) and false returned.
bool TryChange(const std::function<void()>& change,
               const std::function<void(const ECompositeException&)>& showComposite = {});

}  // namespace tulma
