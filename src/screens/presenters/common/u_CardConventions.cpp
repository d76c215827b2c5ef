/*
 * Runs the card and delete sequences of the list screens and turns exceptions into messages. Store
 * and remove steps go through RunShowingChangeError, which reports a failure and returns false,
 * and that result decides whether to retry, stop or reload. Reloads go through RunIgnoringErrors,
 * so a failed refresh does not alter the result of the change. The installed composite display is
 * shared by all callers in the process.
 */
#include "screens/presenters/common/u_CardConventions.h"

#include <exception>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_UserInteraction.h"

namespace tulma {

namespace {
// The holder is created on first use and returned by reference, so the setter can replace its
// content.
std::function<void(const ECompositeException&)>& CompositeDisplay() {
    static std::function<void(const ECompositeException&)> display;
    return display;
}
}  // namespace

void SetCompositeErrorDisplay(std::function<void(const ECompositeException&)> display) {
    CompositeDisplay() = std::move(display);
}

void ShowChangeError(const std::exception& error, const std::string& context) {
    const auto* composite = dynamic_cast<const ECompositeException*>(&error);
    if (composite != nullptr && CompositeDisplay()) {
        CompositeDisplay()(*composite);
        return;
    }
    ShowError(context, &error, true);
}

bool RunShowingChangeError(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowChangeError(error);
    } catch (...) {
        // Something other than a std::exception was thrown, so there is no error object to pass
        // on.
        ShowError(kChangeFailedContext, nullptr, true);
    }
    return false;
}

void RunIgnoringErrors(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
    }
}

namespace {

// One opening of the card: false when it was cancelled; stored tells whether Store succeeded.
bool OpenAndStore(const TCardSteps& steps, bool& stored) {
    stored = false;
    if (steps.Prepare) steps.Prepare();
    if (!steps.OpenCard()) return false;
    stored = RunShowingChangeError(steps.Store);
    // A failure here is shown but leaves stored true. Otherwise the retry loop would open the card
    // again and store the same object twice.
    if (stored && steps.OnSuccess) RunShowingChangeError(steps.OnSuccess);
    // Reached after a refused store too, unlike in ChangeOnce.
    RunIgnoringErrors(steps.Reload);
    return true;
}

}  // namespace

bool AddOrChangeWithRetry(const TCardSteps& steps) {
    bool stored = false;
    // A cancelled card ends the loop with false, a stored object ends it with true, and a refused
    // store opens the card again.
    while (OpenAndStore(steps, stored))
        if (stored) return true;
    return false;
}

bool ChangeOnce(const TCardSteps& steps) {
    bool stored = false;
    if (steps.Prepare) steps.Prepare();
    if (!steps.OpenCard()) return false;
    stored = RunShowingChangeError(steps.Store);
    // Leaves before the reload, so the list stays as it was after a refusal.
    if (!stored) return false;
    if (steps.OnSuccess) RunShowingChangeError(steps.OnSuccess);
    RunIgnoringErrors(steps.Reload);
    return true;
}

bool DeleteAfterQuestion(const std::string& question, const std::function<void()>& remove,
                         const std::function<void()>& reload) {
    if (!Confirm(question, true)) return false;
    const bool removed = RunShowingChangeError(remove);
    RunIgnoringErrors(reload);
    return removed;
}

}  // namespace tulma
