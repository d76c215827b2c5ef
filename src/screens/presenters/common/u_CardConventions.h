// The three ways every list screen changes data through a card dialog: add or change with retry, a single
// attempt, and delete after a question. Each shows a failure as "Nelze provést změny!" with the error.
#pragma once

#include <functional>
#include <exception>
#include <string>

#include "foundation/u_Exceptions.h"

namespace tulma {

// The context line of every failed change.
inline constexpr const char* kChangeFailedContext = "Nelze provést změny!";

struct TCardSteps {
    // Prepares the object before each opening of the card (a new object gets Id -1); may be empty.
    std::function<void()> Prepare;
    // Opens the card on the object; true when the user confirmed.
    std::function<bool()> OpenCard;
    // Calls the manager with the object (raises on failure).
    std::function<void()> Store;
    // What the screen does after a successful Store (Touch, last-seen times, a message); may be empty.
    std::function<void()> OnSuccess;
    // Reloads the list selecting the object's Id; may be empty.
    std::function<void()> Reload;
};

// Add or change with retry: repeat Prepare, OpenCard (cancel stops), Store; on success OnSuccess and stop;
// on any error ShowError("Nelze provést změny!", error, centred) and open the card again on the same
// object, which keeps what the user entered. After every confirmed attempt Reload runs, its errors
// ignored. True when the object was stored.
bool AddOrChangeWithRetry(const TCardSteps& steps);

// Single attempt: Prepare, OpenCard (cancel: nothing happens), Store; an error is shown as above and not
// retried; OnSuccess after a success; Reload after a success (errors ignored). True when stored.
bool ChangeOnce(const TCardSteps& steps);

// Delete: Confirm(question, No as default); on Yes Remove, an error shown as above; then Reload (its
// errors ignored). True when Remove succeeded.
bool DeleteAfterQuestion(const std::string& question, const std::function<void()>& remove,
                         const std::function<void()>& reload);

// Runs action; an ECompositeException goes to the composite error display (when one is installed), any
// other error to ShowError("Nelze provést změny!", error, true). True without error.
bool RunShowingChangeError(const std::function<void()>& action);

// Installs how composite errors are listed (the desktop program's composite error dialog); an empty
// function makes them go to ShowError like every other error (their message lists every problem).
void SetCompositeErrorDisplay(std::function<void(const ECompositeException&)> display);
// Shows error as every screen shows a failed change: a composite through the composite display, any other
// error with ShowError(context, error, true).
void ShowChangeError(const std::exception& error, const std::string& context = kChangeFailedContext);

// Runs action and swallows its errors (the reload after a change, whose failure must not hide the change).
void RunIgnoringErrors(const std::function<void()>& action);

// Opens a catalog object's card; true when the user confirmed (the card then wrote its fields).
template <class T>
using TOpenCatalogCard = std::function<bool(T&)>;

// The card once on object, stored by store; then reload (its errors ignored). True when stored.
template <class T>
bool OnceThenReload(const TOpenCatalogCard<T>& openCard, T& object, std::function<void()> store,
                    std::function<void()> reload) {
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(object); };
    steps.Store = std::move(store);
    steps.Reload = std::move(reload);
    return ChangeOnce(steps);
}

}  // namespace tulma
