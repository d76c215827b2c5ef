/*
 * Carries error texts and gathers several errors into one. AddError stores a pair and extends the
 * composite's own message by that pair's LineAt text, so what() and Message() stay in step with
 * the list. CloneShared is overridden along the hierarchy so that a copy made through a base
 * reference keeps its dynamic class.
 */
#include "foundation/u_Exceptions.h"

namespace tulma {

// The base class gets an empty text because what() reads message_, which SetMessage can still
// replace later.
Exception::Exception(std::string message) : std::runtime_error(""), message_(std::move(message)) {}
Exception::~Exception() = default;

std::shared_ptr<Exception> Exception::CloneShared() const { return std::make_shared<Exception>(*this); }

std::shared_ptr<Exception> EVELDException::CloneShared() const { return std::make_shared<EVELDException>(*this); }

ECompositeException::ECompositeException() : EVELDException("") {}

// Adding "A" under key "K" and then "B" under an empty key leaves the message "K: A", CR LF, "B".
void ECompositeException::AddError(std::shared_ptr<Exception> error, std::string key) {
    errors_.emplace_back(std::move(key), std::move(error));
    std::string message = Message();
    if (!message.empty()) message += "\r\n";
    message += LineAt(ErrorCount() - 1);
    SetMessage(std::move(message));
}

const Exception* ECompositeException::ErrorAt(int index) const {
    if (index < 0 || index >= ErrorCount()) return nullptr;
    return errors_[static_cast<size_t>(index)].second.get();
}

std::string ECompositeException::KeyAt(int index) const {
    if (index < 0 || index >= ErrorCount()) return {};
    return errors_[static_cast<size_t>(index)].first;
}

std::string ECompositeException::LineAt(int index) const {
    if (index < 0 || index >= ErrorCount()) return {};
    const auto& [key, error] = errors_[static_cast<size_t>(index)];
    std::string message = error ? error->Message() : std::string();
    return key.empty() ? message : key + ": " + message;
}

std::shared_ptr<Exception> ECompositeException::CloneShared() const {
    return std::make_shared<ECompositeException>(*this);
}

void EnsureComposite(std::unique_ptr<ECompositeException>& composite) {
    if (!composite) composite = std::make_unique<ECompositeException>();
}

}  // namespace tulma
