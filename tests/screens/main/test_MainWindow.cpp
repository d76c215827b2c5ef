/*
 * Drives the main window and its small dialogs as a user would, through menu actions, start
 * buttons and keys, against the demo database. Simple windows are put into the screen registry in
 * place of real screens, so the tests see how windows are opened, reused, switched and closed
 * rather than what they contain. Modal dialogs are answered by a runner function that gets the
 * dialog and returns its result code. The registry, the modal runner, the desktop opener and the
 * current directory are shared by the whole process, so whatever a test sets there is undone
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "managers/u_ProgramFiles.h"
#include "managers/u_mgr_Login.h"
#include "widgets/u_DesktopOpener.h"
#include "presenters/u_DemoData.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/kit/u_Widgets.h"
#include "screens/main/u_frm_AboutBox.h"
#include "screens/main/u_frm_ChangePassword.h"
#include "screens/main/u_frm_CloseQuery.h"
#include "screens/main/u_frm_Login.h"
#include "screens/main/u_frm_Main.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Answers every modal dialog in code; restores the plain runner afterwards.
class TScriptedDialogs {
public:
    // The runner is kept and called later, so the variables its lambda captures by reference must
    // be declared before this object.
    explicit TScriptedDialogs(std::function<int(QDialog&)> runner) { SetModalRunner(std::move(runner)); }
    // Sets the plain runner, not the one that was active before. With two of these alive the later
    // one is in force, and the end of either removes it.
    ~TScriptedDialogs() { SetModalRunner({}); }
};

// Has a title and no content, so opening it needs no data.
class TPlainWindow : public TDocumentWindow {
public:
    TPlainWindow() { setWindowTitle("Pokus"); }
};

// The window is a member, so it is built after the demo database but before the constructor body
// logs in and registers the screens. It therefore has to look a screen up when it is opened. On
// the way out the registrations go first and the window after them.
class MainWindow : public TDemoDatabase {
protected:
    MainWindow() {
        LoginDemo();
        ScreenRegistry().AddDocument(ScreenId::ArticleRecordList, [] { return new TPlainWindow; });
        ScreenRegistry().AddDocument(ScreenId::VoucherList, [] { return new TPlainWindow; });
        main.resize(900, 600);
        main.show();
        // Lets the show and layout events run, so that the tests start from a settled window.
        QApplication::processEvents();
    }
    ~MainWindow() override {
        ScreenRegistry().Remove(ScreenId::ArticleRecordList);
        ScreenRegistry().Remove(ScreenId::VoucherList);
    }
    // Gives null for an unknown name, and the callers click the result without a check.
    QToolButton* Button(const char* name) { return main.findChild<QToolButton*>(name); }
    // Closed windows are deleted through posted events; without a running event loop they would
    // linger until delivered here.
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    TfrmMain main;
};

TEST_F(MainWindow, HasEveryMenuItemWithItsCaption) {
    // The left side is the object name used for the search, the right side the full caption. The
    // ampersand marks the access key, so moving a key to another letter fails the test as well.
    const std::pair<const char*, const char*> items[] = {
        {"miToolcribs", "Správa &výdejen..."}, {"miUnitsOfMeasure", "Správa &měrných jednotek..."},
        {"miExportExcel", "&Export do MS Excel..."}, {"miPasswordChange", "Změna &hesla"}, {"miExit", "&Konec..."},
        {"miArticleRecordList", "&Skladové karty..."}, {"miVoucherList", "&Doklady..."},
        {"miStoragePlaces", "U&ložení materiálu..."}, {"miArticleList", "&Materiálové karty..."},
        {"miWorkersCard", "&Karta pracovníka..."}, {"miWorkerList", "&Seznam pracovníků..."},
        {"miDepartments", "Správa &organizačních jednotek..."}, {"miCascade", "&Kaskáda"}, {"miCloseAll", "&Zavřít vše"},
        {"miHelpAbout", "&O aplikaci..."}, {"miChangeLog", "Historie &verzí..."}, {"miHelpHelp", "&Nápověda..."}};
    for (const auto& [name, caption] : items) {
        auto* action = main.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption)) << name;
    }
    const auto menus = main.menuBar()->actions();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), "&Systém");
    EXPECT_EQ(menus[3]->text(), "&Okno");
}

TEST_F(MainWindow, OpenOrShowAndTheStartButtons) {
    EXPECT_TRUE(main.StartButtonsVisible());
    Button("btArticleRecordList")->click();
    EXPECT_FALSE(main.StartButtonsVisible());
    TDocumentWindow* records = main.DocumentWindows().Find(ScreenId::ArticleRecordList);
    ASSERT_NE(records, nullptr);
    // The menu item leads to the same window as the button: the count stays at one and the pointer
    // is unchanged.
    main.findChild<QAction*>("miArticleRecordList")->trigger();
    EXPECT_EQ(main.DocumentWindows().Count(), 1);
    EXPECT_EQ(main.DocumentWindows().Find(ScreenId::ArticleRecordList), records);

    // Closing the only window brings the buttons back; closing one of two does not.
    records->CloseWindow();
    // From here on the old pointer is dead, so the window is looked up again after it is reopened.
    Flush();
    EXPECT_TRUE(main.StartButtonsVisible());
    Button("btArticleRecordList")->click();
    Button("btVoucherList")->click();
    main.DocumentWindows().Find(ScreenId::ArticleRecordList)->CloseWindow();
    Flush();
    EXPECT_FALSE(main.StartButtonsVisible());
    main.findChild<QAction*>("miCloseAll")->trigger();
    // Nothing is flushed here: the count and the start buttons must be right as soon as the menu
    // action returns.
    EXPECT_EQ(main.DocumentWindows().Count(), 0);
    EXPECT_TRUE(main.StartButtonsVisible());
}

TEST_F(MainWindow, F10BringsAnOpenWindowToTheFrontOnly) {
    QTest::keyClick(&main, Qt::Key_F10);
    TDocumentWindow* records = main.DocumentWindows().Find(ScreenId::ArticleRecordList);
    ASSERT_NE(records, nullptr);
    // Puts a second window in front, so that the next F10 has something to bring forward. That
    // press must raise the first window and not make a third.
    QTest::keyClick(&main, Qt::Key_F12);
    EXPECT_EQ(main.DocumentWindows().Count(), 2);
    QTest::keyClick(&main, Qt::Key_F10);
    EXPECT_EQ(main.DocumentWindows().Count(), 2);
    EXPECT_EQ(main.MdiArea()->activeSubWindow()->widget(), records);
}

// Maximized, an MDI child merges its window buttons into the menu bar and loses its caption; the worker's
// card opens like the others instead.
TEST_F(MainWindow, TheWorkersCardOpensAsEveryOtherDocumentWindow) {
    QTest::keyClick(&main, Qt::Key_F10);
    QTest::keyClick(&main, Qt::Key_F11);
    TDocumentWindow* card = main.DocumentWindows().Find(ScreenId::WorkersCard);
    TDocumentWindow* records = main.DocumentWindows().Find(ScreenId::ArticleRecordList);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(records, nullptr);
    auto* cardWindow = qobject_cast<QMdiSubWindow*>(card->parentWidget());
    auto* recordsWindow = qobject_cast<QMdiSubWindow*>(records->parentWidget());
    ASSERT_NE(cardWindow, nullptr);
    EXPECT_FALSE(cardWindow->isMaximized());
    // The active flag is masked out because only one of the two windows can carry it; the rest of
    // the state has to be equal.
    EXPECT_EQ(cardWindow->windowState() & ~Qt::WindowActive, recordsWindow->windowState() & ~Qt::WindowActive);
    EXPECT_EQ(cardWindow->geometry(), recordsWindow->geometry());
    // This corner of the menu bar is where a maximized child would place its buttons.
    EXPECT_EQ(main.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
    EXPECT_EQ(cardWindow->windowTitle(), card->windowTitle());
}

// A document window with a page control and a grid on its first page, as the windows with pages are.
class TPagedWindow : public TDocumentWindow {
public:
    TPagedWindow() {
        setWindowTitle("Stránky");
        auto* layout = new QVBoxLayout(this);
        pages = new QTabWidget(this);
        // Line edits serve as pages because they can take the focus, and the key presses below
        // need a focused widget inside the page.
        for (const char* caption : {"První", "Druhá", "Třetí"}) pages->addTab(new QLineEdit(pages), caption);
        AddPageKeys(pages, this);
        layout->addWidget(pages);
    }
    QTabWidget* pages;
};

TEST_F(MainWindow, CtrlTabSwitchesThePagesOfTheWindowAndCtrlF6TheWindows) {
    // The fixture registers the other two documents only. This one is added here and taken out
    // again at the end, once its window has been closed.
    ScreenRegistry().AddDocument(ScreenId::WorkersCard, [] { return new TPagedWindow; });
    // Without an active window QApplication::focusWidget() is null and the key presses would have
    // no target.
    QApplication::setActiveWindow(&main);
    Button("btVoucherList")->click();
    Button("btWorkersCard")->click();
    // The cast holds because the factory registered above creates a TPagedWindow for this id.
    auto* paged = static_cast<TPagedWindow*>(main.DocumentWindows().Find(ScreenId::WorkersCard));
    ASSERT_NE(paged, nullptr);
    QMdiSubWindow* pagedSub = main.MdiArea()->activeSubWindow();
    ASSERT_EQ(pagedSub->widget(), paged);
    paged->pages->currentWidget()->setFocus();
    // Asks for the focus widget at each press, since turning a page moves the focus to another
    // widget.
    auto press = [](int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    };
    // The three pages have indexes 0 to 2, and the presses walk them as 0, 1, 2, 0, 2, 1, going
    // round at both ends.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(paged->pages->currentIndex(), 1);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(paged->pages->currentIndex(), 2);
    press(Qt::Key_Tab, Qt::ControlModifier);  // round to the first
    EXPECT_EQ(paged->pages->currentIndex(), 0);
    // Qt reports Tab pressed with Shift as Key_Backtab, so the backward step is sent that way.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(paged->pages->currentIndex(), 2);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(paged->pages->currentIndex(), 1);
    // The keys stayed in the window: it is still the active one.
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), pagedSub);
    // Two windows are open, so one step forward must leave this window and one step back must
    // return to it, with its page still at index 1.
    press(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_NE(main.MdiArea()->activeSubWindow(), pagedSub);
    press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), pagedSub);
    EXPECT_EQ(paged->pages->currentIndex(), 1);
    main.findChild<QAction*>("miCloseAll")->trigger();
    ScreenRegistry().Remove(ScreenId::WorkersCard);
}

TEST_F(MainWindow, StartButtonsFollowTheLayoutOnResize) {
    main.resize(1000, 700);
    QApplication::processEvents();
    main.LayoutStartButtons();
    const int width = main.MdiArea()->viewport()->width();
    // The row of buttons is centred as a block 352 wide: a viewport of 1000 gives (1000 - 352) / 2
    // = 324. The first two buttons start 178 apart.
    EXPECT_EQ(Button("btArticleRecordList")->x(), std::max(0, (width - 352) / 2));
    EXPECT_EQ(Button("btVoucherList")->x() - Button("btArticleRecordList")->x(), 178);
    // Too narrow for the row: at a width of 300 the formula gives -26, and the limit at 0 keeps
    // the first button from sliding out on the left.
    main.resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(Button("btArticleRecordList")->x(), 0);
    // The ampersand stands inside the key name, so the button reads F11 and its second 1 is the
    // access key.
    EXPECT_EQ(Button("btWorkersCard")->text(), "Karta\npracovníka\n(F1&1)");
}

TEST_F(MainWindow, AScreenNotYetBuiltSaysSo) {
    // Screens not registered (taken out of the registry for this test).
    ScreenRegistry().Remove(ScreenId::WorkerList);
    ScreenRegistry().Remove(ScreenId::ToolCribList);
    // Each of the two actions must give its own message, so the same text is expected twice.
    main.findChild<QAction*>("miWorkerList")->trigger();
    main.findChild<QAction*>("miToolcribs")->trigger();
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info),
              (std::vector<std::string>{"Funkce není dosud implementována", "Funkce není dosud implementována"}));
    // The attempt must not leave an empty document window behind.
    EXPECT_EQ(main.DocumentWindows().Count(), 0);
}

TEST_F(MainWindow, ModalManagementClosesTheDocumentWindowsFirst) {
    Button("btArticleRecordList")->click();
    // Both start with values that fail the checks below, so a modal screen that is never called
    // cannot pass unnoticed.
    bool buttonsHidden = false;
    int windowsDuring = -1;
    // Runs in the middle of the menu action and only records what it sees: the document window
    // already closed, but the start buttons still hidden although no window is open.
    ScreenRegistry().AddModal(ScreenId::ToolCribList, [&](QWidget*) {
        windowsDuring = main.DocumentWindows().Count();
        buttonsHidden = !main.StartButtonsVisible();
    });
    main.findChild<QAction*>("miToolcribs")->trigger();
    ScreenRegistry().Remove(ScreenId::ToolCribList);
    EXPECT_EQ(windowsDuring, 0);
    EXPECT_TRUE(buttonsHidden);
    // The buttons come back only after the modal screen has returned.
    EXPECT_TRUE(main.StartButtonsVisible());
}

TEST_F(MainWindow, TheChangeLogShowsTheHistoryFile) {
    const QString previous = QDir::currentPath();
    // The history file is looked up from the current directory, so the action runs inside the
    // source folder; the old directory is restored right after it.
    QDir::setCurrent(QStringLiteral(TULMA_SOURCE_DIR));
    main.findChild<QAction*>("miChangeLog")->trigger();
    QDir::setCurrent(previous);
    TDocumentWindow* log = main.DocumentWindows().Find(ScreenId::ChangeLog);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->windowTitle(), "Změny");
    EXPECT_TRUE(log->findChild<QPlainTextEdit*>("memoText")->toPlainText().contains("historie verzí"));
}

// F1 with no program for PDF files (xdg-open gave up, or none at all) says where the manual is; a manual
// not found says where it was looked for. Neither stays silent.
TEST_F(MainWindow, AManualNoProgramOpensIsNamedInAWarning) {
    const std::filesystem::path manual = ProgramFolder() / "manual.pdf";
    ASSERT_FALSE(std::filesystem::exists(manual)) << "a manual beside the test program would hide this case";
    std::vector<std::filesystem::path> asked;
    // Notes what it was asked to open and answers false, as when no program takes the file.
    SetDesktopOpener([&](const std::filesystem::path& path) {
        asked.push_back(path);
        return false;
    });
    // First with no manual on disk: the opener must not be asked at all, which is why one path is
    // expected in the end and not two.
    main.findChild<QAction*>("miHelpHelp")->trigger();
    { std::ofstream(manual) << "%PDF-1.4\n"; }
    // The braces above have closed the stream, so the file is complete on disk. This time it is
    // found, handed to the opener and refused, which gives the second kind of warning.
    main.findChild<QAction*>("miHelpHelp")->trigger();
    // Removed before the checks, since a manual left here would stop the next run at its first
    // assertion.
    std::filesystem::remove(manual);
    SetDesktopOpener({});
    EXPECT_EQ(asked, std::vector<std::filesystem::path>{manual});
    const auto warnings = Interaction().TextsOf(TMessageKind::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Příručka nebyla nalezena. Hledána byla v souboru:\n" + manual.string());
    EXPECT_NE(warnings[1].find("Nainstalujte prohlížeč PDF"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("\n" + manual.string()), std::string::npos) << warnings[1];
}

TEST_F(MainWindow, ClosingAsksAndAnsweringNoKeepsTheWindow) {
    int asked = 0;
    TScriptedDialogs dialogs([&](QDialog& dialog) {
        ++asked;
        EXPECT_EQ(dialog.windowTitle(), "Konec práce");
        // The runner gets a dialog that need not be on the screen, so isVisibleTo asks whether the
        // panel would show together with it. No cart was filled here, and the question about it
        // stays hidden.
        EXPECT_FALSE(dialog.findChild<QWidget*>("pnCartQuestion")->isVisibleTo(&dialog));
        return int(QDialog::Rejected);
    });
    // close() returns false when the window refuses the close event, so the answer No has to
    // travel from the dialog back to that event.
    EXPECT_FALSE(main.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(main.isVisible());
}

using LoginDialog = TDemoDatabase;

TEST_F(LoginDialog, TheButtonNeedsBothFieldsAndAWrongPasswordKeepsTheDialogOpen) {
    // Forgets a login name remembered by an earlier run, so that the name found at the end comes
    // from this login.
    QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).remove("LastUser");
    int tries = 0;
    TScriptedDialogs dialogs([&](QDialog& dialog) {
        auto* user = dialog.findChild<QLineEdit*>("edUserUID");
        auto* password = dialog.findChild<QLineEdit*>("edUserPassword");
        auto* login = dialog.findChild<QPushButton*>("btLogin");
        EXPECT_EQ(user->maxLength(), 10);
        EXPECT_EQ(password->maxLength(), 32);
        EXPECT_FALSE(login->isEnabled());
        user->setText("demo");
        // Blanks alone do not count as a password, so the button stays disabled.
        password->setText("   ");
        EXPECT_FALSE(login->isEnabled());
        password->setText("spatne");
        EXPECT_TRUE(login->isEnabled());
        login->click();
        ++tries;
        // The result is Rejected until a dialog is accepted, so this shows that the wrong password
        // was not let through. The second login in the same call then shows that the dialog can
        // still be used.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open
        password->setText("demo");
        login->click();
        // Accepted by the second click, which makes Execute return true.
        return dialog.result();
    });
    EXPECT_TRUE(TfrmLogin::Execute());
    // Counts runs of the dialog, not passwords: both attempts fall within a single run.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error).size(), 1u);
    // The name is remembered by the successful login.
    EXPECT_EQ(TfrmLogin::LastUser(), "demo");
    // The next dialog starts with the remembered login name.
    TScriptedDialogs next([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edUserUID")->text(), "demo");
        return int(QDialog::Rejected);
    });
    // Cancelling gives false; the remembered name by itself logs nobody in.
    EXPECT_FALSE(TfrmLogin::Execute());
}

TEST_F(LoginDialog, ChangePasswordEmptiesBothNewFieldsWhenTheyDiffer) {
    LoginDemo();
    TScriptedDialogs dialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edUserUID")->text(), "demo");
        // The current password is right, so the difference between the two new ones is the sole
        // reason for the refusal.
        dialog.findChild<QLineEdit*>("edPassword")->setText("demo");
        dialog.findChild<QLineEdit*>("edPasswordNew1")->setText("abc");
        dialog.findChild<QLineEdit*>("edPasswordNew2")->setText("abd");
        dialog.findChild<QPushButton*>("btOk")->click();
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("edPasswordNew1")->text().isEmpty());
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("edPasswordNew2")->text().isEmpty());
        // The refused button press has accepted nothing, so this is still Rejected and Execute
        // returns false.
        return dialog.result();
    });
    EXPECT_FALSE(TfrmChangePassword::Execute("demo"));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Nové heslo se liší od hesla pro kontrolu, zadejte znovu"});
}

TEST(AboutBox, ShowsTheWholeDescriptionBelowTheVersion) {
    TfrmAboutBox dialog;
    dialog.show();
    // The geometry checked below is settled only once the layout has run.
    QApplication::processEvents();
    const auto* version = dialog.findChild<QLabel*>("lblVersion");
    const auto* description = dialog.findChild<QLabel*>("lblDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), "Informační systém pro neúčetní evidenci výdejen nářadí, OOPP, apod.");
    EXPECT_GT(description->y(), version->geometry().bottom());
    // A wrapped label reports the height its text needs at a given width; a smaller actual height
    // would cut off the last lines.
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    // The text must also end above the button, so that growing downwards does not cover it.
    EXPECT_LE(description->geometry().bottom(), dialog.findChild<QPushButton*>("btOk")->y());
}

TEST(CloseQueryDialog, TheCartQuestionPreselectsEmptying) {
    TScriptedDialogs dialogs([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>("pnCartQuestion")->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("rbEmptyCart")->isChecked());
        // Choosing this one unticks the preselected button of the same group, so the answer below
        // is yes to closing and no to emptying the cart.
        dialog.findChild<QRadioButton*>("rbKeepCart")->setChecked(true);
        return int(QDialog::Accepted);
    });
    const TCloseAnswer answer = TfrmCloseQuery::Ask(true);
    EXPECT_TRUE(answer.Yes);
    EXPECT_FALSE(answer.EmptyCart);
}

}  // namespace
