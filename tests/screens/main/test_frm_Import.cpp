// The import dialog through its widgets, opened from the main menu, answered in code: the file loaded,
// the proposed mapping in the column lists, the preview with the refused rows before anything is
// written, the refused rows saved through the file dialog, the import of the good rows.
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "managers/u_ImportFile.h"
#include "managers/u_mgr_Article.h"
#include "store/u_TableSchema.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/main/u_frm_Import.h"
#include "screens/main/u_frm_Main.h"
#include "support/u_CatalogFixture.h"

namespace tulma::testsupport {
namespace {

// Runs the import dialog from end to end in one test: triggering the main window's menu action
// brings the dialog to a modal runner set beforehand, and that callback works the widgets and
// returns the dialog's result. The same callback also answers the file dialog that opens when the
// refused rows are saved, so it is entered again while the import dialog is still being handled.
// The checks after the trigger compare the stored articles and the saved file with what was known
// before it. Widgets are found by object name, and a missing one is reported by that name.
template <class T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class ImportDialog : public TCatalogFixture {
protected:
    // The runner set in the test refers to the test's locals; emptying it here keeps later code
    // from calling into them.
    ~ImportDialog() override { SetModalRunner({}); }
};

TEST_F(ImportDialog, FromTheMenuThroughThePreviewToTheImportOfTheGoodRows) {
    const auto file = TempDir() / "materiál.csv";
    // Binary mode keeps each \r\n as written, where text mode on Windows would add another \r. The
    // first three bytes are the UTF-8 byte order mark.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" "Číslo;Název;MJ;Cena\r\n500;Pilník;ks;12.5\r\n600;Kleště;kg;10\r\n";
    const auto refusedFile = TempDir() / "odmítnuté.csv";
    const int before = CountRows(TTableId::Article);
    bool opened = false;
    SetModalRunner([&](QDialog& dialog) {
        // The file dialog has to be recognised first, or it would be driven as if it were the
        // import dialog.
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            EXPECT_EQ(files->objectName(), "SaveRefusedDialog");
            files->selectFile(QString::fromStdString(refusedFile.string()));
            return int(QDialog::Accepted);
        }
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), "Import ze souboru");
        EXPECT_FALSE(Child<QPushButton>(dialog, "btImport")->isEnabled());
        EXPECT_FALSE(Child<QComboBox>(dialog, "cbToolCrib")->isVisibleTo(&dialog)) << "articles need no crib";
        Child<QLineEdit>(dialog, "edFile")->setText(QString::fromStdString(file.string()));
        Child<QPushButton>(dialog, "btLoad")->click();
        EXPECT_EQ(Child<QLabel>(dialog, "lblFileSummary")->text(), "Řádků: 2, sloupců: 4");
        // The column lists count from zero: cbMap1 stands for the second heading, Název, and
        // cbMap2 for the third, MJ, which is matched although it is worded differently.
        EXPECT_EQ(Child<QComboBox>(dialog, "cbMap1")->currentText(), "Název *");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbMap2")->currentText(), "Měrná j.");
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbSkipExisting")->isChecked());

        Child<QPushButton>(dialog, "btPreview")->click();
        EXPECT_EQ(CountRows(TTableId::Article), before) << "the preview writes nothing";
        EXPECT_EQ(Child<TDBGrid>(dialog, "dbgPreview")->Model().rowCount(), 1);
        TDBGrid* refused = Child<TDBGrid>(dialog, "dbgRefused");
        EXPECT_EQ(refused->Model().rowCount(), 1);
        // A refused row is named by its line in the file with the heading counted: the heading is
        // 1, article 500 is 2 and article 600 is 3.
        EXPECT_EQ(refused->Model().CellText(0, 0), "3");
        EXPECT_EQ(Child<QLabel>(dialog, "lblSummary")->text(), "Nové: 1, změní se: 0, přeskočí se: 0, odmítnuto: 1");
        EXPECT_TRUE(Child<QPushButton>(dialog, "btImport")->isEnabled());

        Child<QPushButton>(dialog, "btSaveRefused")->click();
        // The answer has to be queued before the click, because the question is asked while
        // click() is still running.
        Interaction().QueueAnswer(true);  // "Importovat jen ostatní řádky?"
        Child<QPushButton>(dialog, "btImport")->click();
        EXPECT_FALSE(Child<QPushButton>(dialog, "btImport")->isEnabled());
        // Rejected is returned even after a finished import, so the new article found below comes
        // from the button and not from the dialog's result.
        return int(QDialog::Rejected);
    });
    TfrmMain main;
    QAction* item = main.findChild<QAction*>("miImport");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Import ze souboru...");
    item->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(CountRows(TTableId::Article), before + 1);
    ASSERT_NE(TmgrArticle::Instance().GetByNumber(500), nullptr);
    EXPECT_EQ(ReadImportFile(refusedFile).Rows.size(), 1u);
}

}  // namespace
}  // namespace tulma::testsupport
