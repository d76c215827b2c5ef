#include "u_PostgresTest.h"

#include <cstdlib>

namespace tulma::testsupport {

void TPostgresTest::SetUp() {
    TTestDatabase::SetUp();
    std::string whyNot;
    server_ = TPostgresServer::Instance(whyNot);
    if (server_ == nullptr) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && *ci != '\0') FAIL() << "the PostgreSQL test server cannot be started: " << whyNot;
        GTEST_SKIP() << "the PostgreSQL test server cannot be started: " << whyNot;
    }
    conninfo_ = server_->CreateDatabase();
}

}  // namespace tulma::testsupport
