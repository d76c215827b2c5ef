// tulma-report: any report or export of a data directory to a file, without the desktop and without a
// display (offscreen). "tulma-report list" lists what it can make; "tulma-report DIR ID --out FILE" makes
// one report from DIR, read-only: no running token, nothing written to DIR, the file written atomically.
// A database (postgresql:, postgres:, service=) in place of DIR is read from one snapshot, read-only too.
// Every failure is one Czech line "Chyba: ..." on standard error and exit status 1.
#include <QApplication>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FormatSettings.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "store/u_TableSchema.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataSource.h"
#include "u_report_Producers.h"

namespace tulma::report {
namespace {

constexpr const char* kUsage =
    "Použití:\n"
    "  tulma-report list\n"
    "  tulma-report ADRESÁŘ|DATABÁZE ID --out SOUBOR [--crib Č] [--year ROK] [--from dd.mm.rrrr] [--to dd.mm.rrrr]\n"
    "               [--worker Č] [--article Č] [--user LOGIN] [--labels kusy|materialy|mista] [--piece Č]\n"
    "               [--count-pages]\n\n"
    "Vytvoří sestavu ID z dat v ADRESÁŘI (jen čte) do SOUBORU (.pdf u tiskových sestav, .xlsx u exportů\n"
    "do Excelu). DATABÁZE je popis připojení PostgreSQL začínající postgresql:, postgres: nebo service=.\n"
    "  --crib Č        výdejna s tímto číslem\n"
    "  --year ROK      doklady vystavené v roce\n"
    "  --from, --to    doklady vystavené v těchto dnech (včetně)\n"
    "  --worker Č      pracovník s tímto číslem (Karta pracovníka, doklady pracovníka)\n"
    "  --article Č     materiál s tímto číslem (Skladová karta, doklady a stav materiálu)\n"
    "  --user LOGIN    čí košík (Obsah košíku)\n"
    "  --labels CO     štítky (TUL-500-stk): kusy materiálu --article (jen kus --piece), materiály (jen\n"
    "                  --article), úložná místa výdejny --crib\n"
    "  --count-pages   za číslem strany celkový počet stran\n";

// Text that does not convert comes back as -1 and so shares the check, and the message, with
// negative numbers. Zero passes.
int ParseNumber(const std::string& option, const std::string& text) {
    const int value = TrimStrToIntDefault(text, -1);
    if (value < 0) throw Exception("Hodnota volby " + option + " není číslo: " + text);
    return value;
}

TDateTime ParseDate(const std::string& option, const std::string& text) {
    auto date = TDateTime::TryParseShortDate(text);
    if (!date) throw Exception("Hodnota volby " + option + " není datum dd.mm.rrrr: " + text);
    return *date;
}

struct TCommandLine {
    std::string Dir, ReportId, OutFile;
    TReportChoices Choices;
};

// The two plain arguments are the directory and the report identifier, in that order, wherever
// they stand among the options. A repeated option overwrites its earlier value. What can be judged
// only from the whole line is checked after the loop.
TCommandLine Parse(const std::vector<std::string>& args) {
    TCommandLine line;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Taking a value also moves i, so the loop does not see it again as an argument: for
        // "--year 2024" it goes on behind 2024. The name arg still refers to the option, which the
        // messages need. The value is taken as it stands, even when it begins with "--".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Exception("Volbě " + arg + " chybí hodnota.");
            return args[++i];
        };
        if (arg == "--out") line.OutFile = value();
        else if (arg == "--crib") line.Choices.CribNumber = ParseNumber(arg, value());
        else if (arg == "--year") line.Choices.Year = ParseNumber(arg, value());
        else if (arg == "--from") line.Choices.From = ParseDate(arg, value());
        else if (arg == "--to") line.Choices.To = ParseDate(arg, value());
        else if (arg == "--worker") line.Choices.WorkerNumber = ParseNumber(arg, value());
        else if (arg == "--article") line.Choices.ArticleNumber = StrToInt64Default(Trim(value()), -1);
        else if (arg == "--user") line.Choices.UserLogin = value();
        else if (arg == "--labels") line.Choices.Labels = value();
        else if (arg == "--piece") line.Choices.PieceNumber = ParseNumber(arg, value());
        else if (arg == "--count-pages") line.Choices.CountPages = true;
        else if (arg.rfind("--", 0) == 0) throw Exception("Neznámá volba " + arg + ".");
        else positional.push_back(arg);
    }
    // The article number is wider than int and does not go through ParseNumber, so its failure
    // value -1 is caught here.
    if (line.Choices.ArticleNumber && *line.Choices.ArticleNumber < 0) throw Exception("Hodnota volby --article není číslo.");
    if (positional.size() != 2) throw Exception("Zadejte adresář s daty a číslo sestavy; nápovědu vypíše „tulma-report --help“.");
    if (line.OutFile.empty()) throw Exception("Chybí volba --out SOUBOR.");
    line.Dir = positional[0];
    line.ReportId = positional[1];
    return line;
}

// The settings file of the working directory as the desktop program reads it, for the article number
// form; never written back. A settings file that cannot be used leaves the defaults.
std::unique_ptr<TTULMASettings> ProgramSettings() {
    try {
        return std::make_unique<TTULMASettings>();
    } catch (const std::exception&) {
        return std::make_unique<TTULMASettings>(std::filesystem::path());
    }
}

// Identifier, title and suffix are separated by tabs, in the order of FileProducers. An identifier
// registered for two suffixes takes two lines.
int List() {
    for (const auto* entry : FileProducers()) std::cout << entry->ReportId << "\t" << entry->Title << "\t" << entry->Suffix << "\n";
    return 0;
}

int Run(const std::vector<std::string>& args) {
    RegisterBuiltInProducers();
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 1 : 0;
    }
    if (args[0] == "list") return List();
    const TCommandLine line = Parse(args);
    const TProducerEntry& producer = FindFileProducer(line.ReportId, line.OutFile);
    admin::TReadOnlySource source(line.Dir, ProgramSettings());
    producer.Produce(line.Choices, line.OutFile);
    return 0;
}

}  // namespace
}  // namespace tulma::report

namespace {
// Qt's own notes (a missing runtime folder and the like) would mix with the tool's one-line errors.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, information and warning messages are dropped; critical and fatal ones still get
    // through.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << std::endl;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, so that messages from its start are filtered too.
    qInstallMessageHandler(QuietQtMessages);
    QApplication application(argc, argv);
    tulma::SetFormatSettings();
    // QApplication removes the arguments it handles itself from argv and lowers argc, so the rest
    // is copied only after its construction.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return tulma::report::Run(args);
    } catch (const std::exception& error) {
        std::string message = error.what();
        // Line breaks become spaces to keep the error on one line; a "\r\n" pair leaves two
        // spaces.
        for (char& c : message)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "Chyba: " << message << std::endl;
        return 1;
    }
}
