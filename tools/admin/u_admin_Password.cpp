#include "u_admin_Password.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "managers/u_AccountRows.h"
#include "foundation/u_Exceptions.h"

namespace tulma::admin {
namespace {

// The terminal settings to put back if the program is interrupted while echo is off.
struct termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

extern "C" void RestoreEchoAndReraise(int signalNumber) {
    if (g_echoOff) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Echo is off on standard input for the lifetime of the object.
class TEchoOff {
public:
    TEchoOff() {
        if (tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0) throw Exception("Nelze přečíst nastavení terminálu.");
        struct termios silent = g_savedTerminal;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        silent.c_lflag |= ECHONL;
        previousInt_ = std::signal(SIGINT, RestoreEchoAndReraise);
        previousTerm_ = std::signal(SIGTERM, RestoreEchoAndReraise);
        g_echoOff = 1;
        if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) != 0) {
            Restore();
            throw Exception("Nelze vypnout zobrazování znaků na terminálu.");
        }
    }
    ~TEchoOff() { Restore(); }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    void Restore() {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
        g_echoOff = 0;
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    void (*previousInt_)(int) = SIG_DFL;
    void (*previousTerm_)(int) = SIG_DFL;
};

// The prompt appears once echo is off, so nothing typed after it is ever shown.
std::string AskHidden(const char* prompt) {
    std::string line;
    TEchoOff echoOff;
    std::cerr << prompt << std::flush;
    if (!std::getline(std::cin, line)) throw Exception("Zadávání hesla bylo přerušeno.");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string ReadFromTerminal() {
    if (!isatty(STDIN_FILENO))
        throw Exception("Heslo se zadává z terminálu; bez terminálu ho předejte na standardní vstup s volbou "
                        "--password-stdin.");
    std::string password = AskHidden("Nové heslo: ");
    CheckPasswordText(password);
    std::string repeated = AskHidden("Nové heslo znovu: ");
    if (password != repeated) throw Exception("Zadaná hesla se neshodují.");
    return password;
}

}  // namespace

std::string ReadPasswordLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) throw Exception("Na standardním vstupu není žádné heslo.");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string ReadNewPassword(TPasswordSource source) {
    if (source == TPasswordSource::Terminal) return ReadFromTerminal();
    std::string password;
    if (isatty(STDIN_FILENO)) {
        // Standard input may be a terminal even with --password-stdin; the line is then typed unseen.
        TEchoOff echoOff;
        std::cerr << "Heslo: " << std::flush;
        password = ReadPasswordLine(std::cin);
    } else {
        password = ReadPasswordLine(std::cin);
    }
    CheckPasswordText(password);
    return password;
}

}  // namespace tulma::admin
