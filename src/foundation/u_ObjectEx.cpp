/*
 * Gives the root class its default behaviour: an empty copy, identity as equality, and a text made
 * of class name and address.
 */
#include "foundation/u_ObjectEx.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace tulma {

std::unique_ptr<TObjectEx> TObjectEx::Clone() const { return std::make_unique<TObjectEx>(); }

void TObjectEx::Assign(const TObjectEx&) {}

bool TObjectEx::Equals(const TObjectEx* other) const { return other == this; }

std::string TObjectEx::ClassName() const {
    // typeid sees the dynamic class, so a subclass gets its own name; "tulma::TInteger" is later
    // cut to "TInteger".
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc, hence free, which also accepts the null of a failure.
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string TObjectEx::ToString() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return ClassName() + "@" + address;
}

}  // namespace tulma
