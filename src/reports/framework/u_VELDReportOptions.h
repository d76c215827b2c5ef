// The options base every report's options derive from, its per-user persistence, and the "options class"
// a report names so launch points can create and recognise its options.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "foundation/u_ObjectEx.h"

namespace tulma {

// The settings group under which Run remembers the options of the current user.
inline constexpr const char* ReportOptionsRegistryKey = "ReportOptions";

class TVELDReportOptions : public TObjectEx {
public:
    TVELDReportOptions() = default;
    ~TVELDReportOptions() override = default;

    // Remembered per user; no report reads it.
    bool SimplifiedPrint = false;
    // Print "/ " and the total page count in the page footer (one extra layout pass).
    bool PageCount = true;

    // Reads "SimplifiedPrint" then "PageCount" from the group key of the user's settings ("Kavor",
    // "TULMA"). Reading stops silently at the first value that is missing or unreadable, so values not
    // yet read keep what they had; nothing is created.
    virtual void LoadFromRegistry(const std::string& key);
    // Writes both values to the group key, creating it when needed.
    virtual void SaveToRegistry(const std::string& key) const;
};

// The class of a report's options: its type, to tell which report a launch point got, and a factory.
class TReportOptionsClass {
public:
    template <class T>
    static TReportOptionsClass Of() {
        return TReportOptionsClass(typeid(T), [] { return std::unique_ptr<TVELDReportOptions>(std::make_unique<T>()); });
    }

    std::type_index Type() const { return type_; }
    template <class T>
    bool Is() const { return type_ == std::type_index(typeid(T)); }
    // A new options object of the class with its defaults.
    std::unique_ptr<TVELDReportOptions> Create() const { return create_(); }

private:
    TReportOptionsClass(std::type_index type, std::function<std::unique_ptr<TVELDReportOptions>()> create)
        : type_(type), create_(std::move(create)) {}
    std::type_index type_;
    std::function<std::unique_ptr<TVELDReportOptions>()> create_;
};

[[noreturn]] void ThrowWrongOptionsClass();

// options as T, or EVELDException when the caller handed options of another class.
template <class T>
T& OptionsAs(TVELDReportOptions& options) {
    auto* typed = dynamic_cast<T*>(&options);
    if (!typed) ThrowWrongOptionsClass();
    return *typed;
}

}  // namespace tulma
