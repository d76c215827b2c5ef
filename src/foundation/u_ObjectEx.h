// TObjectEx, the root of every non-visual class, and the boxed values that sit in value lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tulma {

// Root of every non-visual class. Assign copies a source's state (a source of another class is ignored);
// Clone is CreateCopy: a new object of the same dynamic class, default-constructed, then Assign(*this).
class TObjectEx {
public:
    TObjectEx() = default;
    TObjectEx(const TObjectEx&) = default;
    TObjectEx& operator=(const TObjectEx&) = default;
    virtual ~TObjectEx() = default;

    virtual std::unique_ptr<TObjectEx> Clone() const;
    virtual void Assign(const TObjectEx& source);
    // The base answers whether other is this very object; subclasses compare content.
    virtual bool Equals(const TObjectEx* other) const;
    // The base gives "ClassName@address".
    virtual std::string ToString() const;
    // The unqualified class name, for instance "TInteger".
    std::string ClassName() const;
};

// CreateCopy for a known static type: a default-constructed T, then Assign(source).
template <class T>
std::unique_ptr<T> CreateCopyOf(const T& source) {
    auto copy = std::make_unique<T>();
    copy->Assign(source);
    return copy;
}

// A boxed value of type V. Equals: same class and same value.
template <class Self, class V>
class TBoxed : public TObjectEx {
public:
    TBoxed() = default;
    explicit TBoxed(V value) : Value(std::move(value)) {}

    std::unique_ptr<TObjectEx> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
    void Assign(const TObjectEx& source) override {
        if (auto* s = dynamic_cast<const Self*>(&source)) Value = s->Value;
    }
    bool Equals(const TObjectEx* other) const override {
        auto* o = dynamic_cast<const Self*>(other);
        return o != nullptr && o->Value == Value;
    }

    V Value{};
};

class TBoolean : public TBoxed<TBoolean, bool> { public: using TBoxed::TBoxed; };
class TInteger : public TBoxed<TInteger, int32_t> { public: using TBoxed::TBoxed; };
class TInt64 : public TBoxed<TInt64, int64_t> { public: using TBoxed::TBoxed; };
class TFloat : public TBoxed<TFloat, double> { public: using TBoxed::TBoxed; };

class TString : public TBoxed<TString, std::string> {
public:
    using TBoxed::TBoxed;
    explicit TString(const char* value) : TBoxed(std::string(value)) {}
    // Stores the decimal text of the number.
    explicit TString(int32_t number) : TBoxed(std::to_string(number)) {}
};

}  // namespace tulma
