// TfrmChangeLog: the document window that shows the program's change history ("changes/tulma.chl").
#pragma once

#include <QString>

#include "screens/kit/u_DocumentWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TfrmChangeLog : public TDocumentWindow {
    Q_OBJECT
public:
    // The change history file, relative to the working directory (and, failing that, beside the program).
    static constexpr const char* ChangeLogFile = "changes/tulma.chl";

    explicit TfrmChangeLog(QWidget* parent = nullptr);

    // The path the history is read from: the working directory's file when it exists, else the one beside
    // the program file.
    static QString ChangeLogPath();

private:
    void LoadText();

    QLabel* lblVersion_;
    QPlainTextEdit* memoText_;
    QPushButton* btClose_;
};

}  // namespace tulma
