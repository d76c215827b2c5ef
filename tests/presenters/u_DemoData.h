// A test fixture with the demonstration tool crib loaded: the table files of one demonstration, built once
// per test program through tulma-admin's library, copied into each test's own data folder.
#pragma once

#include <cstdint>

#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

// The demonstration account.
inline constexpr const char* kDemoLogin = "demo";
inline constexpr const char* kDemoPassword = "demo";

class TDemoDatabase : public TTestDatabase {
protected:
    // Copies the demonstration into DataDir() and loads it; nobody is logged in.
    TDemoDatabase();
    ~TDemoDatabase() override;

    // Logs in as the demonstration user.
    void LoginDemo();
    // The id of the demonstration's tool crib.
    int32_t ToolCribId();
};

}  // namespace tulma::testsupport
