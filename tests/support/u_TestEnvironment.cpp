/*
 * Gives each test its own folder, settings, log file, clock and message boxes by replacing the
 * program's global ones in the constructor and undoing that in the destructor. The clock and the
 * scripted interaction stay reachable through members, so a test can move the time or queue
 * answers while the program code uses the same objects. Messages are recorded in the order shown,
 * and answers are consumed first in, first out.
 */
#include "u_TestEnvironment.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"

namespace tulma::testsupport {

void TScriptedUserInteraction::ShowInfo(const std::string& text) {
    messages_.push_back({TMessageKind::Info, text, false});
}

void TScriptedUserInteraction::ShowWarning(const std::string& text) {
    messages_.push_back({TMessageKind::Warning, text, false});
}

bool TScriptedUserInteraction::Confirm(const std::string& text, bool defaultNo) {
    messages_.push_back({TMessageKind::Confirm, text, defaultNo});
    if (answers_.empty()) {
        // ADD_FAILURE marks the test as failed but lets it run on, so an answer is still needed.
        ADD_FAILURE() << "Unexpected question: " << text;
        return false;
    }
    bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void TScriptedUserInteraction::ShowErrorMessage(const std::string& text, bool centred) {
    messages_.push_back({TMessageKind::Error, text, centred});
}

std::vector<std::string> TScriptedUserInteraction::TextsOf(TMessageKind kind) const {
    std::vector<std::string> texts;
    for (const auto& message : messages_)
        if (message.Kind == kind) texts.push_back(message.Text);
    return texts;
}

TTestEnvironment::TTestEnvironment() : now_(std::make_shared<TDateTime>(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0))) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tulma-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw Exception("Nelze vytvořit dočasný adresář " + pattern);
    tempDir_ = pattern;
    dataDir_ = tempDir_ / "data";
    std::filesystem::create_directory(dataDir_);

    auto settings = std::make_unique<TTULMASettings>(tempDir_ / "settings" / "tulma.xml");
    settings->SetDataDir(dataDir_.string());
    ResetSettings(std::move(settings));

    // Read before the logger is changed, so the destructor can put these values back.
    previousLogFile_ = GetLogger().LogFilePath();
    previousLogLevel_ = GetLogger().LogLevel();
    GetLogger().SetLogFilePath(LogFile());

    std::shared_ptr<TDateTime> now = now_;
    // The lambda shares ownership of the time value, so a later SetNow is seen at once by the
    // program clock.
    dmCommon().SetTimeSource([now] { return *now; });
    dmCommon().SetFollowsTimeSource(true);

    auto interaction = std::make_unique<TScriptedUserInteraction>();
    // Ownership moves to the installed interaction; this plain pointer keeps the scripted methods
    // reachable.
    interaction_ = interaction.get();
    previousInteraction_ = InstallUserInteraction(std::move(interaction));
}

TTestEnvironment::~TTestEnvironment() {
    // Counted before the swap below, because interaction_ does not own the object it points to.
    if (interaction_->UnusedAnswers() != 0)
        ADD_FAILURE() << interaction_->UnusedAnswers() << " prepared answer(s) were never asked for";
    InstallUserInteraction(std::move(previousInteraction_));
    dmCommon().SetTimeSource({});
    dmCommon().SetFollowsTimeSource(true);
    GetLogger().SetLogFilePath(previousLogFile_);
    GetLogger().SetLogLevel(previousLogLevel_);
    ResetSettings(nullptr);
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(tempDir_, error);
}

std::filesystem::path TTestEnvironment::WriteFile(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::path path = tempDir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return path;
}

std::string TTestEnvironment::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty or unreadable file inserts nothing and just sets the stream's fail bit, so the
    // answer is an empty text.
    text << in.rdbuf();
    return text.str();
}

}  // namespace tulma::testsupport
