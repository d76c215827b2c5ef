// The report registry, the options persistence, the chooser, the wait window and the launch sequence.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>

#include "widgets/u_QtUserInteraction.h"
#include "reports/framework/u_ReportLaunch.h"
#include "reports/framework/u_frm_SestavyModal.h"
#include "reports/framework/u_frm_ShowReportWait.h"
#include "u_FakeReports.h"

namespace tulma {
namespace {

using reporttest::TOptionsA;
using reporttest::TOptionsB;
using reporttest::TRecordingDialog;
using reporttest::TRecordingReport;
using reporttest::TScopedRunner;

// These tests drive the report framework with fakes instead of real reports and users. A recording
// report notes the options it was executed with, a recording dialog counts its loads and stores,
// and a scoped runner answers each modal window and keeps the class names of those shown, which
// the two constants here are compared with. A launch passes from the identifiers through the
// registry to the chooser, then to the options dialog, and last to the wait window, which executes
// the report. The dialog's counters and edit hook are static, so tests that use them reset them.
const char* const kOptionsDialog = "tulma::TVELDReportOptionsDialog";
const char* const kWaitWindow = "tulma::TfrmShowReportWait";

// Keeps the manager's own order, so a comparison with a list of identifiers checks the sorting as
// well.
std::vector<std::string> IdsOf(const TVELDReportManager& manager) {
    std::vector<std::string> ids;
    for (int i = 0; i < manager.Count(); ++i) ids.push_back(manager.GetReport(i)->ReportId);
    return ids;
}

TEST(QuestionBox, AnswersAreReachedByTheirAccessKeys) {
    // Alt+A answers yes and Alt+N no, whichever button is the default.
    for (const auto& [key, yes] : {std::pair{Qt::Key_A, true}, std::pair{Qt::Key_N, false}}) {
        // The key is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        TScopedRunner runner([key = key](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            // The button is found by the access key in its caption, not by its role, so a changed
            // caption that loses the letter leaves the question unanswered and fails the test.
            for (QAbstractButton* button : box.buttons())
                if (QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | key)) button->click();
            // The same value is returned for both keys, so the answer can come only from the
            // button that was clicked.
            return 0;
        });
        TQtUserInteraction interaction;
        // The default here is the opposite of the expected answer, and in the next line the same,
        // so the default alone cannot explain the result.
        EXPECT_EQ(interaction.Confirm("Opravdu?", !yes), yes) << yes;
        EXPECT_EQ(interaction.Confirm("Opravdu?", yes), yes) << yes;
    }
}

// Two different orders of the same five identifiers must end in one sorted list. The ones with an
// x after the dash come after those with a digit.
TEST(ReportRegistry, KeepsReportsSortedByIdentifierWhateverTheOrderOfRegistration) {
    const std::vector<std::vector<std::string>> orders = {
        {"TUL-310-ump", "TUL-300-ulm", "TUL-x120-sts", "TUL-000-kos", "TUL-x010-a"},
        {"TUL-000-kos", "TUL-x120-sts", "TUL-300-ulm", "TUL-x010-a", "TUL-310-ump"},
    };
    for (const auto& order : orders) {
        // Declared before the manager, so the reports outlive it. The manager is given plain
        // pointers and the ownership stays here.
        std::vector<std::unique_ptr<TRecordingReport>> reports;
        TVELDReportManager manager;
        for (const auto& id : order) {
            reports.push_back(TRecordingReport::Make<TOptionsA>(id, "Titul " + id));
            // The position holds only at this moment, as later additions can shift it: TUL-310-ump
            // goes in at 0 and moves to 1 when TUL-300-ulm is added.
            const int position = manager.Add(reports.back().get());
            EXPECT_EQ(manager.GetReport(position), reports.back().get());
        }
        EXPECT_EQ(IdsOf(manager), (std::vector<std::string>{"TUL-000-kos", "TUL-300-ulm", "TUL-310-ump", "TUL-x010-a",
                                                            "TUL-x120-sts"}));
        // Titles are appended to what the list already holds. With one earlier entry at 0, index 2
        // is the second report, TUL-300-ulm.
        std::vector<std::string> titles{"předchozí"};
        manager.GetTitles(titles);
        EXPECT_EQ(titles.front(), "předchozí");
        EXPECT_EQ(titles.at(2), "Titul TUL-300-ulm");
    }
}

TEST(ReportRegistry, LooksReportsUpWithoutRegardToCaseAndAnswersNoneOutsideTheList) {
    auto kos = TRecordingReport::Make<TOptionsA>("TUL-000-kos", "Obsah košíku");
    TVELDReportManager manager;
    // A null report is turned down with -1 and takes no place, so the next one still lands at 0.
    EXPECT_EQ(manager.Add(nullptr), -1);
    EXPECT_EQ(manager.Add(kos.get()), 0);
    EXPECT_EQ(manager.FindById("tul-000-KOS"), kos.get());
    // Only the whole identifier matches; a shortened one finds nothing.
    EXPECT_EQ(manager.FindById("TUL-000-ko"), nullptr);
    // One index below the list, one equal to the count, and one well beyond it.
    for (const int index : {-1, 1, 5}) {
        EXPECT_EQ(manager.GetReport(index), nullptr) << index;
        EXPECT_FALSE(manager.IsValidIndex(index)) << index;
    }
    manager.Remove(kos.get());
    EXPECT_EQ(manager.Count(), 0);
}

class ReportOptionsStore : public ::testing::Test {
protected:
    // Stored settings outlast a test, so they are cleared before and after each one. Otherwise a
    // value left by one test would change the defaults seen by the next.
    void SetUp() override { QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).clear(); }
    void TearDown() override { QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).clear(); }
    static void Store(const char* name, const QVariant& value) {
        QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
        settings.setValue(QStringLiteral("ReportOptions/") + QLatin1String(name), value);
    }
};

// With nothing stored the options keep their defaults, SimplifiedPrint false and PageCount true.
// In the case "second only" PageCount is stored as false but stays true, because reading has
// already stopped at the missing first value. An unreadable first value has the same effect.
TEST_F(ReportOptionsStore, ReadingStopsAtTheFirstMissingOrBadValue) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<const char*, QVariant>> Stored;
        bool SimplifiedPrint, PageCount;
    };
    const std::vector<TCase> cases = {
        {"nothing stored", {}, false, true},
        {"both stored", {{"SimplifiedPrint", true}, {"PageCount", false}}, true, false},
        {"first only", {{"SimplifiedPrint", true}}, true, true},
        {"second only", {{"PageCount", false}}, false, true},
        {"first unreadable", {{"SimplifiedPrint", "snad"}, {"PageCount", false}}, false, true},
    };
    for (const auto& c : cases) {
        // Called by hand because all cases run in one test, and the values of the previous case
        // must be gone.
        SetUp();
        for (const auto& [name, value] : c.Stored) Store(name, value);
        TVELDReportOptions options;
        options.LoadFromRegistry(ReportOptionsRegistryKey);
        EXPECT_EQ(options.SimplifiedPrint, c.SimplifiedPrint) << c.Name;
        EXPECT_EQ(options.PageCount, c.PageCount) << c.Name;
    }
}

TEST_F(ReportOptionsStore, RunRemembersTheOptionsChosenInTheDialog) {
    auto report = TRecordingReport::Make<TOptionsA>("TUL-000-kos", "Obsah košíku");
    TVELDReportOptions saved;
    // False differs from the default, so the dialog can see it only if the stored options were
    // loaded before it opened.
    saved.PageCount = false;
    saved.SaveToRegistry(ReportOptionsRegistryKey);
    // Starts as true so that the check also fails when the edit hook is never called.
    bool pageCountSeen = true;
    TRecordingDialog::Edit = [&pageCountSeen](TVELDReportOptions& options) {
        pageCountSeen = options.PageCount;
        options.SimplifiedPrint = true;
    };
    // The wait window has to run its real modal loop, as the report is executed from there. The
    // options dialog is simply accepted.
    TScopedRunner runner([](QDialog& dialog) {
        return qobject_cast<TfrmShowReportWait*>(&dialog) != nullptr ? dialog.exec() : int(QDialog::Accepted);
    });
    report->Run();
    // The hook is static and refers to a local variable, so it is removed before the test ends.
    TRecordingDialog::Edit = {};
    EXPECT_FALSE(pageCountSeen);
    ASSERT_EQ(report->Executed.size(), 1u);
    TVELDReportOptions reread;
    reread.LoadFromRegistry(ReportOptionsRegistryKey);
    // Both values matter: the one changed in the dialog is stored, and the one left alone keeps
    // what was loaded.
    EXPECT_TRUE(reread.SimplifiedPrint);
    EXPECT_FALSE(reread.PageCount);
}

// The reports are added in reverse order, yet the rows follow the sorted list: the cart report is
// row 0 and the loans are row 1. A rejected dialog answers -1 even with a row selected.
TEST(ReportChooser, ShowsTitlesWithTheSelectedReportsDetailsAndAnswersTheChoice) {
    auto vyp = TRecordingReport::Make<TOptionsA>("TUL-220-vyp", "Výpůjčky");
    auto kos = TRecordingReport::Make<TOptionsA>("TUL-000-kos", "Obsah košíku");
    TVELDReportManager manager;
    manager.Add(vyp.get());
    manager.Add(kos.get());

    struct TCase {
        int Row;
        int Result;
        int Expected;
    };
    for (const auto& c : std::vector<TCase>{{1, QDialog::Accepted, 1}, {0, QDialog::Accepted, 0}, {1, QDialog::Rejected, -1}}) {
        std::vector<std::string> seen;
        TScopedRunner runner([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbReports"));
            auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("edReportNumber"));
            auto* description = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mmReportDescription"));
            seen.push_back(dialog.windowTitle().toStdString());
            for (int i = 0; i < list->count(); ++i) seen.push_back(list->item(i)->text().toStdString());
            // Read before any row is picked, so it shows that the first report is selected when
            // the chooser opens.
            seen.push_back(number->text().toStdString());
            list->setCurrentRow(c.Row);
            seen.push_back(number->text().toStdString());
            seen.push_back(description->toPlainText().toStdString());
            return c.Result;
        });
        EXPECT_EQ(ChooseReport(manager), c.Expected);
        const std::string id = c.Row == 1 ? "TUL-220-vyp" : "TUL-000-kos";
        const std::string title = c.Row == 1 ? "Výpůjčky" : "Obsah košíku";
        // The window title ends with a space, which is part of the expected text.
        EXPECT_EQ(seen, (std::vector<std::string>{"Sestavy ", "Obsah košíku", "Výpůjčky", "TUL-000-kos", id, title}));
    }
}

TEST(ReportChooser, AnEmptyListChoosesNothing) {
    TVELDReportManager empty;
    // A start value that is not empty proves that the field was really read and found blank.
    std::string number = "?";
    TScopedRunner runner([&](QDialog& dialog) {
        number = dialog.findChild<QLineEdit*>(QStringLiteral("edReportNumber"))->text().toStdString();
        // Accepting is not enough to choose something: with no row to point at, the answer is
        // still -1.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ChooseReport(empty), -1);
    EXPECT_EQ(number, "");
}

// A registry of three reports and a chooser that picks by identifier, recording what it was offered.
class LaunchSequence : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the reports exist. They are
    // added out of order on purpose of the sorting checks, and the static counters are set back to
    // zero.
    LaunchSequence() {
        for (auto* report : {ump.get(), ulm.get(), kos.get()}) registry.Add(report);
        TRecordingDialog::Loaded = TRecordingDialog::Stored = 0;
    }

    // The answer is an index into the list offered, not into the registry: with two reports
    // offered, TUL-310-ump is 1, while in the registry of three it is 2. An empty identifier
    // stands for a cancelled chooser, and one that is not offered answers 0. The chooser writes
    // into the fixture, so it must not outlive it.
    TReportChooser ChooseId(std::string id) {
        return [this, id](const TVELDReportManager& offered) {
            offeredIds = IdsOf(offered);
            for (int i = 0; i < offered.Count(); ++i)
                if (offered.GetReport(i)->ReportId == id) return i;
            return id.empty() ? -1 : 0;
        };
    }

    // Runs the wait window for real so that the report is executed, and gives any other dialog the
    // prepared answer.
    static int RealWaitWindow(QDialog& dialog, int optionsAnswer) {
        return qobject_cast<TfrmShowReportWait*>(&dialog) != nullptr ? dialog.exec() : optionsAnswer;
    }

    std::unique_ptr<TRecordingReport> ump = TRecordingReport::Make<TOptionsA>("TUL-310-ump", "Uložení materiálu dle pozic");
    std::unique_ptr<TRecordingReport> ulm = TRecordingReport::Make<TOptionsB>("TUL-300-ulm", "Úložná místa");
    std::unique_ptr<TRecordingReport> kos = TRecordingReport::Make<TVELDReportOptions>("TUL-000-kos", "Obsah košíku");
    // Declared after the reports, so it is destroyed before them and its plain pointers stay valid
    // throughout.
    TVELDReportManager registry;
    std::vector<std::string> offeredIds;
    // The launch point knows two options classes: the first gets its preset of 7, the second is
    // accepted unchanged. The plain options class of the cart report is left out, which the
    // refusal test relies on.
    TReportLaunchPresets presets = TReportLaunchPresets().On<TOptionsA>([](TOptionsA& o) { o.Preset = 7; }).On<TOptionsB>();
};

TEST_F(LaunchSequence, OffersOnlyRegisteredReportsSortedAndRunsTheChosenOneWithItsPresets) {
    TScopedRunner runner([](QDialog& dialog) { return RealWaitWindow(dialog, QDialog::Accepted); });
    // The middle identifier is not registered and must drop out without an error, while the other
    // two are offered in sorted order.
    LaunchReport({"TUL-310-ump", "TUL-999-neni", "TUL-300-ulm"}, presets, registry, ChooseId("TUL-310-ump"));
    EXPECT_EQ(offeredIds, (std::vector<std::string>{"TUL-300-ulm", "TUL-310-ump"}));
    EXPECT_EQ(ump->Presets, std::vector<int>{7});
    EXPECT_TRUE(ulm->Executed.empty());
    // The order counts: the options are confirmed before the wait window opens and runs the
    // report.
    EXPECT_EQ(runner.Shown, (std::vector<std::string>{kOptionsDialog, kWaitWindow}));
    EXPECT_EQ(TRecordingDialog::Stored, 1);
}

TEST_F(LaunchSequence, NothingRunsWhenTheChooserOrTheOptionsDialogIsCancelled) {
    TScopedRunner runner([](QDialog& dialog) { return RealWaitWindow(dialog, QDialog::Rejected); });
    // The chooser answers -1 here, so not even the options dialog may open.
    LaunchReport({"TUL-310-ump"}, presets, registry, ChooseId(""));
    EXPECT_TRUE(runner.Shown.empty());
    LaunchReport({"TUL-310-ump"}, presets, registry, ChooseId("TUL-310-ump"));
    EXPECT_EQ(runner.Shown, std::vector<std::string>{kOptionsDialog});
    // The counters cover both launches, so 1 shows that only the second reached the dialog. Its
    // rejection leaves nothing stored.
    EXPECT_EQ(TRecordingDialog::Loaded, 1);
    EXPECT_EQ(TRecordingDialog::Stored, 0);
    EXPECT_TRUE(ump->Executed.empty());
}

TEST_F(LaunchSequence, NoRegisteredIdentifierShowsAnEmptyChooserAndRunsNothing) {
    TScopedRunner runner([](QDialog& dialog) { return RealWaitWindow(dialog, QDialog::Accepted); });
    // The chooser finds no match and answers 0, an index outside the empty list. The launch has to
    // treat that as no choice.
    LaunchReport({"TUL-999-neni"}, presets, registry, ChooseId("TUL-999-neni"));
    EXPECT_TRUE(offeredIds.empty());
    EXPECT_TRUE(runner.Shown.empty());
}

// The refusal comes after the choice but before any window, so the user does not fill in options
// for a report that cannot start.
TEST_F(LaunchSequence, AnOptionsClassTheLaunchPointDoesNotKnowIsRefused) {
    TScopedRunner runner([](QDialog& dialog) { return RealWaitWindow(dialog, QDialog::Accepted); });
    try {
        LaunchReport({"TUL-000-kos"}, presets, registry, ChooseId("TUL-000-kos"));
        // Reached only when nothing was thrown. It returns from the test and is not itself caught
        // below.
        FAIL() << "no error";
    } catch (const EVELDException& error) {
        EXPECT_STREQ(error.what(), "Funkce není dosud implementována");
    }
    EXPECT_TRUE(runner.Shown.empty());
    EXPECT_TRUE(kos->Executed.empty());
}

TEST_F(LaunchSequence, AReportErrorReachesTheLaunchPointAfterTheWaitWindowCloses) {
    ump->Fail = true;
    TScopedRunner runner([](QDialog& dialog) { return RealWaitWindow(dialog, QDialog::Accepted); });
    EXPECT_THROW(LaunchReport({"TUL-310-ump"}, presets, registry, ChooseId("TUL-310-ump")), EVELDException);
    // The report notes its run before it fails, so one entry shows that it was started and not
    // tried again.
    EXPECT_EQ(ump->Executed.size(), 1u);
    EXPECT_EQ(runner.Count(kWaitWindow), 1);
}

TEST(WaitWindow, RunsTheReportOnceEvenWhenActivatedAgainAfterANestedModalWindow) {
    auto report = TRecordingReport::Make<TOptionsA>("TUL-220-vyp", "Výpůjčky");
    TfrmShowReportWait* waitWindow = nullptr;
    // This runs inside the execution of the report, while the wait window is still open.
    report->During = [&] {
        // The preview: a nested modal window; closing it activates the wait window again.
        QDialog preview;
        // Set up before exec, which blocks. The timer fires once the nested loop runs and closes
        // the preview from within.
        QTimer::singleShot(0, &preview, &QDialog::accept);
        preview.exec();
        waitWindow = qobject_cast<TfrmShowReportWait*>(QApplication::activeModalWidget());
        if (waitWindow != nullptr) {
            // Sent by hand so that the second activation does not depend on what the window system
            // delivers.
            QEvent activation(QEvent::ActivationChange);
            QApplication::sendEvent(waitWindow, &activation);
        }
    };
    TOptionsA options;
    TfrmShowReportWait wait;
    EXPECT_EQ(wait.windowTitle().toStdString(), "Probíhá příprava tisku");
    wait.SetReport(report.get(), &options);
    wait.ShowAndExecute();
    EXPECT_TRUE(wait.HasRun());
    // A single entry proves one execution, and comparing the pointer shows that the report
    // received the caller's options object, not a copy.
    EXPECT_EQ(report->Executed, std::vector<TVELDReportOptions*>{&options});
    EXPECT_FALSE(wait.isVisible());
}

}  // namespace
}  // namespace tulma
