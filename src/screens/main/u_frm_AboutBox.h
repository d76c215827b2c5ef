// TfrmAboutBox: the product name, the program's version and what the program is for.
#pragma once

#include <QDialog>

namespace tulma {

class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget* parent = nullptr);

    // Shows a new about box modally.
    static void Execute(QWidget* parent = nullptr);
};

}  // namespace tulma
