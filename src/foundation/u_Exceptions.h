// The system's exception classes: the plain Exception (a finished UTF-8 text for the user), EVELDException
// for errors shown without context, and ECompositeException collecting several problems of one operation.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tulma {

// The plain exception of the platform: carries a finished UTF-8 message.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::string message);
    ~Exception() override;

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

    // A copy of the same dynamic class, so collections of errors can keep them.
    virtual std::shared_ptr<Exception> CloneShared() const;

protected:
    void SetMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
};

// An error whose text is meant for the user as it stands; the error display shows no context line with it.
class EVELDException : public Exception {
public:
    using Exception::Exception;
    std::shared_ptr<Exception> CloneShared() const override;
};

// Several problems found by one operation, as ordered (key, exception) pairs. Its own message lists
// them one per line as LineAt shows them, so callers without the composite dialog still show every problem.
class ECompositeException : public EVELDException {
public:
    ECompositeException();

    void AddError(std::shared_ptr<Exception> error, std::string key);
    int ErrorCount() const { return static_cast<int>(errors_.size()); }
    // The exception at index, or nullptr outside the list.
    const Exception* ErrorAt(int index) const;
    // The key at index, or an empty text outside the list.
    std::string KeyAt(int index) const;
    // How the pair at index is shown: "key: message", or the message alone when the key is empty; an empty
    // text outside the list.
    std::string LineAt(int index) const;

    std::shared_ptr<Exception> CloneShared() const override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<Exception>>> errors_;
};

// Creates an empty composite in the variable when it is still empty, so a check can collect lazily.
void EnsureComposite(std::unique_ptr<ECompositeException>& composite);

}  // namespace tulma
