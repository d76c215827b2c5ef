// The small tool crib the report data and printed report tests work on: one crib with three places, three
// articles (two bulk, one piece-tracked with three pieces), storage rows (two of them dangling), stock cards,
// two workers, a cart, and vouchers of every kind with known amounts, dates and notes; "now" is
// 15.03.2024 10:00:00.
#pragma once

#include <string>
#include <vector>

#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

// Writes a small, fixed set of tables and loads them before the test body runs. The constructor
// writes one table after another and calls ReloadDatabase once at the end, so the rows are read
// together with the rows they refer to. Voucher() supplies the fields the vouchers have in common,
// and the calls state just what differs. Derived tests compare against these exact amounts, dates
// and ids, so changing a row here means checking the expected values in the tests that use it.
class TReportDataFixture : public TTestDatabase {
protected:
    TReportDataFixture() {
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "7"}, {"desc", "Hlavní výdejna"}}});
        WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}},
                                   {{"id", "2"}, {"name", "metr"}, {"abbrev", "m"}, {"pieces", "F"}}});
        WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "DIL"}, {"name", "Dílna"}}});
        // The article numbers 100, 20 and 3 run against the ids 1, 2 and 3. Sorted as numbers they
        // give 3, 20, 100, while sorted as text they would give 100, 20, 3, so a test can tell the
        // two orders apart. Article 3 leaves out manufacturer, model and type.
        WriteTable(TTableId::Article,
                   {{{"id", "1"}, {"number", "100"}, {"name", "Šroub M8"}, {"manufacturer", "Acme"}, {"model", "X"},
                     {"typespec", "pozink"}, {"uom-id", "2"}, {"price", "10"}, {"sort_code", "0"}, {"type-code", "0"},
                     {"note", "Balení po 100"}, {"lifespan", "52"}},
                    {{"id", "2"}, {"number", "20"}, {"name", "Vrtačka"}, {"manufacturer", "Bosch"}, {"uom-id", "1"},
                     {"price", "1500"}, {"sort_code", "1"}, {"type-code", "1"}},
                    {{"id", "3"}, {"number", "3"}, {"name", "Rukavice"}, {"uom-id", "1"}, {"price", "2.5"},
                     {"sort_code", "2"}, {"type-code", "0"}}});
        // The three pieces have three different states. Piece 2, with -99, is the one left out
        // when labels are made for the whole article. The pieces belong to article 2.
        WriteTable(TTableId::Piece,
                   {{{"id", "1"}, {"number", "1"}, {"asset-no", "INV-001"}, {"serial-no", "SN1"}, {"note", "nová"},
                     {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}, {"exp-date", "1.1.2030"}},
                    {{"id", "2"}, {"number", "2"}, {"asset-no", "INV-002"}, {"state-code", "-99"}, {"artc-id", "2"},
                     {"tocr-id", "1"}},
                    {{"id", "3"}, {"number", "3"}, {"asset-no", "INV-003"}, {"state-code", "2"}, {"artc-id", "2"},
                     {"tocr-id", "1"}}});
        // No storage row refers to place 1, so it turns up where places themselves are listed but
        // not in storage by place.
        WriteTable(TTableId::StoragePlace,
                   {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}},
                    {{"id", "2"}, {"name", "Regál A"}, {"desc", "Vlevo u dveří"}, {"tocr-id", "1"}},
                    {{"id", "3"}, {"name", "Regál B"}, {"tocr-id", "1"}}});
        // Article 1 lies in two places, row 3 is the one bound to a piece, and row 4 has a zero
        // amount. Rows 5 and 6 name an article and a place that do not exist, to show that a join
        // drops them.
        WriteTable(TTableId::Storage,
                   {{{"id", "1"}, {"amount", "5"}, {"artc-id", "1"}, {"stpl-id", "3"}},
                    {{"id", "2"}, {"amount", "7.5"}, {"artc-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "3"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "4"}, {"amount", "0"}, {"artc-id", "3"}, {"stpl-id", "2"}},
                    {{"id", "5"}, {"amount", "4"}, {"artc-id", "99"}, {"stpl-id", "2"}},
                    {{"id", "6"}, {"amount", "4"}, {"artc-id", "1"}, {"stpl-id", "99"}}});
        // The available amounts agree with the storage rows that can be joined: 5 + 7.5 = 12.5 for
        // article 1, 1 for article 2 and 0 for article 3.
        WriteTable(TTableId::ArticleRecord,
                   {{{"id", "1"}, {"avail-am", "12.5"}, {"total-am", "16.5"}, {"artc-id", "1"}, {"tocr-id", "1"}},
                    {{"id", "2"}, {"avail-am", "1"}, {"total-am", "2"}, {"artc-id", "2"}, {"tocr-id", "1"}},
                    {{"id", "3"}, {"avail-am", "0"}, {"total-am", "0"}, {"artc-id", "3"}, {"tocr-id", "1"}}});
        // Worker 2 has neither first name nor department, for the cases where these are blank.
        WriteTable(TTableId::Worker,
                   {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"}, {"valid", "T"},
                     {"dept-id", "1"}, {"foreman", "T"}, {"external", "F"}},
                    {{"id", "2"}, {"lastname", "Dvořák"}, {"number", "7"}, {"valid", "T"}}});
        // The prefix is the third digit of the voucher numbers below: 24600000 is year 24, prefix
        // 6 of subtype 5, then the serial 00000. Keep the two in step when adding a voucher.
        WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Nákup"}, {"prefix", "1"}},
                                              {{"id", "2"}, {"type", "K"}, {"name", "Krátkodobá"}, {"prefix", "2"}},
                                              {{"id", "3"}, {"type", "D"}, {"name", "Dlouhodobá"}, {"prefix", "3"}},
                                              {{"id", "4"}, {"type", "S"}, {"name", "Výdej"}, {"prefix", "4"}},
                                              {{"id", "5"}, {"type", "L"}, {"name", "Likvidace"}, {"prefix", "6"}}});
        // The dates are chosen around 15.3.2024: voucher 3 was due five days before and is still
        // out, voucher 8 is due on the day itself, voucher 5 came back three days before, and
        // voucher 7 came back in 2022, more than a year earlier. Voucher 1 has a note of blanks
        // only, which is not the same as having no note.
        WriteTable(TTableId::Voucher,
                   {Voucher(1, "P", 1, 24100000, "1.3.2024", {{"in-am", "2.5"}, {"note", "   "}}),
                    Voucher(2, "L", 5, 24600000, "2.3.2024", {{"disc-am", "1"}}),
                    Voucher(3, "K", 2, 24200000, "3.3.2024", {{"artc-id", "2"}, {"pice-id", "3"}, {"out-am", "1"},
                                                             {"ret-am", "0"}, {"wrkr-id", "1"}, {"exp-date", "10.3.2024"},
                                                             {"note", "vrátit do pátku"}}),
                    Voucher(4, "D", 3, 24300000, "4.3.2024", {{"out-am", "4"}, {"ret-am", "1.5"}, {"wrkr-id", "1"}}),
                    Voucher(5, "K", 2, 24200001, "5.3.2024", {{"out-am", "2"}, {"ret-am", "2"}, {"wrkr-id", "1"},
                                                             {"exp-date", "14.3.2024"}, {"end-date", "12.3.2024"}}),
                    Voucher(6, "S", 4, 24400000, "6.3.2024", {{"artc-id", "3"}, {"out-am", "3"}, {"ret-am", "0"},
                                                             {"wrkr-id", "2"}}),
                    Voucher(7, "K", 2, 22200000, "1.1.2022", {{"out-am", "1"}, {"ret-am", "1"}, {"wrkr-id", "1"},
                                                             {"exp-date", "3.1.2022"}, {"end-date", "5.1.2022"}}),
                    Voucher(8, "K", 2, 24200002, "7.3.2024", {{"out-am", "1"}, {"ret-am", "0"}, {"wrkr-id", "1"},
                                                             {"exp-date", "15.3.2024"}})});
        WriteTable(TTableId::VoucherNote, {{{"vouc-id", "2"}, {"type", "L"}, {"text", "Poškozeno"}}});
        WriteTable(TTableId::Cart, {{{"id", "1"}, {"user-id", "5"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::CartItem,
                   {{{"id", "1"}, {"amount", "2"}, {"artc-id", "1"}, {"stpl-id", "2"}, {"cart-id", "1"}},
                    {{"id", "2"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "1"}, {"stpl-id", "2"}, {"cart-id", "1"}}});
        // Must stay last: a table written after this call would not be part of what has just been
        // loaded.
        ReloadDatabase();
    }

    // A voucher row of article 1 in crib 1 by user 1; fields adds or replaces elements.
    static TRecordXml Voucher(int id, const std::string& type, int subtype, int number, const std::string& date,
                              const TRecordXml& fields) {
        // The year is cut from the end of the date: "1.3.2024" has eight characters, so the text
        // from position 4 is "2024". The date must therefore end in a four-digit year; a text
        // shorter than four characters makes substr throw.
        TRecordXml record = {{"id", std::to_string(id)}, {"type", type}, {"number", std::to_string(number)},
                             {"date", date}, {"year", date.substr(date.size() - 4)}, {"user-id", "1"},
                             {"artc-id", "1"}, {"tocr-id", "1"}, {"vcst-id", std::to_string(subtype)}};
        // A tag already present gets its new value in place, so no record ends up with the same
        // tag twice. For voucher 3, artc-id changes from 1 to 2, while pice-id is new and goes to
        // the end.
        for (const auto& [tag, value] : fields) {
            bool replaced = false;
            for (auto& element : record)
                if (element.first == tag) element.second = value, replaced = true;
            if (!replaced) record.emplace_back(tag, value);
        }
        return record;
    }
};

}  // namespace tulma::testsupport
