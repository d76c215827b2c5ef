// TModel and TPersistentModel, the bases of every entity object, and the copy helpers the entities share.
// Models are plain values: they know nothing of tables or files; their managers convert rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_ObjectEx.h"
#include "foundation/u_ValueList.h"

namespace tulma {

// Base of every entity. Clone (CreateCopy) builds a new object of the same dynamic class with its initial
// values and then assigns this object to it, so a copy holds exactly the fields each class's Assign copies.
class TModel : public TObjectEx {
public:
    TModel() = default;
    ~TModel() override = default;
    // Models are copied only through Clone/Assign, never member by member.
    TModel(const TModel&) = delete;
    TModel& operator=(const TModel&) = delete;

    std::unique_ptr<TObjectEx> Clone() const override;
    // Clone with the model's static type.
    std::unique_ptr<TModel> CloneModel() const;

    // The display property list; at this level a new empty list.
    virtual TValueList GetProperties() const;
    // The same list with every key preceded by prefix; at this level a new empty list.
    virtual TValueList GetProperties(std::string_view prefix) const;

protected:
    // A new object of the same dynamic class with its initial values.
    virtual std::unique_ptr<TModel> NewInstance() const;
};

// An entity stored as a row: Id is the row identity, -1 while the object is not stored.
class TPersistentModel : public TModel {
public:
    using TModel::GetProperties;

    // Copies Id from any persistent model.
    void Assign(const TObjectEx& source) override;
    // True exactly when other is an object of the same class with the same Id (two new objects of one
    // class are equal); false for none.
    bool Equals(const TObjectEx* other) const override;

    int32_t Id = -1;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

// CreateCopy from a model or none: a new T with its initial values, then Assign(*source) when there is a
// source.
template <class T>
std::unique_ptr<T> CreateCopy(const TObjectEx* source) {
    auto copy = std::make_unique<T>();
    if (source != nullptr) copy->Assign(*source);
    return copy;
}

// The fresh copy an owner keeps of a contained object: a clone of the same dynamic class, or none for none.
template <class T>
std::unique_ptr<T> CopyOwned(const T* source) {
    if (source == nullptr) return nullptr;
    std::unique_ptr<TModel> copy = source->CloneModel();
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

// The list of a contained object, or an empty list when there is none.
TValueList PropertiesOf(const TModel* model);
TValueList PropertiesOf(const TModel* model, std::string_view prefix);

// value with exactly decimals digits after "." (the C "%.*f" form, independent of the process locale).
std::string FixedText(double value, int decimals);

}  // namespace tulma
