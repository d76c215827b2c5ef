/*
 * Exercises the shared screen helpers on small widget trees built inside each test: filling
 * controls from named values, field colours, combo choices that own objects, enabling rules, error
 * lists and MDI document windows. A test calls a helper and then reads the outcome back from the
 * widgets themselves, as text, check state, colour or index. The composite error test also swaps
 * the modal runner and the logger settings, which the whole process shares, and puts both back
 * before its last checks. Where windows are closed, their deferred deletion has to be delivered by
 * hand, because no event loop is running.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "model/u_model_Department.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_ChoiceList.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_DocumentWindow.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_VELDCheckBox.h"
#include "screens/kit/u_frm_CompositeException.h"

using namespace tulma;

namespace {

// The parent owns the widget, so a test never deletes it. The object name is what the filling
// works by: "lblWorkerNumber_Loan" filled with the suffix "_Loan" answers to the key WorkerNumber.
template <class T>
T* Named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

TEST(FillControls, ShowsPropertiesByNameWithSuffixAndClearsToDashes) {
    QWidget panel;
    auto* number = Named<QLabel>(&panel, "lblWorkerNumber_Loan");
    auto* external = Named<TVELDCheckBox>(&panel, "chbWorkerExternal_Loan");
    auto* other = Named<QLabel>(&panel, "lblWorkerNumber_Usage");
    auto* memo = Named<QPlainTextEdit>(&panel, "mmVoucherNote_Loan");
    auto* untouched = Named<QLabel>(&panel, "lblNotAKey_Loan");
    untouched->setText("stays");
    // Declared after the panel, so it is destroyed first and takes itself off the panel's child
    // list; the panel then does not delete an object that lives on the stack.
    QWidget inner(&panel);
    auto* nested = Named<QLabel>(&inner, "lblWorkerNumber_Loan");
    nested->setText("nested");

    TValueList values;
    values.AddText("WorkerNumber", "0007");
    values.AddBoolean("workerexternal", true);  // keys match without regard to case
    values.AddText("VoucherNote", "pozn.");
    FillControls(&panel, values, "_Loan");
    EXPECT_EQ(number->text(), "0007");
    EXPECT_TRUE(external->isChecked());
    EXPECT_EQ(memo->toPlainText(), "pozn.");
    EXPECT_EQ(other->text(), "");            // another suffix
    EXPECT_EQ(untouched->text(), "stays");   // a key the list does not hold
    EXPECT_EQ(nested->text(), "nested");     // only direct children

    // Clearing takes neither a suffix nor a value list, so it also reaches the label that the
    // filling left alone. A check box cannot show dashes and is unticked instead.
    ClearControls(&panel);
    EXPECT_EQ(number->text(), "---");
    EXPECT_EQ(untouched->text(), "---");
    EXPECT_FALSE(external->isChecked());
    EXPECT_EQ(memo->toPlainText(), "---");
}

TEST(VELDCheckBox, AReadOnlyBoxIgnoresClicksButNotTheProgram) {
    TVELDCheckBox box("Mistr:");
    box.SetReadOnly(true);
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
    box.setChecked(true);
    EXPECT_TRUE(box.isChecked());
}

TEST(Colours, EnabledFieldsTakeTheirColourDisabledOnesTheButtonFace) {
    QLineEdit edit;
    SetControlEnabled(&edit, true, kLightYellow);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(BackgroundColour(&edit), kLightYellow);
    // The colour passed in counts for the enabled state only; a disabled field takes the button
    // face whatever the caller gives.
    SetControlEnabled(&edit, false, kLightYellow);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(BackgroundColour(&edit), ButtonFaceColour());
}

TEST(Colours, ALookupFieldGoesBackToNormalOnEdit) {
    QLineEdit field;
    ResetLookupStateOnEdit(&field);
    ShowLookupState(&field, TLookupState::NotFound);
    EXPECT_EQ(BackgroundColour(&field), kLightRed);
    // QLineEdit emits textEdited for the user's typing but not for setText. If the reset followed
    // each text change, a program writing into the field after a lookup would wipe the result
    // colour at once.
    field.setText("12");  // the program's own change keeps the colour
    EXPECT_EQ(BackgroundColour(&field), kLightRed);
    field.show();
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_3);
    EXPECT_EQ(BackgroundColour(&field), WindowColour());
    ShowLookupState(&field, TLookupState::Found);
    EXPECT_EQ(BackgroundColour(&field), kLightGreen);
}

TEST(ChoiceList, TheComboOwnsItsObjectsAndSelectsByEquality) {
    QComboBox combo;
    TChoiceItems items;
    AddChoice(items, "--- neuvedeno ---");
    for (int id : {3, 5}) {
        auto department = std::make_unique<TModel_Department>();
        department->Id = id;
        department->Abbreviation = "D" + std::to_string(id);
        // The text is taken before the object is moved. With both in one call the order of
        // evaluating the arguments is not fixed, and ToString could run on an emptied pointer.
        std::string text = department->ToString();
        AddChoice(items, std::move(text), std::move(department));
    }
    SetChoices(&combo, std::move(items));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(CurrentChoiceObject(&combo), nullptr);
    // A separate object with nothing but its Id set, so a match cannot come from comparing
    // pointers. Index 0 is the entry without an object, 1 is Id 3 and 2 is Id 5.
    TModel_Department wanted;
    wanted.Id = 5;
    EXPECT_TRUE(SelectComboObject(&combo, &wanted));
    EXPECT_EQ(combo.currentIndex(), 2);
    ASSERT_NE(CurrentChoice<TModel_Department>(&combo), nullptr);
    EXPECT_EQ(CurrentChoice<TModel_Department>(&combo)->Abbreviation, "D5");
    // No item equals Id 9: the call reports it and leaves the earlier selection in place rather
    // than clearing the combo.
    wanted.Id = 9;
    EXPECT_FALSE(SelectComboObject(&combo, &wanted));
    EXPECT_EQ(combo.currentIndex(), 2);
    SetChoices(&combo, {});  // refilling frees the old objects
    EXPECT_EQ(combo.count(), 0);
}

TEST(EnablingRule, IsEvaluatedAtOnceAndOnEveryChangeOfItsInputs) {
    QWidget dialog;
    auto* name = new QLineEdit(&dialog);
    auto* generate = new QCheckBox(&dialog);
    auto* ok = new QPushButton(&dialog);
    // The list at the end names the widgets whose changes run the rule again, so a widget the rule
    // reads has to be listed there too. The rule trims the name, which is why two blanks keep the
    // button disabled.
    BindEnabled(ok, [&] { return !name->text().trimmed().isEmpty() || generate->isChecked(); }, {name, generate});
    EXPECT_FALSE(ok->isEnabled());
    name->setText("  ");
    EXPECT_FALSE(ok->isEnabled());
    name->setText("Novák");
    EXPECT_TRUE(ok->isEnabled());
    name->clear();
    generate->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
}

TEST(ConditionRow, EnablesItsPartsByTheBoxAndTheOperator) {
    QWidget dialog;
    auto* box = new QCheckBox(&dialog);
    auto* operators = new QComboBox(&dialog);
    auto* value1 = new QLineEdit(&dialog);
    auto* value2 = new QLineEdit(&dialog);
    TConditionRow row(box, operators, NumberOperators(), value1, value2);
    EXPECT_EQ(operators->count(), 6);
    EXPECT_FALSE(operators->isEnabled());
    EXPECT_FALSE(value1->isEnabled());
    // Two conditions work together: the box opens the row, and the operator decides about the
    // second value. The operator current at the start needs one value, so value2 stays disabled
    // even in a ticked row.
    box->setChecked(true);
    EXPECT_TRUE(operators->isEnabled());
    EXPECT_EQ(BackgroundColour(operators), kLightYellow);
    EXPECT_TRUE(value1->isEnabled());
    EXPECT_FALSE(value2->isEnabled());
    TExpression between(TExpressionOperator::Between());
    row.Load(&between);
    // Operators are compared by address, so Between() has to hand out the same object on each
    // call.
    EXPECT_EQ(row.Chosen(), &TExpressionOperator::Between());
    EXPECT_TRUE(value2->isEnabled());
    // A null expression means no condition: the box is unticked and the parts behind it are
    // disabled again.
    row.Load(nullptr);
    EXPECT_FALSE(row.Ticked());
    EXPECT_FALSE(value2->isEnabled());
}

TEST(CompositeDialog, ListsOneLinePerProblem) {
    ECompositeException errors;
    // The second argument names the subject and is put before the message with a colon. An empty
    // one, as in the next call, leaves the message alone on its line.
    errors.AddError(std::make_shared<EVELDException>("je použita"), "0000000012 Kladivo");
    errors.AddError(std::make_shared<EVELDException>("a další..."), "");
    QString shown;
    SetModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Výsledek operace"));
        shown = dialog.findChild<QPlainTextEdit*>("mmErrors")->toPlainText();
        return int(QDialog::Accepted);
    });
    const std::filesystem::path logFile = std::filesystem::temp_directory_path() / "tulma-composite-test.log";
    // A file left by an interrupted run could satisfy the searches below on its own.
    std::filesystem::remove(logFile);
    const std::filesystem::path previousLog = GetLogger().LogFilePath();
    const TLogLevel previousLevel = GetLogger().LogLevel();
    GetLogger().SetLogFilePath(logFile);
    GetLogger().SetLogLevel(TLogLevel::Warning);
    ShowCompositeErrors(errors);
    GetLogger().SetLogFilePath(previousLog);
    GetLogger().SetLogLevel(previousLevel);
    SetModalRunner({});
    EXPECT_EQ(shown, QStringLiteral("0000000012 Kladivo: je použita\na další..."));
    // What the clerk was shown is in the log too, one ERROR line per problem.
    std::ifstream in(logFile, std::ios::binary);
    // The log is written in code page 1250 with CRLF line ends, hence the binary read and the
    // conversion before it is compared with UTF-8 literals.
    const std::string log = Cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    std::filesystem::remove(logFile);
    EXPECT_NE(log.find("ERROR - 0000000012 Kladivo: je použita\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR - a další...\r\n"), std::string::npos) << log;
}

class TTestWindow : public TDocumentWindow {
public:
    // Points to a counter in the test, so the tally can still be read after the windows are
    // deleted.
    int* Activations;
    explicit TTestWindow(int* activations) : Activations(activations) { setWindowTitle("Okno"); }
    void FormActivate() override { ++*Activations; }
};

TEST(DocumentWindows, OpenOrShowKeepsOneWindowPerScreenAndReportsTheLastClose) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    TDocumentWindows windows(&area);
    int beforeOpen = 0, lastClosed = 0, activations = 0, created = 0;
    windows.OnBeforeOpen = [&] { ++beforeOpen; };
    windows.OnLastClosed = [&] { ++lastClosed; };
    auto factory = [&] {
        ++created;
        return new TTestWindow(&activations);
    };
    TDocumentWindow* first = windows.OpenOrShow("A", factory);
    EXPECT_EQ(windows.OpenOrShow("A", factory), first);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(beforeOpen, 1);
    windows.OpenOrShow("B", factory);
    EXPECT_EQ(windows.Count(), 2);
    first->CloseWindow();
    // Delivers the posted deletion of the closed window before the counts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.Count(), 1);
    EXPECT_EQ(lastClosed, 0);  // B is still open
    windows.CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.Count(), 0);
    EXPECT_EQ(lastClosed, 1);
    // Only a lower bound, since showing A again or a switch made by the MDI area may add to the
    // activations of the two openings.
    EXPECT_GE(activations, 2);
}

TEST(DocumentWindows, AWindowCoversTheWorkAreaAndGrowsWithIt) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    TDocumentWindows windows(&area);
    int activations = 0;
    TDocumentWindow* window = windows.OpenOrShow("A", [&] { return new TTestWindow(&activations); });
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), area.viewport()->size()));
    area.resize(1000, 700);
    // Measured against the viewport and not the area, whose frame would take part of the size.
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), area.viewport()->size()));
}

}  // namespace
