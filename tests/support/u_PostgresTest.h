// The fixture of the database tests: each test gets a fresh, empty database on the process's private
// PostgreSQL server (TPostgresServer), besides the fresh data folder and data store of TTestDatabase.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "u_PostgresServer.h"
#include "u_TestDatabase.h"

namespace tulma::testsupport {

// A libpq keyword string ("host='/x' port=5432 user=u dbname='t1'") as the URI tools take on their command
// line ("postgresql:///?host=/x&port=5432&user=u&dbname=t1").
std::string DatabaseUriOf(const std::string& conninfo);

// When the server cannot be started the test fails where the environment sets CI, and is skipped with
// the reason elsewhere.
class TPostgresTest : public TTestDatabase {
protected:
    void SetUp() override;
    // The connection string of the test's database.
    const std::string& Conninfo() const { return conninfo_; }
    // The test's database as the tools take it on their command line.
    std::string Uri() const { return DatabaseUriOf(conninfo_); }
    // A further empty database for the test.
    std::string CreateOtherDatabase() { return server_->CreateDatabase(); }
    TPostgresServer& Server() { return *server_; }

private:
    TPostgresServer* server_ = nullptr;
    std::string conninfo_;
};

}  // namespace tulma::testsupport
