// The standard error display: picks the text to show for a failure in a context (the context line, the
// error's message, or both) and shows it as an error message.
#pragma once

#include <exception>
#include <string>

namespace tulma {

// The text for error in context, the first rule that applies:
// 1. no error: the context; 2. an EVELDException (or a descendant): its message alone;
// 3. an empty context: the error's message; 4. otherwise the context, CR LF, the error's message.
std::string ErrorTextFor(const std::string& context, const std::exception* error);

// ShowErrorMessage(ErrorTextFor(context, error), centred).
void ShowError(const std::string& context, const std::exception* error, bool centred);

}  // namespace tulma
