// Card dialog attempts with retry or once, and the display of a refused change.
#include "screens/presenters/u_prs_CardAttempts.h"

#include <exception>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Exceptions.h"

namespace tulma {

void ShowChangeRefused(bool centred) {
    try {
        // Rethrowing the exception in flight lets one function sort errors for every catch block
        // that calls it. With no exception being handled, this statement ends the program through
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        ShowError(ChangeRefusedContext, &error, centred);
    } catch (...) {
        ShowError(ChangeRefusedContext, nullptr, centred);
    }
}

namespace {

// Runs an action whose failure must not disturb the caller (a reload after an attempt).
void IgnoringErrors(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
    }
}

}  // namespace

bool RunCardWithRetry(const TOpenCard& openCard, const TStoreCard& store, const std::function<void()>& onStored,
                      const std::function<void()>& afterAttempt, bool centredError) {
    // The card opens outside the try block, so an exception from openCard goes to the caller
    // instead of being shown as a refused change.
    while (openCard()) {
        bool stored = false;
        try {
            store();
            // Set before onStored runs, so an error raised by onStored does not count as a
            // refusal: it is dropped and the loop still ends with true. Otherwise the card would
            // open again and the same object would be stored twice.
            stored = true;
            if (onStored) onStored();
        } catch (...) {
            if (!stored) ShowChangeRefused(centredError);
        }
        IgnoringErrors(afterAttempt);
        if (stored) return true;
    }
    return false;
}

bool RunCardOnce(const TOpenCard& openCard, const TStoreCard& store) {
    if (!openCard()) return false;
    return TryChange(store);
}

bool TryChange(const std::function<void()>& change,
               const std::function<void(const ECompositeException&)>& showComposite) {
    try {
        change();
        return true;
    } catch (const ECompositeException& composite) {
        if (showComposite) {
            showComposite(composite);
        } else {
            // Still inside the handler, so the rethrow in ShowChangeRefused finds this composite
            // exception.
            ShowChangeRefused();
        }
    } catch (...) {
        ShowChangeRefused();
    }
    return false;
}

}  // namespace tulma
