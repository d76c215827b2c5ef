// Running the built command-line tools as child processes, and the demonstration data the tulma-report end
// to end tests read: made once per test suite by tulma-admin in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <string>

namespace tulma::testsupport {

// The built tulma-report and tulma-admin.
QString ReportToolPath();
QString AdminToolPath();

struct TRun {
    int Status = -1;  // the exit code; -1 when the program crashed or did not finish
    std::string Out, Err;
};

// Runs program with args to its end (two minutes at the most) and answers its exit code and output.
TRun RunProgram(const QString& program, const QStringList& args);

// The name and content digest of every file below dir.
std::map<QString, QByteArray> DirectoryDigest(const QString& dir);

// A suite over tulma-admin's demonstration data, made once before the suite's first test.
class TDemoDataSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The data directory of the demonstration data.
    static QString Data();

private:
    static inline QTemporaryDir* demo_ = nullptr;
};

}  // namespace tulma::testsupport
