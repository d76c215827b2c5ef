/*
 * Turns a context and an exception into one message text, then passes it on for display.
 */
#include "foundation/u_ErrorDisplay.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_UserInteraction.h"

namespace tulma {

std::string ErrorTextFor(const std::string& context, const std::exception* error) {
    if (error == nullptr) return context;
    std::string message = error->what();
    // ECompositeException passes this cast too, so its list of problems appears without the
    // context line.
    if (dynamic_cast<const EVELDException*>(error) != nullptr) return message;
    if (context.empty()) return message;
    return context + "\r\n" + message;
}

void ShowError(const std::string& context, const std::exception* error, bool centred) {
    ShowErrorMessage(ErrorTextFor(context, error), centred);
}

}  // namespace tulma
