// The alert query: overdue short-term loans and pieces due for revision or past expiry, at a fixed now
// (15.03.2024 10:00).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_mgr_Alerts.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {
namespace {

// Fills the tables with rows on both sides of each condition of the queries, so that a condition
// lost or shifted by a day changes an expected list. Tests that need another day only move the
// clock; the rows stay the same.
class AlertsTest : public TTestDatabase {
protected:
    AlertsTest() {
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní"}},
                                        {{"id", "2"}, {"number", "2"}, {"desc", "Dílna"}}});
        // Articles 10 and 11 have sorts whose expiry is watched, article 12 has one that is not.
        // Article 1 is the one all loans are for.
        WriteTable(TTableId::Article,
                   {{{"id", "1"}, {"number", "100"}, {"name", "Šroub"}, {"type-code", "0"}, {"sort_code", "0"}},
                    {{"id", "10"}, {"number", "210"}, {"name", "Momentový klíč"}, {"type-code", "1"}, {"sort_code", "1"}},
                    {{"id", "11"}, {"number", "211"}, {"name", "Respirátor"}, {"type-code", "1"}, {"sort_code", "3"}},
                    {{"id", "12"}, {"number", "212"}, {"name", "Vrtačka"}, {"type-code", "1"}, {"sort_code", "0"}}});
        WriteTable(TTableId::Worker,
                   {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"}, {"valid", "T"}},
                    {{"id", "2"}, {"firstname", "Petr"}, {"lastname", "Dvořák"}, {"number", "7"}, {"valid", "T"}},
                    {{"id", "3"}, {"firstname", "Eva"}, {"lastname", "Malá"}, {"number", "8"}, {"valid", "T"}}});
        // All pieces lie in crib 1 and use their id as number, so a query for crib 2 must find
        // none.
        auto piece = [](const char* id, const char* article, const char* state, const char* expiry, const char* warning) {
            return TRecordXml{{"id", id}, {"number", id}, {"state-code", state}, {"artc-id", article},
                              {"tocr-id", "1"}, {"exp-date", expiry}, {"exp-no", warning}};
        };
        // On 15.3. both first pieces have 10 days left: 10 is within a warning of 14 days but not
        // within one of 7, so only piece 1 is listed.
        WriteTable(TTableId::Piece, {piece("1", "10", "1", "25.3.2024", "14"),     // 10 days, warned 14 before
                                     piece("2", "10", "1", "25.3.2024", "7"),      // 10 days, warned 7 before
                                     piece("3", "11", "1", "1.3.2024", "0"),       // past
                                     piece("4", "11", "-99", "1.3.2024", "0"),     // past, discarded
                                     piece("5", "11", "2", "1.3.2024", "0"),       // past, lent out
                                     piece("6", "12", "1", "1.3.2024", "0"),       // a sort without expiry
                                     piece("7", "10", "1", "15.3.2024", "0")});    // expired this midnight
        auto loan = [](const char* id, const char* type, const char* crib, const char* worker, const char* due,
                       const char* end) {
            TRecordXml row{{"id", id},          {"type", type},       {"number", std::string("24120000") + id},
                           {"date", "1.3.2024"}, {"year", "2024"},    {"month", "3"},
                           {"out-am", "1"},     {"ret-am", "0"},      {"artc-id", "1"},
                           {"tocr-id", crib},   {"vcst-id", "1"},     {"wrkr-id", worker}};
            // An empty argument leaves the element out of the record altogether, so the date is
            // missing rather than present and empty.
            if (*due) row.push_back({"exp-date", due});
            if (*end) row.push_back({"end-date", end});
            return row;
        };
        // Only loans 1 and 4 are overdue at the fixed time; each other row fails one condition.
        WriteTable(TTableId::Voucher, {loan("1", "K", "1", "1", "14.3.2024", ""),          // due yesterday
                                       loan("2", "K", "1", "1", "15.3.2024", ""),          // due today
                                       loan("3", "K", "1", "1", "10.3.2024", "12.3.2024"),  // returned late
                                       loan("4", "K", "2", "2", "1.3.2024", ""),           // two weeks over
                                       loan("5", "D", "1", "3", "1.1.2024", ""),           // long-term loan
                                       loan("6", "K", "1", "3", "", "")});                 // no due date
        // The reload comes after the last table is written, so that the database holds all the
        // rows above.
        ReloadDatabase();
        SetNow(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0));
    }

    // Gives one field of every row as text, in row order, so comparing the result checks the
    // sorting too. It starts from the first row each time, so several columns can be read from one
    // table.
    static std::vector<std::string> Column(TMemTable& table, const char* field) {
        std::vector<std::string> values;
        for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
        return values;
    }
};

TEST(DaysOverdue, CountsWholeDaysIgnoringTheTimeOfDay) {
    const TDateTime now = TDateTime::EncodeDateTime(2024, 3, 15, 0, 5, 0);
    // Only six minutes lie between the two times, but midnight is between them, so the count is 1.
    EXPECT_EQ(DaysOverdue(TDateTime::EncodeDateTime(2024, 3, 14, 23, 59, 0), now), 1);
    EXPECT_EQ(DaysOverdue(TDateTime::EncodeDate(2024, 3, 15), now), 0);
    // A due day still ahead gives a negative count.
    EXPECT_EQ(DaysOverdue(TDateTime::EncodeDate(2024, 3, 20), now), -5);
}

TEST_F(AlertsTest, OverdueLoansAreThoseStillOutAfterTheirDueDayMostOverdueFirst) {
    auto loans = TmgrAlerts::Instance().OverdueLoans();
    EXPECT_EQ(Column(*loans, "vouc_id"), (std::vector<std::string>{"4", "1"}));
    // From 1.3. to 15.3. is 14 days and from 14.3. is 1, which puts loan 4 before loan 1.
    EXPECT_EQ(Column(*loans, "_days_overdue"), (std::vector<std::string>{"14", "1"}));
    EXPECT_EQ(Column(*loans, "_worker_nm"), (std::vector<std::string>{"Dvořák Petr", "Novák Jan"}));
    // Worker numbers 7 and 12 are shown padded with zeros to four digits.
    EXPECT_EQ(Column(*loans, "_workerno"), (std::vector<std::string>{"0007", "0012"}));
    EXPECT_EQ(Column(*loans, "artc_nm"), (std::vector<std::string>{"Šroub", "Šroub"}));
    EXPECT_EQ(TmgrAlerts::Instance().CountOverdueLoans(), 2);
}

TEST_F(AlertsTest, OverdueLoansOfOneWorkerOrOneCrib) {
    struct TCase {
        int32_t Crib, Worker;
        std::vector<std::string> Ids;
    };
    // The value -1 leaves that side unrestricted. Worker 3 has only a long-term loan and one
    // without a due date, hence no rows. Crib 2 with worker 1 is empty because both conditions
    // must hold for the same loan.
    const TCase cases[] = {{-1, 1, {"1"}}, {-1, 2, {"4"}}, {-1, 3, {}}, {1, -1, {"1"}}, {2, -1, {"4"}}, {2, 1, {}}};
    for (const TCase& c : cases) {
        auto loans = TmgrAlerts::Instance().OverdueLoans(c.Crib, c.Worker);
        EXPECT_EQ(Column(*loans, "vouc_id"), c.Ids) << "crib " << c.Crib << ", worker " << c.Worker;
        // The count must agree with the list under the same restrictions.
        EXPECT_EQ(TmgrAlerts::Instance().CountOverdueLoans(c.Crib, c.Worker), static_cast<int>(c.Ids.size()));
    }
}

TEST_F(AlertsTest, ALoanDueTodayBecomesOverdueTomorrow) {
    SetNow(TDateTime::EncodeDateTime(2024, 3, 16, 0, 1, 0));
    // Asking for crib 1 leaves out loan 4, which is from crib 2 and would otherwise come first.
    auto loans = TmgrAlerts::Instance().OverdueLoans(1);
    EXPECT_EQ(Column(*loans, "vouc_id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(*loans, "_days_overdue"), (std::vector<std::string>{"2", "1"}));
}

TEST_F(AlertsTest, PiecesInTheCribPastOrWithinTheirWarningDaysNearestFirst) {
    auto pieces = TmgrAlerts::Instance().ExpiringPieces();
    EXPECT_EQ(Column(*pieces, "pice_id"), (std::vector<std::string>{"3", "7", "1"}));
    EXPECT_EQ(Column(*pieces, "_days_to_exp"), (std::vector<std::string>{"-14", "0", "10"}));
    // Piece 7 has 0 days left yet counts as expired, because its date means midnight and the clock
    // stands at 10:00.
    EXPECT_EQ(Column(*pieces, "_exp_state"), (std::vector<std::string>{"Prošlá", "Prošlá", "Blíží se"}));
    EXPECT_EQ(Column(*pieces, "_pieceno"), (std::vector<std::string>{"003", "007", "001"}));
    EXPECT_EQ(TmgrAlerts::Instance().CountExpiringPieces(), 3);
    EXPECT_EQ(TmgrAlerts::Instance().CountExpiringPieces(2), 0);
}

TEST_F(AlertsTest, APieceEntersTheListOnTheFirstDayOfItsWarning) {
    // At 23:00 the whole-day distance to 25.3. is still 8, one more than piece 2 allows; an hour
    // later it is 7 and the piece is listed.
    SetNow(TDateTime::EncodeDateTime(2024, 3, 17, 23, 0, 0));  // piece 2: 25.3. less 7 days is 18.3.
    EXPECT_EQ(Column(*TmgrAlerts::Instance().ExpiringPieces(), "pice_id"), (std::vector<std::string>{"3", "7", "1"}));
    SetNow(TDateTime::EncodeDateTime(2024, 3, 18, 0, 0, 0));
    EXPECT_EQ(Column(*TmgrAlerts::Instance().ExpiringPieces(), "pice_id"),
              (std::vector<std::string>{"3", "7", "1", "2"}));
}

TEST_F(AlertsTest, HasAlertsWhileEitherListHasARow) {
    EXPECT_TRUE(TmgrAlerts::Instance().HasAlerts());
    // Loan 5 was due the day before, but as a long-term loan it raises no alert; the other due
    // dates and warning periods are still ahead.
    SetNow(TDateTime::EncodeDate(2024, 1, 2));
    EXPECT_FALSE(TmgrAlerts::Instance().HasAlerts());
    SetNow(TDateTime::EncodeDate(2024, 3, 2));  // loan 4 one day over, no piece yet
    EXPECT_EQ(TmgrAlerts::Instance().CountExpiringPieces(), 1);  // piece 3 expired on 1.3.
    EXPECT_TRUE(TmgrAlerts::Instance().HasAlerts());
}

}  // namespace
}  // namespace tulma::testsupport
