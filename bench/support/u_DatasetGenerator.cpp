/*
 * Builds a synthetic tool-crib database in memory from record counts and a seed, then can write it
 * to a directory. The builder first fills the fixed catalogs, users, places and workers, next
 * plans articles, pieces and vouchers in vectors that refer to each other by index, and last turns
 * those plans into table rows. Stock cards, storage rows and the voucher history are derived from
 * the same plans, so their amounts agree. The random choices come from one seeded generator, so
 * adding, dropping or reordering a draw changes the data drawn after it. The stages share state
 * and must run in the order Build gives.
 */
#include "u_DatasetGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Login.h"
#include "model/u_model_Piece.h"
#include "model/u_model_StoragePlace.h"
#include "store/u_MemTable.h"
#include "u_CzechVocabulary.h"
#include "u_DatasetRandom.h"
#include "u_DatasetTables.h"

namespace tulma::bench {
namespace {

constexpr int kMainCrib = 1;    // every stock card, storage row and voucher lies in tool crib 1
constexpr int kOtherCrib = 2;   // a second crib with its places only
// Storage places take their id from the record count, so this holds while the unplaced entry of
// crib 1 is the first row added to an empty table.
constexpr int kUnplacedId = 1;  // "Neumístěno" of tool crib 1
constexpr int kReturnRelation = 1;

// Voucher subtypes: id, type letter, name, number prefix (one digit each, so a year holds 100 000
// vouchers of every subtype).
struct TSubtype {
    int Id;
    char Type;
    const char* Name;
    const char* Prefix;
};
// Numbering starts at 1 because the values are written as vcst_id and, less one, index kSubtypes.
enum TSubtypeId { stPurchase = 1, stTransfer, stShortLoan, stLongLoan, stUsage, stReturn, stDiscard, stLoss };
// Rows must stay in the order of TSubtypeId, since SubtypeOf finds a row by position and not by
// searching.
const TSubtype kSubtypes[] = {
    {stPurchase, 'P', "Nákup", "1"},          {stTransfer, 'P', "Převod z jiné výdejny", "2"},
    {stShortLoan, 'K', "Krátkodobá výpůjčka", "3"}, {stLongLoan, 'D', "Dlouhodobá výpůjčka", "4"},
    {stUsage, 'S', "Výdej do spotřeby", "5"}, {stReturn, 'N', "Vrácení", "6"},
    {stDiscard, 'L', "Likvidace", "7"},       {stLoss, 'L', "Ztráta", "8"},
};

// Expects an id from 1 to 8; there is no range check, so a plan whose subtype is still 0 would
// read before the table.
const TSubtype& SubtypeOf(int id) { return kSubtypes[id - 1]; }

// Rounds to the nearest multiple of unit: Round(412.37, 0.1) gives 412.4.
double Round(double value, double unit) { return std::round(value / unit) * unit; }
// Amounts are kept to three decimals; rounding after sums and differences stops binary fractions
// from piling up.
double Round3(double value) { return Round(value, 0.001); }

// Whole day numbers let the planner add and compare dates as plain ints; they become TDateTime
// again when rows are written.
int DayOf(int year, int month, int day) { return static_cast<int>(TDateTime::EncodeDate(year, month, day).Value()); }

// What is decided about one article before any of its rows exist. The counters are filled by
// PlanVoucherBudget and used up by PlanBulkHistory; the stock figures are results of the history,
// not input to it.
struct TArticlePlan {
    int Id = 0;
    // Points into the list MaterialKinds() returns, so that list has to outlive the plan.
    const TMaterialKind* Kind = nullptr;
    int UomId = 0;
    bool WholeUnits = true;  // the unit counts pieces (ks, pár, bal, sada), so amounts are whole
    // Bulk articles: how many history vouchers of each kind they get.
    int Usages = 0, UsageReturns = 0, Receipts = 0, LoanCycles = 0, Discards = 0;
    // One loan stays unreturned at the end of the history and shows up as the lent amount of the
    // card.
    bool OpenLoan = false;
    // The stock card.
    double Available = 0, Lent = 0;
    std::vector<int> Pieces;  // indexes into the piece plans
};

// One tracked piece. Its state is fixed first by PlanPieces, and the history is then made to end
// in that state.
struct TPiecePlan {
    int Id = 0;
    int Article = 0;  // index into the article plans
    // Counts from 1 within the article, unlike Id, which runs over all pieces.
    int Number = 0;
    TPieceState State = TPieceState::Available;
    int Cycles = 0;   // closed loans in its history
    // Day of the receipt voucher, set in PlanPieceHistory; AddPieces derives the expiry date from
    // it.
    int Received = 0;
};

// A voucher before it has an id or number. Bulk history fills it by position in braces, so the
// order of the fields matters there: a new field in the middle would shift those values.
struct TVoucherPlan {
    int Subtype = 0;
    int Article = 0;  // index into the article plans
    int Piece = -1;   // index into the piece plans, -1 for none
    int Worker = 0;   // 0 for none
    // Overwritten by AddVoucher, so callers may leave it 0.
    int User = 0;
    double In = 0, Out = 0, Returned = 0, Discarded = 0;
    // End is set when an issue or loan has been returned in full; Expiry is the due day of a short
    // loan.
    int Date = 0, End = 0, Expiry = 0;  // 0 = none
    std::string Note;
    std::string DiscardReason;
    // An index into the voucher plans, not an id; AddVouchers translates it once the ids are
    // known.
    int ReturnsTo = -1;  // the usage or loan voucher a return gives material back to
};

struct TStoragePlan {
    int Article;
    int Piece;  // -1 for bulk
    int Place;
    double Amount;
};

class TDatasetBuilder {
public:
    // Keeps a reference to the tables, which must outlive the builder, but its own copy of the
    // counts.
    TDatasetBuilder(TDatasetTables& tables, const TDatasetCounts& counts, uint64_t seed)
        : tables_(tables), counts_(counts), random_(seed), start_(DayOf(2019, 1, 2)),
          end_(static_cast<int>(DatasetHistoryEnd().Value())) {}

    // The order is binding. Articles need the unit ids from the catalogs, the voucher budget needs
    // the piece states, and the histories need the budget. Rows come after the histories, because
    // pieces need their receipt day and cards and storage need the final stock. Moves come last,
    // as they pick from the storage rows.
    void Build() {
        Validate();
        AddCatalogs();
        AddUsers();
        AddStoragePlaces();
        AddWorkers();
        PlanArticles();
        PlanPieces();
        PlanVoucherBudget();
        for (size_t i = 0; i < pieces_.size(); ++i) PlanPieceHistory(static_cast<int>(i));
        for (size_t i = 0; i < articles_.size(); ++i)
            if (!articles_[i].Kind->Pieces) PlanBulkHistory(static_cast<int>(i));
        AddArticles();
        AddPieces();
        AddStockCards();
        AddStorageRows();
        AddVouchers();
        AddStorageMoves();
    }

private:
    TMemTable& Table(TTableId id) { return tables_.Table(id); }

    void Validate() const {
        // Four articles leave at least three bulk ones after a quarter is tracked, so later picks
        // from the bulk list have something to draw. Two places let a move have a source other
        // than its destination. The check runs before the first row is written, so a refusal
        // leaves the tables as they were.
        if (counts_.Articles < 4 || counts_.Workers < 1 || counts_.StoragePlaces < 2 || counts_.Pieces < 0 ||
            counts_.StorageRows < 0 || counts_.Vouchers < 0 || counts_.StorageMoves < 0)
            throw Exception("Počty záznamů datové sady jsou příliš malé.");
    }

    // Units, tool cribs, departments and the small catalogs no size changes.
    void AddCatalogs() {
        int id = 0;
        for (const auto& unit : UnitsOfMeasure()) {
            // Remembered by abbreviation, because material kinds name their unit that way and
            // PlanArticles looks the id up here.
            uomIds_[unit.Abbreviation] = ++id;
            TRecordWriter(Table(TTableId::Uom)).Int("uom_id", id).Text("uom_nm", unit.Name)
                .Text("uom_abbr", unit.Abbreviation).Flag("uom_pieces", unit.CountedInPieces)
                .Flag("uom_default", unit.IsDefault).Post();
        }
        TRecordWriter(Table(TTableId::Toolcrib)).Int("tocr_id", kMainCrib).Int("tocr_no", 1)
            .Text("tocr_desc", "Hlavní výdejna nářadí, hala A").Post();
        TRecordWriter(Table(TTableId::Toolcrib)).Int("tocr_id", kOtherCrib).Int("tocr_no", 2)
            .Text("tocr_desc", "Výdejna OOP, hala B").Post();
        id = 0;
        // Ids follow the list from 1 without gaps; AddWorkers relies on that when it draws a
        // department number.
        for (const auto& department : DepartmentNames())
            TRecordWriter(Table(TTableId::Department)).Int("dept_id", ++id).Text("dept_abbr", department.Abbreviation)
                .Text("dept_nm", department.Name).Post();
        const std::pair<const char*, const char*> categories[] = {
            {"Nářadí", "Ruční a elektrické nářadí"},
            {"OOP", "Osobní ochranné pracovní prostředky"},
            {"Spotřební materiál", "Vrtáky, kotouče, spojovací a elektroinstalační materiál"},
            {"Měřidla", "Měřicí přístroje podléhající kalibraci"},
            {"Chemie", "Oleje, maziva a čisticí prostředky"},
        };
        id = 0;
        for (const auto& [name, description] : categories)
            TRecordWriter(Table(TTableId::Category)).Int("catg_id", ++id).Text("catg_nm", name)
                .Text("catg_desc", description).Post();
        TRecordWriter(Table(TTableId::Model)).Int("modl_id", kReturnRelation).Text("modl_nm", "Vrácení k výdeji").Post();
        for (const auto& subtype : kSubtypes)
            TRecordWriter(Table(TTableId::VoucherSubtype)).Int("vcst_id", subtype.Id)
                .Text("vcst_type", std::string(1, subtype.Type)).Text("vcst_nm", subtype.Name)
                .Text("vcst_prefix", subtype.Prefix).Post();
    }

    // The password digest of the login, under the settings in force.
    static std::string PasswordDigest(const std::string& password) {
        return std::to_string(TmgrLogin::Instance().PasswordDigestOf(password, true));
    }

    // Users (every password is "tulma"), permission definitions and grants.
    void AddUsers() {
        struct TUser {
            const char* Login;
            const char* Name;
            const char* Description;
            bool Valid;
        };
        // The position gives the user id, and both the grants below and UserAt use those ids as
        // literals. Reordering the users would hand vouchers and permissions to the wrong
        // accounts.
        const TUser users[] = {
            {"admin", "Správce systému", "Správa uživatelů a číselníků", true},
            {"novakovaj", "Jana Nováková", "Výdejna, ranní směna", true},
            {"dvorakp", "Petr Dvořák", "Výdejna, odpolední směna", true},
            {"kralm", "Milan Král", "Bývalý skladník (do 06/2021)", false},
        };
        int id = 0;
        for (const auto& user : users)
            TRecordWriter(Table(TTableId::UserHist)).Int("user_id", ++id).Text("user_uid", user.Login)
                .Text("user_pwd", PasswordDigest("tulma")).Text("user_nm", user.Name)
                .Text("user_desc", user.Description).Flag("user_valid", user.Valid).Post();
        // Here too the position is the id: the grants below name permissions 1 and 5 by number.
        const std::pair<const char*, const char*> permissions[] = {
            {"VYDEJNA", "Práce ve výdejně: příjem, výdej, výpůjčky a vrácení materiálu"},
            {"KATALOG", "Správa katalogu materiálu a cen"},
            {"PRACOVNICI", "Správa pracovníků a středisek"},
            {"SPRAVA", "Správa uživatelů a oprávnění"},
            {"SESTAVY", "Tisk sestav a exporty do tabulek"},
        };
        id = 0;
        for (const auto& [code, description] : permissions)
            TRecordWriter(Table(TTableId::Permdef)).Int("perm_id", ++id).Text("perm_cd", code)
                .Text("perm_desc", description).Post();
        int grant = 0;
        auto allow = [&](int user, int permission, int crib) {
            TRecordWriter(Table(TTableId::UserPerm)).Int("uprm_id", ++grant).Int("perm_id", permission)
                .Int("tocr_id", crib).Int("user_id", user).Post();
        };
        // User 1 gets the five permissions in both cribs, ten grants in all; the rows after this
        // loop add six more for the other users.
        for (int crib : {kMainCrib, kOtherCrib})
            for (int permission = 1; permission <= 5; ++permission) allow(1, permission, crib);
        for (int user : {2, 3}) {
            allow(user, 1, kMainCrib);
            allow(user, 5, kMainCrib);
        }
        allow(2, 1, kOtherCrib);
        // The account is no longer valid but keeps its grant, so the data holds a user whose
        // rights outlast the login.
        allow(4, 1, kMainCrib);
    }

    // Tool crib 1: "Neumístěno" and rack positions "A-01-1" (rack, bay, shelf); tool crib 2: "Neumístěno"
    // and five shelves.
    void AddStoragePlaces() {
        TMemTable& places = Table(TTableId::StoragePlace);
        auto add = [&](int crib, const std::string& name, const std::string& description, double maxLoad, double volume) {
            TRecordWriter row(places);
            row.Int("stpl_id", places.RecordCount() + 1).Text("stpl_nm", name).Text("stpl_desc", description)
                .Int("tocr_id", crib);
            // Without a load limit both columns stay unset, as for the two unplaced entries.
            if (maxLoad > 0) row.Float("stpl_maxload", maxLoad).Float("stpl_volume", volume);
            row.Post();
        };
        // Must be the first place added, so that it gets the id kUnplacedId.
        add(kMainCrib, TModel_StoragePlace::UnplacedName, "Materiál bez určeného místa", 0, 0);
        // One place fewer than the count, since the unplaced entry is part of it. Crib 1 therefore
        // owns ids 1 to StoragePlaces, the range SomePlace draws from, and the six places of crib
        // 2 follow beyond it.
        for (int i = 0; i + 1 < counts_.StoragePlaces; ++i) {
            // A rack has 20 bays of 4 shelves, 80 places. For i = 85 the rack is B (85 / 80 = 1),
            // the bay is 21 % 20 + 1 = 2 and the shelf 85 % 4 + 1 = 2, giving B-02-2.
            char rack = static_cast<char>('A' + i / 80 % 26);
            int bay = i / 4 % 20 + 1, shelf = i % 4 + 1;
            char name[24], description[64];
            // After 26 racks, from i = 2080, the letters start over; the trailing X tells A-01-1X
            // from A-01-1.
            std::snprintf(name, sizeof name, "%c-%02d-%d%s", rack, bay, shelf, i >= 26 * 80 ? "X" : "");
            std::snprintf(description, sizeof description, "Regál %c, pole %d, police %d", rack, bay, shelf);
            // The bottom shelf takes the heavier load and the larger volume.
            add(kMainCrib, name, description, shelf == 1 ? 200.0 : 80.0, shelf == 1 ? 1.2 : 0.6);
        }
        add(kOtherCrib, TModel_StoragePlace::UnplacedName, "Materiál bez určeného místa", 0, 0);
        for (int shelf = 1; shelf <= 5; ++shelf)
            add(kOtherCrib, "OOP-" + std::to_string(shelf), "Police s OOP č. " + std::to_string(shelf), 60.0, 0.8);
    }

    void AddWorkers() {
        int departments = static_cast<int>(DepartmentNames().size());
        for (int id = 1; id <= counts_.Workers; ++id) {
            bool male = random_.Chance(0.6);
            const TSurname& surname = random_.Pick(Surnames());
            // Worker 1 is valid without a draw, so validWorkers_ has at least one entry and
            // Worker() can pick from it.
            bool valid = id == 1 || random_.Chance(0.95);
            // Issues and loans go to workers on this list only, so an invalid worker appears in
            // the table but on no voucher.
            if (valid) validWorkers_.push_back(id);
            TRecordWriter(Table(TTableId::Worker)).Int("wrkr_id", id)
                .Text("wrkr_first_nm", male ? random_.Pick(MaleFirstNames()) : random_.Pick(FemaleFirstNames()))
                .Text("wrkr_last_nm", male ? surname.Male : surname.Female).Int("wrkr_no", 1000 + id)
                .Flag("wrkr_external_ind", random_.Chance(0.04)).Flag("wrkr_foreman_ind", random_.Chance(0.06))
                .Int("dept_id", random_.Between(1, departments)).Flag("wrkr_valid", valid).Post();
        }
    }

    // A quarter of the articles (at least one, at most one per piece) is piece-tracked.
    void PlanArticles() {
        // With 40 articles and 6 pieces the quarter is 10 and gets cut to 6, since each tracked
        // article must own a piece. Zero pieces are handled apart because the clamp needs an upper
        // bound of at least 1.
        int pieceArticles = counts_.Pieces == 0 ? 0
                            : std::clamp(static_cast<int>(std::lround(counts_.Articles * 0.25)), 1, counts_.Pieces);
        std::vector<const TMaterialKind*> bulkKinds, pieceKinds;
        for (const auto& kind : MaterialKinds()) (kind.Pieces ? pieceKinds : bulkKinds).push_back(&kind);
        std::vector<char> tracked(static_cast<size_t>(counts_.Articles), 0);
        // Sets the exact number of marks and then shuffles them, so the share is exact and only
        // the positions are random.
        std::fill(tracked.begin(), tracked.begin() + pieceArticles, 1);
        random_.Shuffle(tracked);
        articles_.resize(static_cast<size_t>(counts_.Articles));
        for (size_t i = 0; i < articles_.size(); ++i) {
            TArticlePlan& article = articles_[i];
            article.Id = static_cast<int>(i) + 1;
            article.Kind = tracked[i] ? random_.Pick(pieceKinds) : random_.Pick(bulkKinds);
            // Throws if a material kind names a unit that AddCatalogs did not register.
            article.UomId = uomIds_.at(article.Kind->Uom);
            for (const auto& unit : UnitsOfMeasure())
                if (unit.Abbreviation == article.Kind->Uom) article.WholeUnits = unit.CountedInPieces;
            (tracked[i] ? pieceArticles_ : bulkArticles_).push_back(static_cast<int>(i));
        }
    }

    // Every piece article gets one piece, the rest are spread at random; 15 % of the pieces are lent out,
    // 5 % discarded, the others lie in the crib.
    void PlanPieces() {
        if (pieceArticles_.empty()) return;
        // Starting from one entry per tracked article guarantees each a piece; the random extras
        // are appended after them.
        std::vector<int> owners = pieceArticles_;
        for (int i = static_cast<int>(owners.size()); i < counts_.Pieces; ++i) owners.push_back(random_.Pick(pieceArticles_));
        // Sorting puts the pieces of one article next to each other, so their ids are consecutive
        // and their numbers rise with the ids.
        std::sort(owners.begin(), owners.end());
        std::vector<TPieceState> states(owners.size(), TPieceState::Available);
        // Integer division rounds down: 20 pieces give 3 borrowed and 1 discarded, while 6 pieces
        // give none of either.
        size_t borrowed = owners.size() * 15 / 100, discarded = owners.size() * 5 / 100;
        std::fill(states.begin(), states.begin() + static_cast<long>(borrowed), TPieceState::Borrowed);
        std::fill(states.begin() + static_cast<long>(borrowed), states.begin() + static_cast<long>(borrowed + discarded),
                  TPieceState::Discarded);
        // The states were laid out in blocks over sorted owners; without the shuffle the borrowed
        // pieces would all belong to the first articles.
        random_.Shuffle(states);
        pieces_.resize(owners.size());
        for (size_t i = 0; i < owners.size(); ++i) {
            TPiecePlan& piece = pieces_[i];
            piece.Id = static_cast<int>(i) + 1;
            piece.Article = owners[i];
            TArticlePlan& article = articles_[static_cast<size_t>(owners[i])];
            article.Pieces.push_back(static_cast<int>(i));
            // Read after the push, so the first piece of an article gets number 1.
            piece.Number = static_cast<int>(article.Pieces.size());
            piece.State = states[i];
        }
    }

    // The vouchers every record needs come first; the rest of the count is history: closed loans of
    // pieces, issues (some partly returned), further receipts, closed loans and discards of bulk material.
    void PlanVoucherBudget() {
        // Shuffling a copy and keeping its front gives a random 3 % without repeats; fewer than 34
        // bulk articles give no open loan.
        std::vector<int> openLoans = bulkArticles_;
        random_.Shuffle(openLoans);
        openLoans.resize(bulkArticles_.size() * 3 / 100);
        for (int article : openLoans) articles_[static_cast<size_t>(article)].OpenLoan = true;
        // One receipt per piece and per bulk article, plus one voucher per open bulk loan. The
        // loop below adds one for each piece that is lent or discarded, the voucher that explains
        // its state.
        long needed = static_cast<long>(pieces_.size() + bulkArticles_.size() + openLoans.size());
        for (const auto& piece : pieces_)
            if (piece.State != TPieceState::Available) ++needed;
        // When fewer vouchers are asked for than are needed, nothing is left for history and the
        // set exceeds the requested count instead of being inconsistent.
        long remaining = std::max(0L, counts_.Vouchers - needed);
        while (remaining > 0) {
            // Rolls 0-29 add a closed piece loan, 30-32 an issue with a return, 33-40 a closed
            // bulk loan, 41-52 a receipt, 53-54 a discard and 55-99 a plain issue.
            int roll = static_cast<int>(random_.Below(100));
            // Loans and returned issues cost two vouchers. With a single one left, a low roll
            // falls through to a receipt, so the budget is met exactly. Without pieces, rolls
            // below 30 become issues with a return while a pair fits.
            bool pairFits = remaining >= 2;
            if (roll < 30 && pairFits && !pieces_.empty()) {
                pieces_[static_cast<size_t>(random_.Below(pieces_.size()))].Cycles++;
                remaining -= 2;
                continue;
            }
            TArticlePlan& article = articles_[static_cast<size_t>(random_.Pick(bulkArticles_))];
            if (roll < 33 && pairFits) {
                article.UsageReturns++;
                remaining -= 2;
            } else if (roll < 41 && pairFits) {
                article.LoanCycles++;
                remaining -= 2;
            } else if (roll < 53) {
                article.Receipts++;
                remaining -= 1;
            } else if (roll < 55) {
                article.Discards++;
                remaining -= 1;
            } else {
                article.Usages++;
                remaining -= 1;
            }
        }
    }

    int Worker() { return random_.Pick(validWorkers_); }
    // The clerk on duty: Milan Král until June 2021, then the two clerks; now and then the administrator.
    int UserAt(int day) {
        // The numbers are user ids from AddUsers. The administrator takes about 3 % of the
        // vouchers in any period; the day only decides between the clerks.
        if (random_.Chance(0.03)) return 1;
        if (day < DayOf(2021, 6, 1)) return random_.Chance(0.7) ? 4 : 2;
        return random_.Chance(0.5) ? 2 : 3;
    }
    std::string SomeNote(double probability) {
        return random_.Chance(probability) ? random_.Pick(VoucherNotes()) : std::string();
    }

    // Returns the index and not a reference, because the vector may move its elements when it
    // grows. The date has to be set beforehand, since it decides which clerk is on duty.
    int AddVoucher(TVoucherPlan voucher) {
        voucher.User = UserAt(voucher.Date);
        vouchers_.push_back(std::move(voucher));
        return static_cast<int>(vouchers_.size()) - 1;
    }

    int AddLoan(int article, int piece, double amount, int date, bool shortTerm) {
        TVoucherPlan loan;
        loan.Subtype = shortTerm ? stShortLoan : stLongLoan;
        loan.Article = article;
        loan.Piece = piece;
        loan.Worker = Worker();
        loan.Out = amount;
        loan.Date = date;
        // Listing 14 twice makes it the most likely term. Long loans keep Expiry at 0 and so have
        // no due date.
        if (shortTerm) loan.Expiry = date + random_.Pick(std::vector<int>{7, 14, 14, 30});
        loan.Note = SomeNote(0.15);
        return AddVoucher(std::move(loan));
    }

    // Gives back amount of the issue or loan at day; a return of everything closes it.
    void AddReturn(int issue, double amount, int day) {
        TVoucherPlan back;
        back.Subtype = stReturn;
        back.Article = vouchers_[static_cast<size_t>(issue)].Article;
        back.Piece = vouchers_[static_cast<size_t>(issue)].Piece;
        back.Worker = vouchers_[static_cast<size_t>(issue)].Worker;
        back.In = amount;
        back.Date = day;
        // Article, piece and worker are copied from the issue, so a return cannot disagree with
        // the voucher it belongs to.
        back.ReturnsTo = issue;
        back.Note = SomeNote(0.05);
        AddVoucher(std::move(back));
        // Looked up only now: adding the return may have moved the vector's storage, and a
        // reference taken earlier would dangle.
        TVoucherPlan& issued = vouchers_[static_cast<size_t>(issue)];
        issued.Returned = Round3(issued.Returned + amount);
        // Compares with a tolerance of half the third decimal, as the amounts are doubles. After
        // returning 4 of 7 the issue stays open; once the other 3 are back it gets its end day.
        if (std::fabs(issued.Out - issued.Returned) < 0.0005) issued.End = day;
    }

    void AddDiscard(int article, int piece, double amount, int day) {
        TVoucherPlan discard;
        bool lost = random_.Chance(0.2);
        discard.Subtype = lost ? stLoss : stDiscard;
        discard.Article = article;
        discard.Piece = piece;
        discard.Discarded = amount;
        discard.Date = day;
        // The reason is written for losses too, so both subtypes get a row in the voucher notes.
        discard.DiscardReason = lost ? "Ztráta" : random_.Pick(DiscardReasons());
        discard.Note = SomeNote(0.1);
        AddVoucher(std::move(discard));
    }

    // Receipt, closed loans in order, then the open loan or the discard that gives the piece its state.
    void PlanPieceHistory(int index) {
        TPiecePlan& piece = pieces_[static_cast<size_t>(index)];
        int span = end_ - start_;
        // Receipts fall in the first 60 % of the history, which leaves room for the loans that
        // follow.
        piece.Received = start_ + static_cast<int>(random_.Below(static_cast<uint64_t>(span * 6 / 10)));
        TVoucherPlan receipt;
        receipt.Subtype = random_.Chance(0.9) ? stPurchase : stTransfer;
        receipt.Article = piece.Article;
        receipt.Piece = index;
        receipt.In = 1;
        receipt.Date = piece.Received;
        receipt.Note = SomeNote(0.1);
        AddVoucher(std::move(receipt));

        // The remaining time is cut into one segment per closed loan plus one for the final state.
        // With 1000 days and 4 loans a segment is 200 days, and the last 200 are left for the open
        // loan or discard.
        double segment = static_cast<double>(end_ - piece.Received) / (piece.Cycles + 1);
        int free = piece.Received + 1;  // the first day the piece is back in the crib
        for (int cycle = 0; cycle < piece.Cycles; ++cycle) {
            // Starts at the segment's beginning, or later if the piece is not back yet, so in the
            // usual case loans of one piece do not overlap.
            int from = std::max(free, piece.Received + 1 + static_cast<int>(cycle * segment));
            // In a 200-day segment the loan starts up to 60 days in and, by the limit below, lasts
            // at most 120, so it ends before the next segment. The cap keeps the date inside the
            // history.
            int loanDay = std::min(end_, from + random_.Between(0, static_cast<int>(segment * 0.3)));
            bool shortTerm = random_.Chance(0.6);
            // With many loans in little time the segment may be under two days; the floor of 1
            // keeps the range for the length valid.
            int longest = std::max(1, static_cast<int>(segment * 0.6));
            // A short loan runs 1 to 21 days and a long one 30 to 365, both cut to the longest
            // that fits. The lower bound of a long loan is cut as well, so the range cannot turn
            // round.
            int length = shortTerm ? random_.Between(1, std::min(21, longest)) : random_.Between(std::min(30, longest), std::min(365, longest));
            int loan = AddLoan(piece.Article, index, 1, loanDay, shortTerm);
            free = std::min(end_, loanDay + length);
            AddReturn(loan, 1, free);
            ++free;
        }
        // The final state begins after the last return and within the last segment. The cap at the
        // end keeps the ranges drawn below from being reversed.
        int lastFrom = std::min(end_, std::max(free, piece.Received + static_cast<int>(piece.Cycles * segment) + 1));
        if (piece.State == TPieceState::Borrowed) {
            bool shortTerm = random_.Chance(0.4);
            // Open short loans lie in the last 40 days where possible. With terms of 7 to 30 days
            // some are already overdue at the end: a 7-day loan made 40 days before it is 33 days
            // late.
            int day = shortTerm ? std::max(lastFrom, end_ - random_.Between(0, 40)) : random_.Between(lastFrom, end_);
            AddLoan(piece.Article, index, 1, day, shortTerm);
        } else if (piece.State == TPieceState::Discarded) {
            AddDiscard(piece.Article, index, 1, random_.Between(lastFrom, end_));
        }
    }

    double IssueAmount(const TArticlePlan& article) {
        if (article.WholeUnits) return random_.Between(1, article.Kind->Uom == "pár" ? 3 : 10);
        if (article.Kind->Uom == "m") return random_.Between(1, 50);
        // Drawn as tenths, 0.5 to 20.0, so amounts such as litres or kilograms are not whole.
        return random_.Between(5, 200) / 10.0;
    }
    double ReceiptAmount(const TArticlePlan& article) {
        if (article.WholeUnits) return random_.Between(10, 100);
        if (article.Kind->Uom == "m") return random_.Between(50, 500);
        return random_.Between(10, 100);
    }
    double StockAmount(const TArticlePlan& article) {
        // May be 0, so the data can include articles that have run out.
        if (article.WholeUnits) return random_.Between(0, 60);
        if (article.Kind->Uom == "m") return random_.Between(0, 300);
        return random_.Between(0, 500) / 10.0;
    }
    double LoanAmount(const TArticlePlan& article) {
        // Serves for discarded amounts as well as for loans.
        return article.WholeUnits ? random_.Between(1, 3) : random_.Between(1, 10);
    }

    // The first receipt brings everything later issued, discarded or lent and the stock the card ends
    // with, so the stock never goes below zero: available = stock + later receipts + returned issues.
    void PlanBulkHistory(int index) {
        TArticlePlan& article = articles_[static_cast<size_t>(index)];
        // The opening receipt falls in the first tenth of the history, and the later vouchers are
        // drawn from the following day on.
        int first = start_ + static_cast<int>(random_.Below(static_cast<uint64_t>((end_ - start_) / 10)));
        // Its amount stays 0 for now; it is filled in at the end of the method, when the sum of
        // what leaves the crib is known. Only the index is kept, as the vector grows meanwhile.
        int receipt = AddVoucher({stPurchase, index, -1, 0, 0, 0, 0, 0, 0, first, 0, 0, SomeNote(0.1), {}, -1});
        double issued = 0, discarded = 0, received = 0, returned = 0;
        auto someDay = [&] { return random_.Between(first + 1, end_); };
        for (int i = 0; i < article.Usages + article.UsageReturns; ++i) {
            double amount = IssueAmount(article);
            int day = someDay();
            int usage = AddVoucher({stUsage, index, -1, Worker(), 0, 0, amount, 0, 0, day, 0, 0, SomeNote(0.15), {}, -1});
            issued += amount;
            if (i < article.UsageReturns) {
                // Of 7 pieces issued, 1 to 7 come back, and only 7 closes the issue. Units that
                // are not counted in pieces come back in full, so those issues are closed at once.
                double back = article.WholeUnits ? random_.Between(1, static_cast<int>(amount)) : amount;
                AddReturn(usage, back, std::min(end_, day + random_.Between(1, 30)));
                returned += back;
            }
        }
        for (int i = 0; i < article.Receipts; ++i) {
            double amount = ReceiptAmount(article);
            AddVoucher({stPurchase, index, -1, 0, 0, amount, 0, 0, 0, someDay(), 0, 0, SomeNote(0.2), {}, -1});
            received += amount;
        }
        for (int i = 0; i < article.LoanCycles; ++i) {
            double amount = LoanAmount(article);
            // Stops a day before the end so that the return, at least one day later, still falls
            // after the loan.
            int day = random_.Between(first + 1, end_ - 1);
            int loan = AddLoan(index, -1, amount, day, false);
            // A closed loan gives back exactly what it took, so it is left out of the sums for the
            // final balance.
            AddReturn(loan, amount, std::min(end_, day + random_.Between(1, 180)));
        }
        for (int i = 0; i < article.Discards; ++i) {
            double amount = LoanAmount(article);
            AddDiscard(index, -1, amount, someDay());
            discarded += amount;
        }
        double lent = 0;
        if (article.OpenLoan) {
            lent = LoanAmount(article);
            // Falls in the last 400 days, but not before the opening receipt.
            AddLoan(index, -1, lent, random_.Between(std::max(first + 1, end_ - 400), end_), false);
        }
        double stock = StockAmount(article);
        // With a stock of 20, 2 lent, 15 issued and 1 discarded the receipt brings 38. If 50 more
        // were received and 4 returned, the card ends at 20 + 50 + 4 = 74, the same as 38 + 50 + 4
        // - 15 - 1 - 2.
        double initial = Round3(stock + lent + issued + discarded);
        // Zero means that nothing was issued, lent, discarded or left in stock. A receipt of
        // nothing would make no sense, so an amount is drawn and stays as stock.
        if (initial == 0) initial = stock = ReceiptAmount(article);
        vouchers_[static_cast<size_t>(receipt)].In = initial;
        article.Available = Round3(stock + received + returned);
        article.Lent = lent;
    }

    std::string ModelCode() {
        static const char letters[] = "ABCDEFGHKLMNPRSTVZ";
        std::string code;
        // The size of the array includes the closing zero character, hence the minus one. The
        // result looks like "KT 482".
        code += letters[random_.Below(sizeof letters - 1)];
        code += letters[random_.Below(sizeof letters - 1)];
        return code + " " + std::to_string(random_.Between(100, 9999));
    }

    double Price(const TMaterialKind& kind) {
        double price = kind.PriceLow + random_.Unit() * (kind.PriceHigh - kind.PriceLow);
        // Steps grow with the price: 57.236 becomes 57.24, 412.37 becomes 412.4 and 1849.6 becomes
        // 1850.
        return price < 100 ? Round(price, 0.01) : price < 1000 ? Round(price, 0.1) : Round(price, 1);
    }

    void AddArticles() {
        for (const auto& article : articles_) {
            const TMaterialKind& kind = *article.Kind;
            TRecordWriter row(Table(TTableId::Article));
            row.Int("artc_id", article.Id).Text("artc_no", std::to_string(100000 + article.Id))
                .Text("artc_nm", kind.Name + " " + random_.Pick(kind.Variants))
                .Text("artc_manufacturer", random_.Pick(*kind.Manufacturers)).Text("artc_typespec", kind.TypeSpec)
                .Int("artc_type_cd", kind.Pieces ? 1 : 0).Int("uom_id", article.UomId).Float("artc_price", Price(kind))
                .Int("artc_sort_cd", kind.Sort).Text("artc_sort_desc", ArticleSortName(kind.Sort))
                .Int("artc_lifespan", random_.Pick(kind.Lifespans));
            if (random_.Chance(0.6)) row.Text("artc_model", ModelCode());
            if (random_.Chance(0.15)) row.Text("artc_note", random_.Pick(ArticleNotes()));
            row.Post();
        }
    }

    void AddPieces() {
        // The far-off date stands for no expiry, so the column is filled for every piece.
        const TDateTime never = TDateTime::EncodeDate(2050, 1, 1);
        for (const auto& piece : pieces_) {
            const TMaterialKind& kind = *articles_[static_cast<size_t>(piece.Article)].Kind;
            // Pieces of sort 3 expire three to five years of 365 days after their receipt, so some
            // are past their date by the end of the history.
            bool expires = kind.Sort == 3;
            char serial[24];
            std::snprintf(serial, sizeof serial, "SN%08llu", static_cast<unsigned long long>(random_.Below(100000000)));
            TRecordWriter row(Table(TTableId::Piece));
            // The asset number comes from the id and is therefore unique; the piece number is
            // unique only within its article.
            row.Int("pice_id", piece.Id).Int("pice_no", piece.Number)
                .Text("pice_asset_no", "IM" + std::to_string(200000 + piece.Id)).Text("pice_serial_no", serial)
                .Int("pice_state_cd", static_cast<int>(piece.State))
                .Date("pice_exp_dt", expires ? TDateTime(piece.Received + 365.0 * random_.Between(3, 5)) : never)
                .Int("pice_toexp_no", 0).Int("artc_id", articles_[static_cast<size_t>(piece.Article)].Id)
                .Int("tocr_id", kMainCrib);
            if (random_.Chance(0.05)) row.Text("pice_note", random_.Pick(PieceNotes()));
            row.Post();
        }
    }

    void AddStockCards() {
        for (auto& article : articles_) {
            if (article.Kind->Pieces) {
                // For tracked articles the card is counted from the piece states. Of 8 pieces with
                // 1 borrowed and 1 discarded, 6 are available and 1 lent, and the total is 7, as
                // discarded pieces are not counted. Bulk cards already have their figures from
                // PlanBulkHistory.
                article.Available = article.Lent = 0;
                for (int piece : article.Pieces) {
                    TPieceState state = pieces_[static_cast<size_t>(piece)].State;
                    if (state == TPieceState::Available) article.Available += 1;
                    if (state == TPieceState::Borrowed) article.Lent += 1;
                }
            }
            TRecordWriter(Table(TTableId::ArticleRecord)).Int("artr_id", article.Id)
                .Float("artr_avail_am", article.Available).Float("artr_cart_am", 0)
                .Float("artr_total_am", Round3(article.Available + article.Lent)).Int("artc_id", article.Id)
                .Int("tocr_id", kMainCrib).Post();
        }
    }

    int SomePlace() {
        // About one row in twenty lands on the unplaced entry. Otherwise the draw covers the
        // remaining places of crib 1 and cannot reach those of crib 2.
        return random_.Chance(0.05) ? kUnplacedId : random_.Between(kUnplacedId + 1, counts_.StoragePlaces);
    }

    // One row per piece in the crib; every bulk article's available amount split over one or more places,
    // the extra rows spread at random so the count is met.
    void AddStorageRows() {
        long pieceRows = 0;
        for (const auto& piece : pieces_)
            if (piece.State == TPieceState::Available) ++pieceRows;
        // Each bulk article needs a row, even if that exceeds the count. With 30 bulk articles, 80
        // pieces in the crib and 100 rows asked for, there are 30 bulk rows and 110 in all.
        long bulkRows = std::max<long>(static_cast<long>(bulkArticles_.size()), counts_.StorageRows - pieceRows);
        std::vector<int> rowsOf(articles_.size(), 1);
        for (long i = static_cast<long>(bulkArticles_.size()); i < bulkRows; ++i) rowsOf[static_cast<size_t>(random_.Pick(bulkArticles_))]++;
        for (size_t i = 0; i < articles_.size(); ++i) {
            const TArticlePlan& article = articles_[i];
            if (article.Kind->Pieces) {
                for (int piece : article.Pieces)
                    if (pieces_[static_cast<size_t>(piece)].State == TPieceState::Available)
                        AddStorageRow({static_cast<int>(i), piece, SomePlace(), 1});
                continue;
            }
            double left = article.Available;
            std::vector<int> used;
            for (int row = 0; row < rowsOf[i]; ++row) {
                int place = SomePlace();
                // Tries for a place this article does not use yet. The limit of 8 redraws ends the
                // search when there are fewer places than rows, and then a place may repeat.
                for (int attempt = 0; attempt < 8 && std::find(used.begin(), used.end(), place) != used.end(); ++attempt)
                    place = SomePlace();
                used.push_back(place);
                // The last row takes whatever is left, so the rows add up to the card. For 37
                // pieces in 3 rows, draws of 0.5 and 0.3 give 18, then 5 of the 19 left, then the
                // last 14.
                double amount = left;
                if (row + 1 < rowsOf[i])
                    amount = article.WholeUnits ? std::floor(left * random_.Unit()) : Round(left * random_.Unit(), 0.1);
                // Rounding may lift the share above what is left; the cap keeps the remainder from
                // going negative.
                amount = Round3(std::min(amount, left));
                left = Round3(left - amount);
                AddStorageRow({static_cast<int>(i), -1, place, amount});
            }
        }
    }

    void AddStorageRow(const TStoragePlan& plan) {
        TMemTable& storage = Table(TTableId::Storage);
        TRecordWriter row(storage);
        row.Int("stor_id", storage.RecordCount() + 1).Float("stor_am", plan.Amount).Float("stor_cart_am", 0)
            .Int("artc_id", articles_[static_cast<size_t>(plan.Article)].Id).Int("stpl_id", plan.Place);
        // Left unset for bulk rows, which marks them as not tied to a piece.
        if (plan.Piece >= 0) row.Int("pice_id", pieces_[static_cast<size_t>(plan.Piece)].Id);
        if (random_.Chance(0.03)) row.Text("stor_note", random_.Pick(StorageNotes()));
        row.Post();
        // Kept for AddStorageMoves, which builds each move from an existing row.
        storage_.push_back(plan);
    }

    // Ids follow the dates; numbers run per year and subtype prefix as the voucher store assigns them.
    void AddVouchers() {
        std::vector<int> order(vouchers_.size());
        std::iota(order.begin(), order.end(), 0);
        // Plans were made article by article and must be put in date order. A stable sort keeps
        // the order of creation within a day, so a return cut back to the day of its issue still
        // gets the higher id.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return vouchers_[static_cast<size_t>(a)].Date < vouchers_[static_cast<size_t>(b)].Date; });
        // Maps plan indexes to ids: dates 5, 3, 5 give the order 1, 0, 2 and so the ids 2, 1, 3. A
        // return finds the id of its issue through this.
        std::vector<int> idOf(vouchers_.size());
        for (size_t rank = 0; rank < order.size(); ++rank) idOf[static_cast<size_t>(order[rank])] = static_cast<int>(rank) + 1;
        std::map<std::pair<int, int>, int> sequence;
        TMemTable& table = Table(TTableId::Voucher);
        for (int index : order) {
            const TVoucherPlan& voucher = vouchers_[static_cast<size_t>(index)];
            const TSubtype& subtype = SubtypeOf(voucher.Subtype);
            TDateTime date(voucher.Date);
            // The map starts a new year and subtype at 0, and the increment comes after the value
            // is passed on, so the first voucher gets sequence 0.
            int number = NumberFor(date.Year(), subtype, sequence[{date.Year(), subtype.Id}]++);
            TRecordWriter row(table);
            row.Int("vouc_id", idOf[static_cast<size_t>(index)]).Text("vouc_type", std::string(1, subtype.Type))
                .Int("vouc_no", number).Date("vouc_eff_dt", date).Int("vouc_eff_year", date.Year())
                .Int("vouc_eff_month", date.Month()).Float("vouc_in_am", voucher.In).Int("user_id", voucher.User)
                .Int("artc_id", articles_[static_cast<size_t>(voucher.Article)].Id).Int("tocr_id", kMainCrib)
                .Int("vcst_id", subtype.Id).Float("vouc_out_am", voucher.Out).Float("vouc_ret_am", voucher.Returned)
                .Float("vouc_disc_am", voucher.Discarded);
            if (voucher.Piece >= 0) row.Int("pice_id", pieces_[static_cast<size_t>(voucher.Piece)].Id);
            if (voucher.Worker > 0) row.Int("wrkr_id", voucher.Worker);
            if (!voucher.Note.empty()) row.Text("vouc_note", voucher.Note);
            if (voucher.End > 0) row.Date("vouc_end_dt", TDateTime(voucher.End));
            if (voucher.Expiry > 0) row.Date("vouc_exp_dt", TDateTime(voucher.Expiry));
            row.Post();
            if (!voucher.DiscardReason.empty())
                TRecordWriter(Table(TTableId::VoucherNote)).Int("vouc_id", idOf[static_cast<size_t>(index)])
                    .Text("vcnt_type", "L").Text("vcnt_text", voucher.DiscardReason).Post();
            // Links a return, as vouc_id_rltd, to the issue or loan it gives back to, as
            // vouc_id_rlts.
            if (voucher.ReturnsTo >= 0) {
                TMemTable& relations = Table(TTableId::VouchersRltd);
                TRecordWriter(relations).Int("vcrl_id", relations.RecordCount() + 1)
                    .Int("vouc_id_rltd", idOf[static_cast<size_t>(index)])
                    .Int("vouc_id_rlts", idOf[static_cast<size_t>(voucher.ReturnsTo)]).Int("modl_id", kReturnRelation).Post();
            }
        }
    }

    // The two last digits of the year, the prefix, then the running sequence to eight digits.
    static int NumberFor(int year, const TSubtype& subtype, int sequence) {
        char head[16];
        std::snprintf(head, sizeof head, "%02d%s", year % 100, subtype.Prefix);
        std::string low = std::string(head).substr(0, 8);
        // For year 2021, prefix 5 and sequence 42 the head is 215, room is 100000 for the five
        // digits left, and the number is 21500042.
        int room = 1;
        for (size_t i = low.size(); i < 8; ++i) room *= 10;
        // A sequence of room or more would spill into the prefix and clash with another subtype,
        // so it is refused.
        if (sequence >= room) throw Exception("Nelze přidělit číslo dokladu");
        return std::stoi(low) * room + sequence;
    }

    // Moves that brought stored material from "Neumístěno" or another place to where it lies now.
    void AddStorageMoves() {
        // Keeps the pick below from drawing on an empty list.
        if (storage_.empty()) return;
        TMemTable& moves = Table(TTableId::StorageMove);
        for (int id = 1; id <= counts_.StorageMoves; ++id) {
            const TStoragePlan& stored = random_.Pick(storage_);
            int source = random_.Chance(0.6) ? kUnplacedId : SomePlace();
            // A move must change the place. If the source equals the destination, the unplaced
            // entry is used, or place 2 when the goods lie on the unplaced entry; Validate makes
            // sure place 2 exists in crib 1.
            if (source == stored.Place) source = stored.Place == kUnplacedId ? kUnplacedId + 1 : kUnplacedId;
            const TArticlePlan& article = articles_[static_cast<size_t>(stored.Article)];
            // A piece moves as one; of bulk goods half the row is moved, rounded down but at least
            // 1, so 37 gives 18.
            double amount = stored.Piece >= 0 ? 1 : std::max(1.0, std::floor(stored.Amount / 2));
            int day = random_.Between(start_, end_);
            TRecordWriter row(moves);
            row.Int("stmv_id", id).Float("stmv_am", amount).Int("artc_id", article.Id).Int("stpl_id_src", source)
                .Int("stpl_id_dest", stored.Place).Date("stmv_mov_dt", TDateTime(day)).Int("user_id", UserAt(day));
            if (stored.Piece >= 0) row.Int("pice_id", pieces_[static_cast<size_t>(stored.Piece)].Id);
            row.Post();
        }
    }

    TDatasetTables& tables_;
    TDatasetCounts counts_;
    TDatasetRandom random_;
    // Day numbers of the first and last day of the history; both ends can occur as a voucher date.
    const int start_, end_;
    std::map<std::string, int> uomIds_;
    std::vector<int> validWorkers_;
    std::vector<TArticlePlan> articles_;
    // Together they split the indexes of articles_: each article is in exactly one of the two
    // lists.
    std::vector<int> pieceArticles_, bulkArticles_;
    std::vector<TPiecePlan> pieces_;
    // In order of creation, not of date; ReturnsTo depends on these positions, so the vector
    // itself must not be sorted.
    std::vector<TVoucherPlan> vouchers_;
    std::vector<TStoragePlan> storage_;
};

}  // namespace

TDatasetCounts DatasetCounts(TDatasetSize size) {
    // The values are matched to the fields by position, so both lines must follow any change in
    // the order of TDatasetCounts.
    if (size == TDatasetSize::S) return {2000, 5000, 6000, 300, 50000, 120, 500};
    return {20000, 50000, 60000, 2000, 200000, 600, 2000};
}

TDateTime DatasetHistoryEnd() { return TDateTime::EncodeDate(2024, 3, 14); }

void BuildDataset(TDatasetTables& tables, const TDatasetCounts& counts, uint64_t seed) {
    // The builder lives for this one call. Build starts its ids at 1, so the tables passed in
    // should be empty.
    TDatasetBuilder(tables, counts, seed).Build();
}

void GenerateDataset(const std::filesystem::path& dir, const TDatasetCounts& counts, uint64_t seed) {
    TDatasetTables tables;
    // The data is complete in memory before the directory is touched, so counts that are refused
    // leave nothing on disk.
    BuildDataset(tables, counts, seed);
    std::filesystem::create_directories(dir);
    tables.WriteAll(dir);
}

void GenerateDataset(const std::filesystem::path& dir, TDatasetSize size, uint64_t seed) {
    GenerateDataset(dir, DatasetCounts(size), seed);
}

}  // namespace tulma::bench
