// The base of every test fixture that touches files, settings, the clock or the message boxes: each test
// gets a fresh temporary folder with a "data" folder the settings point at, its own log file, a scripted
// user interaction and a fixed "now"; everything is put back and removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_Logger.h"
#include "foundation/u_UserInteraction.h"

namespace tulma::testsupport {

enum class TMessageKind { Info, Warning, Confirm, Error };

struct TRecordedMessage {
    TMessageKind Kind;
    std::string Text;
    // Confirm: the default-to-no flag; Error: centred; otherwise false.
    bool Flag = false;
};

// Records every message with its kind; Confirm answers from a queue of prepared answers and fails the
// running test when the queue is empty (an unexpected question), answering false.
class TScriptedUserInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    bool Confirm(const std::string& text, bool defaultNo) override;
    void ShowErrorMessage(const std::string& text, bool centred) override;

    // Appends the answer the next unanswered Confirm gives.
    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    const std::vector<TRecordedMessage>& Messages() const { return messages_; }
    // The texts of the recorded messages of one kind, in order.
    std::vector<std::string> TextsOf(TMessageKind kind) const;
    void ClearMessages() { messages_.clear(); }
    size_t UnusedAnswers() const { return answers_.size(); }

private:
    std::vector<TRecordedMessage> messages_;
    std::deque<bool> answers_;
};

class TTestEnvironment : public ::testing::Test {
protected:
    TTestEnvironment();
    ~TTestEnvironment() override;

    // The test's own folder, removed after the test.
    const std::filesystem::path& TempDir() const { return tempDir_; }
    // TempDir()/"data", which GetSettings().DataDir() names.
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // The log file the logger writes to during the test (TempDir()/"tulma.log").
    std::filesystem::path LogFile() const { return tempDir_ / "tulma.log"; }

    // What the program clock answers from now on (initially 15.03.2024 10:00:00).
    void SetNow(TDateTime now) { *now_ = now; }
    TDateTime Now() const { return *now_; }

    TScriptedUserInteraction& Interaction() { return *interaction_; }

    // Writes text to TempDir()/relative (creating its folders) and answers the full path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative, const std::string& text) const;
    // The bytes of a file, or an empty text when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path);

private:
    std::filesystem::path tempDir_;
    std::filesystem::path dataDir_;
    std::shared_ptr<TDateTime> now_;
    TScriptedUserInteraction* interaction_ = nullptr;
    std::unique_ptr<TUserInteraction> previousInteraction_;
    std::filesystem::path previousLogFile_;
    TLogLevel previousLogLevel_ = TLogLevel::None;
};

}  // namespace tulma::testsupport
