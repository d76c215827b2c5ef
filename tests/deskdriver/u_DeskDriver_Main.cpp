// tulma-desk-driver DATABASE LOGIN [--iterations N] [--seed S] [--articles K] [--pause-at I]: one desk of
// the several-desk tests. Opens the database as a desk (its row among the working desks), works as LOGIN
// and runs N random actions (TDeskDriver), writing one line per action to standard output as it ends, each
// flushed at once so a test that kills the desk knows what it had committed:
//   ready                  the data are loaded
//   posted V               a posting committed V vouchers
//   nothing                nothing to do this time
//   conflict MESSAGE       another desk changed the same rows first
//   refused MESSAGE        a check of the managers refused it
//   failure MESSAGE        any other failure (a lost connection ...)
//   paused                 before action I (counted from 0), caught up: waits for a line on standard
//                          input, then action I is a receipt without catching up first
//   done postings=P vouchers=V conflicts=C refusals=R failures=F
// Exit status 0 after the run, 2 for a bad command line, 1 when the data cannot be opened.
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Cart.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"
#include "u_DeskDriver.h"

namespace {

struct TArguments {
    std::string Database;
    std::string Login;
    int Iterations = 100;
    uint64_t Seed = 1;
    int Articles = 4;
    int PauseAt = -1;
};

TArguments Parse(int argc, char** argv) {
    TArguments arguments;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const auto value = [&] {
            if (i + 1 >= argc) throw std::invalid_argument("missing value of " + word);
            return std::string(argv[++i]);
        };
        if (word == "--iterations") arguments.Iterations = std::stoi(value());
        else if (word == "--seed") arguments.Seed = std::stoull(value());
        else if (word == "--articles") arguments.Articles = std::stoi(value());
        else if (word == "--pause-at") arguments.PauseAt = std::stoi(value());
        else if (positional == 0 && ++positional) arguments.Database = word;
        else if (positional == 1 && ++positional) arguments.Login = word;
        else throw std::invalid_argument("unexpected argument " + word);
    }
    if (positional != 2) throw std::invalid_argument("usage: tulma-desk-driver DATABASE LOGIN [options]");
    return arguments;
}

// The messages a posting shows on success go nowhere, and every question ("... chcete pokračovat?") is
// answered yes, as a clerk who goes on; warnings and errors go to standard error.
class TQuietInteraction : public tulma::TStdErrUserInteraction {
public:
    void ShowInfo(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return true; }
};

// A database, or (a desk of its own) a data directory, as the settings of the desktop program name them.
void OpenDesk(const std::string& data, const std::string& login) {
    auto settings = std::make_unique<tulma::TTULMASettings>(std::filesystem::path());
    if (tulma::IsDatabaseAddress(data)) settings->SetDatabaseAddress(data);
    else settings->SetDataDir(data);
    tulma::ResetSettings(std::move(settings));
    tulma::ResetDatabase();
    tulma::GetDatabase().ReloadAll(tulma::TOpenMode::ReadWrite);
    tulma::GetDatabase().SetDeskLogin(login);
}

// A message on one line, so every action is one line of the output.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tulma;
    TArguments arguments;
    try {
        arguments = Parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 2;
    }
    InstallUserInteraction(std::make_unique<TQuietInteraction>());
    std::unique_ptr<deskdriver::TDeskDriver> driver;
    try {
        OpenDesk(arguments.Database, arguments.Login);
        driver = std::make_unique<deskdriver::TDeskDriver>(arguments.Login, arguments.Articles, arguments.Seed);
    } catch (const std::exception& error) {
        std::cerr << "cannot open " << error.what() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    int postings = 0, vouchers = 0, conflicts = 0, refusals = 0, failures = 0;
    const auto report = [&](const deskdriver::TDeskResult& result) {
        switch (result.Outcome) {
            case deskdriver::TDeskOutcome::Posted:
                ++postings;
                vouchers += result.Vouchers;
                std::cout << "posted " << result.Vouchers << std::endl;
                break;
            case deskdriver::TDeskOutcome::Nothing: std::cout << "nothing" << std::endl; break;
            case deskdriver::TDeskOutcome::Conflict:
                ++conflicts;
                std::cout << "conflict " << OneLine(result.Message) << std::endl;
                break;
            case deskdriver::TDeskOutcome::Refused:
                ++refusals;
                std::cout << "refused " << OneLine(result.Message) << std::endl;
                break;
            case deskdriver::TDeskOutcome::Failure:
                ++failures;
                std::cout << "failure " << OneLine(result.Message) << std::endl;
                break;
        }
    };
    for (int i = 0; i < arguments.Iterations; ++i) {
        // The pause stands for a clerk with a receipt dialog open: the desk has caught up, the server may
        // go away meanwhile, and the receipt is confirmed when the test lets the desk go on.
        const bool pause = i == arguments.PauseAt;
        if (pause) {
            GetDatabase().ApplyOtherDesksChanges();
            std::cout << "paused" << std::endl;
            std::string line;
            std::getline(std::cin, line);
        }
        report(pause ? driver->ReceiptNow() : driver->Act());
    }
    // Nothing of this desk stays reserved once it is done.
    report(driver->Finish());
    std::cout << "done postings=" << postings << " vouchers=" << vouchers << " conflicts=" << conflicts
              << " refusals=" << refusals << " failures=" << failures << std::endl;
    ResetDatabase();
    return 0;
}
