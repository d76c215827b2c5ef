/*
 * Gives each test its own database on the shared server and turns connection strings into URIs.
 * SetUp prepares the base fixture first, then obtains the server and creates the database whose
 * connection string the test uses.
 */
#include "u_PostgresTest.h"

#include <cstdlib>

namespace tulma::testsupport {

std::string DatabaseUriOf(const std::string& conninfo) {
    std::string query;
    std::string rest = conninfo;
    while (!rest.empty()) {
        const size_t equals = rest.find('=');
        std::string key = rest.substr(0, equals);
        rest = rest.substr(equals + 1);
        std::string value;
        // A quoted value runs to the next quote, an unquoted one to the next space: "host='/x'
        // port=5432" yields host=/x, then port=5432.
        if (!rest.empty() && rest[0] == '\'') {
            const size_t close = rest.find('\'', 1);
            value = rest.substr(1, close - 1);
            rest = rest.substr(close + 1);
        } else {
            const size_t space = rest.find(' ');
            value = rest.substr(0, space);
            rest = space == std::string::npos ? "" : rest.substr(space);
        }
        while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (!query.empty()) query += "&";
        query += key + "=" + value;
    }
    return "postgresql:///?" + query;
}

void TPostgresTest::SetUp() {
    TTestDatabase::SetUp();
    std::string whyNot;
    server_ = TPostgresServer::Instance(whyNot);
    if (server_ == nullptr) {
        const char* ci = std::getenv("CI");
        // FAIL and GTEST_SKIP both return from SetUp, so CreateDatabase below is not reached with
        // a null server.
        if (ci != nullptr && *ci != '\0') FAIL() << "the PostgreSQL test server cannot be started: " << whyNot;
        GTEST_SKIP() << "the PostgreSQL test server cannot be started: " << whyNot;
    }
    conninfo_ = server_->CreateDatabase();
}

}  // namespace tulma::testsupport
