// The user interaction of benchmarks that post through the managers: no message waits for anyone, and
// every question is answered yes (protective equipment is issued again whenever asked).
#pragma once

#include <string>

#include "foundation/u_UserInteraction.h"

namespace tulma::bench {

class TQuietInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return true; }
    void ShowErrorMessage(const std::string&, bool) override {}
};

}  // namespace tulma::bench
