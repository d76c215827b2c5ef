/*
 * Keeps error texts in a replaceable message_ and lets errors be copied with their dynamic class.
 * A check calls EnsureComposite and then AddError for each problem, and the composite's text and
 * its pair list grow together.
 */
#include "foundation/u_Exceptions.h"

namespace tulma {

// The base gets an empty text because what() reads message_, which SetMessage can still change.
Exception::Exception(std::string message) : std::runtime_error(""), message_(std::move(message)) {}
Exception::~Exception() = default;

std::shared_ptr<Exception> Exception::CloneShared() const { return std::make_shared<Exception>(*this); }

std::shared_ptr<Exception> EVELDException::CloneShared() const { return std::make_shared<EVELDException>(*this); }

ECompositeException::ECompositeException() : EVELDException("") {}

void ECompositeException::AddError(std::shared_ptr<Exception> error, std::string key) {
    std::string message = Message();
    if (!message.empty()) message += "\r\n";
    message += key + ": " + (error ? error->Message() : std::string());
    SetMessage(std::move(message));
    // The moves come last, since building the text above still needs key and error.
    errors_.emplace_back(std::move(key), std::move(error));
}

const Exception* ECompositeException::ErrorAt(int index) const {
    if (index < 0 || index >= ErrorCount()) return nullptr;
    return errors_[static_cast<size_t>(index)].second.get();
}

std::string ECompositeException::KeyAt(int index) const {
    if (index < 0 || index >= ErrorCount()) return {};
    return errors_[static_cast<size_t>(index)].first;
}

std::shared_ptr<Exception> ECompositeException::CloneShared() const {
    // The copy shares the collected exception objects, as only their shared pointers are copied.
    return std::make_shared<ECompositeException>(*this);
}

void EnsureComposite(std::unique_ptr<ECompositeException>& composite) {
    if (!composite) composite = std::make_unique<ECompositeException>();
}

}  // namespace tulma
