// A private PostgreSQL 15 server for the tests (and benchmarks) of one process. The server listens on a Unix socket in a private folder only (no TCP), runs as
// an unprivileged user when the tests run as root, and is stopped when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace tulma::testsupport {

class TPostgresServer {
public:
    // How the server treats commits: Fast (tests) skips flushing to disk; Durable (benchmarks of commits)
    // flushes every commit as a production server does.
    enum class TDurability { Fast, Durable };

    // The process's server, started on first use with the durability of that first call; nullptr when it
    // cannot be started, with the reason in whyNot (the same reason on every later call).
    static TPostgresServer* Instance(std::string& whyNot, TDurability durability = TDurability::Fast);

    // A database created empty for the caller, with a name no earlier call of this process gave; its
    // connection string (socket folder, port, user and database, no password: the socket is private).
    std::string CreateDatabase();
    // The connection string of an existing database of this server.
    std::string ConninfoFor(const std::string& database) const;

    // Stops the server (fast shutdown, every connection cut) and starts it again on the same data and
    // socket, as an administrator's restart does; raises std::runtime_error when it does not come back (the
    // server is then stopped and its folders removed).
    void Restart();
    // Stops the server (fast shutdown) and removes its folders; also run at process exit.
    void Stop();

    ~TPostgresServer();

private:
    TPostgresServer() = default;
    // Runs initdb and pg_ctl start; raises std::runtime_error with the reason (and the tools' output).
    void Start(TDurability durability);
    void StartWatchdog();
    // pg_ctl start with the options of Start.
    void StartServer();

    std::filesystem::path root_;     // everything of this server; removed by Stop
    std::filesystem::path data_;     // the cluster
    std::filesystem::path socket_;   // the private socket folder
    std::filesystem::path socketRoot_;  // a separate folder holding socket_ when root_ is too deep for a socket path
    unsigned serverUid_ = 0;         // the OS user the server runs as
    unsigned serverGid_ = 0;
    std::string options_;            // the server's options, as Start chose them
    bool running_ = false;
    int databases_ = 0;
    int watchdog_ = -1;  // the write end of the watchdog's pipe
};

}  // namespace tulma::testsupport
