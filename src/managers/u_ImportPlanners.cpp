/*
 * Checks the rows of an import one by one against the stored records, keeps what is accepted in
 * memory and later stores it. CreateImportPlanner picks the planner for the kind, whose
 * constructor reads the stored keys into lookup maps. Where numbers can be assigned, Prescan notes
 * those the file gives; Plan turns a row into a planned record and its preview texts, and Apply
 * stores the planned records in order. Prescan has to see the rows before the first Plan, and Plan
 * has to be done before Apply. A row that breaks a rule throws EImportRowRefused and isn't
 * planned.
 */
#include "managers/u_ImportPlanners.h"

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "foundation/u_Clock.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "model/u_model_TableCodecs.h"
#include "model/u_model_VoucherTypes.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Reading one cell

// The caption of field i of the kind, for the refusals.
std::string CaptionOf(TImportKind kind, size_t field) { return ImportFields(kind)[field].Caption; }

// The limit counts characters, not bytes: "žák" is 3, although it takes 5 bytes in UTF-8. A longer
// text is refused rather than cut, so no value is shortened unnoticed.
std::string TextOfSize(std::string_view text, int size, const std::string& caption) {
    if (Utf8Length(text) > size)
        throw EImportRowRefused(caption, "Text je delší než " + CzechCount(size, "znak", "znaky", "znaků") + ".");
    return std::string(text);
}

// A number as a spreadsheet of a Czech desk writes it: "," or "." as the decimal separator (ParseDecimal),
// spaces (also no-break ones) between the thousands. None for a blank text or one that is no number.
std::optional<double> NumberOfText(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        // A no-break space is two bytes in UTF-8, so the second one is stepped over too. "1 234,5"
        // with either space becomes "1234,5" and then 1234.5.
        if (text.compare(i, 2, "\xC2\xA0") == 0) {
            ++i;
            continue;
        }
        plain.push_back(text[i]);
    }
    if (plain.empty()) return std::nullopt;
    // An unreadable number comes back as none instead of as the parser's exception, so callers can
    // refuse the row under the field's caption. Infinite and not-a-number values count as
    // unreadable, which lets the range checks of the callers rely on a finite value.
    try {
        const double value = ParseDecimal(plain);
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// Zero is accepted. A blank text is refused as no number, so a caller with an optional cell tests
// for blank first. The text in what opens the message and names the value, as "Cena" does.
double AmountOfText(std::string_view text, const std::string& caption, const std::string& what) {
    const std::optional<double> value = NumberOfText(text);
    if (!value) throw EImportRowRefused(caption, what + " „" + std::string(text) + "“ není číslo.");
    if (*value < 0) throw EImportRowRefused(caption, what + " nesmí být záporné.");
    return *value;
}

// Goes through NumberOfText, so "1 250" and "12,0" are whole numbers too, while "12,5", "0" and a
// blank are refused. The range is tested on the double before the cast, because casting a value
// that int64_t can't hold is undefined.
int64_t WholeOfText(std::string_view text, const std::string& caption, int64_t max) {
    const std::optional<double> value = NumberOfText(text);
    if (!value || *value != std::floor(*value) || *value < 1 || *value > static_cast<double>(max))
        throw EImportRowRefused(caption, "„" + std::string(text) + "“ není platné číslo (celé číslo od 1 do " +
                                             std::to_string(max) + ").");
    return static_cast<int64_t>(*value);
}

// Unlike WholeOfText it lets 0 through; the upper bound of 100000 keeps the cast within int32_t.
int32_t CountOfText(std::string_view text, const std::string& caption) {
    const std::optional<double> value = NumberOfText(text);
    if (!value || *value != std::floor(*value) || *value < 0 || *value > 100000)
        throw EImportRowRefused(caption, "„" + std::string(text) + "“ není celé nezáporné číslo.");
    return static_cast<int32_t>(*value);
}

// Yes or no as a clerk writes it in a column of ticks.
bool FlagOfText(std::string_view text, const std::string& caption, std::initializer_list<const char*> moreYes = {},
                std::initializer_list<const char*> moreNo = {}) {
    // The words in the lists are in the form SearchForm gives, lower case without accents; a new
    // word written otherwise would never match. A blank or unknown word is refused, not taken as
    // no, so callers test an optional cell for blank first.
    const std::string word = SearchForm(Trim(text));
    for (const char* yes : {"ano", "a", "t", "true", "y", "yes", "x", "1", "pravda"})
        if (word == yes) return true;
    for (const char* yes : moreYes)
        if (word == yes) return true;
    for (const char* no : {"ne", "n", "f", "false", "no", "0", "nepravda"})
        if (word == no) return false;
    for (const char* no : moreNo)
        if (word == no) return false;
    throw EImportRowRefused(caption, "„" + std::string(text) + "“ není ano ani ne.");
}

std::string YesNo(bool value) { return value ? "ano" : "ne"; }

// A date written as "d.M.yyyy", as "yyyy-mm-dd" or as a spreadsheet's serial day number.
TDateTime DateOfText(std::string_view text, const std::string& caption) {
    if (auto date = TDateTime::TryParseShortDate(text)) return *date;
    // Only the first ten characters are read, so a time after the day is ignored: "2024-05-01
    // 08:30" gives 1 May 2024. Digits that make no date fall through to the serial number below.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        int64_t y = 0, m = 0, d = 0;
        if (TryParseInteger(text.substr(0, 4), y) && TryParseInteger(text.substr(5, 2), m) &&
            TryParseInteger(text.substr(8, 2), d))
            if (auto date = TDateTime::TryEncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
                return *date;
    }
    double serial = 0;
    // The floor drops the time of day: 45000.75 becomes day 45000. Values below 1 or from the
    // upper bound on are refused.
    if (TryParseDecimal(text, serial) && serial >= 1 && serial < 2958466) return TDateTime(std::floor(serial));
    throw EImportRowRefused(caption, "„" + std::string(text) + "“ není platné datum.");
}

// Whether a number cell asks the system to assign the number.
bool AssignsNumber(std::string_view text) { return text.empty() || SearchForm(text) == "prideli system"; }

// A key for texts compared as a clerk compares names: without regard to letter case and accents.
std::string KeyOf(std::string_view text) { return SearchForm(Trim(text)); }

// The crib a row of places or stock goes to: its crib column, else the options' crib, else the only crib.
class TCribChooser {
public:
    // A crib without a number is entered under 0, which Choose can't look up because WholeOfText
    // starts at 1, so it is reached only as the fallback. When two cribs have the same number, the
    // first in the table counts.
    explicit TCribChooser(int32_t fallbackId) {
        const TMemTable& cribs = GetDatabase().mdToolcrib();
        const int id = ToolCribCodec().Column(&TModel_ToolCrib::Id), number = ToolCribCodec().Column(&TModel_ToolCrib::Number);
        for (int row = 0; row < cribs.RecordCount(); ++row) {
            if (cribs.CellIsNull(row, id)) continue;
            const auto crib = static_cast<int32_t>(cribs.CellInteger(row, id));
            byNumber_.emplace(cribs.CellIsNull(row, number) ? 0 : cribs.CellInteger(row, number), crib);
            ids_.push_back(crib);
        }
        // Here -1 stands for no crib. An id from the options wins; without one, a single crib is
        // taken by itself, and with two or more a row has to name its crib.
        fallback_ = fallbackId != -1 ? fallbackId : (ids_.size() == 1 ? ids_.front() : -1);
    }
    // A number in the row wins over the fallback, even if the options name a crib, and an unknown
    // number is refused instead of falling back.
    int32_t Choose(std::string_view number, const std::string& caption) const {
        if (number.empty()) {
            if (fallback_ == -1) throw EImportRowRefused(caption, "Není určena výdejna (výdejen je více).");
            return fallback_;
        }
        const int64_t wanted = WholeOfText(number, caption, 2147483647);
        auto found = byNumber_.find(wanted);
        if (found == byNumber_.end()) throw EImportRowRefused(caption, "Neznámá výdejna " + std::to_string(wanted) + ".");
        return found->second;
    }
    std::unique_ptr<TModel_ToolCrib> Crib(int32_t id) const { return TmgrToolCrib::Instance().GetById(id); }

private:
    std::map<int64_t, int32_t> byNumber_;
    std::vector<int32_t> ids_;
    int32_t fallback_ = -1;
};

std::string CribNumberText(int32_t cribId) {
    auto crib = TmgrToolCrib::Instance().GetById(cribId);
    return crib ? std::to_string(crib->Number) : std::string();
}

// Numbers of a kind that the file gives and the stored records carry: an assigned number lies above both.
class TNumbering {
public:
    void Stored(int64_t number) { highest_ = std::max(highest_, number); }
    void Given(int64_t number) { highest_ = std::max(highest_, number); }
    // Each call raises the mark, so two calls never give the same number. With 120 as the highest
    // stored number and 200 as the highest given, the first assigned one is 201; with neither it
    // is 1. Free numbers below the mark aren't filled in.
    int64_t Next() { return ++highest_; }

private:
    int64_t highest_ = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Articles

enum ArticleField { aNumber, aName, aManufacturer, aModel, aTypeSpec, aNote, aUnit, aPrice, aSort, aPieces, aLifespan };

// Stores one planned row: over the stored record it updates, or as a new record with its manager's next
// identity.
template <class E, class TManager>
void StorePlanned(const TRowCodec<E>& codec, TManager& manager, E& entity, const E* stored) {
    // A null stored marks a new record. NewId has to come before AppendStored, as the record is
    // stored with the identity it sets.
    if (stored) {
        UpdateStored(codec, entity, *stored);
    } else {
        manager.NewId(entity);
        AppendStored(codec, entity);
    }
}

// Matches articles by their number. A stored number updates that article, or skips the row when
// updates are off; an unknown number makes a new article under it, and a blank one draws the next
// number. The constructor, Prescan and Plan share numbering_, which has to hold the stored and the
// given numbers before Plan draws the first.
class TArticlePlanner : public TImportPlanner {
public:
    explicit TArticlePlanner(const TImportOptions& options) : update_(options.UpdateExisting) {
        TdmDatabase& db = GetDatabase();
        const TMemTable& a = db.mdArticle();
        const int no = ArticleCodec().Column(&TModel_Article::Number);
        for (int row = 0; row < a.RecordCount(); ++row) {
            int64_t number = 0;
            if (a.CellIsNull(row, no) || !TryParseInteger(a.CellText(row, no), number)) continue;
            // Record numbers start at 1 and row indexes at 0; StoredId takes the 1 off again. When
            // a number occurs twice, emplace keeps the first article. The record number is a
            // position, so it holds only while the table's order stays the same until Plan.
            stored_.emplace(number, row + 1);
            numbering_.Stored(number);
        }
        const TMemTable& u = db.mdUom();
        using U = TModel_UnitOfMeasure;
        const int id = UnitOfMeasureCodec().Column(&U::Id), abbr = UnitOfMeasureCodec().Column(&U::Abbreviation),
                  name = UnitOfMeasureCodec().Column(&U::Name);
        for (int row = 0; row < u.RecordCount(); ++row) {
            if (u.CellIsNull(row, id)) continue;
            const auto unit = static_cast<int32_t>(u.CellInteger(row, id));
            // A unit can be written by its abbreviation or its name. Both go into one map, and the
            // earlier entry wins when two units share a key.
            units_.emplace(KeyOf(u.CellText(row, abbr)), unit);
            units_.emplace(KeyOf(u.CellText(row, name)), unit);
        }
        defaultUnit_ = TmgrUnitOfMeasure::Instance().GetDefaultId();
    }

    // Raises no error, since refusing a bad number is left to Plan. A number above MaxNumber isn't
    // counted, or the assigned ones would start beyond the limit.
    void Prescan(const TImportRow& row) override {
        int64_t number = 0;
        if (TryParseInteger(Trim(row.Text(aNumber)), number) && number > 0 && number <= TmgrArticle::MaxNumber)
            numbering_.Given(number);
    }

    TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) override {
        const std::string_view numberText = row.Text(aNumber);
        std::optional<int64_t> number;
        if (!AssignsNumber(numberText)) {
            number = WholeOfText(numberText, Caption(aNumber), TmgrArticle::MaxNumber);
            // An earlier row with this number blocks it whether that row was planned or skipped. A
            // refused row never gets into inFile_, so its number stays free for a later row.
            if (auto earlier = inFile_.find(*number); earlier != inFile_.end())
                throw EImportRowRefused(Caption(aNumber), "Číslo " + std::to_string(*number) + " je v souboru již na řádku " +
                                                              std::to_string(earlier->second) + ".");
        }
        std::unique_ptr<TModel_Article> stored;
        if (number)
            if (auto found = stored_.find(*number); found != stored_.end())
                stored = TmgrArticle::Instance().GetById(StoredId(found->second));
        TPlanned planned;
        if (stored) {
            if (!update_) {
                // A skipped row claims its number as well, and the preview shows the stored
                // values, not those in the file.
                inFile_.emplace(*number, row.Number());
                Describe(*stored, display);
                return TImportAction::Skip;
            }
            // Fill writes into a copy; the stored state stays untouched for ValidateUpdate and
            // UpdateNoCommit, which take both.
            planned.Article = CopyOwned(stored.get());
        } else {
            planned.Article = std::make_unique<TModel_Article>();
            // Set before Fill, so that a unit in the row replaces the default.
            if (defaultUnit_ != -1) planned.Article->SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(defaultUnit_));
        }
        TModel_Article& article = *planned.Article;
        Fill(row, article, !stored);
        if (stored) {
            try {
                // The manager's objections to a change aren't tied to one cell, so they are passed
                // on with an empty caption.
                TmgrArticle::Instance().ValidateUpdate(article, stored.get());
            } catch (const EVELDException& error) {
                throw EImportRowRefused({}, error.Message());
            }
        }
        // The number is drawn only after the checks that can refuse the row, so a refused row uses
        // none up: if 201 is next and this row fails, the following one gets 201.
        article.Number = number ? *number : numbering_.Next();
        inFile_.emplace(article.Number, row.Number());
        planned.Stored = std::move(stored);
        Describe(article, display);
        const TImportAction action = planned.Stored ? TImportAction::Update : TImportAction::Insert;
        planned_.push_back(std::move(planned));
        return action;
    }

    // Itself neither commits nor undoes anything: an exception ends the loop with the earlier rows
    // already handed to the manager. The callback gets the count of rows done, starting at 1.
    void Apply(const std::function<void(int)>& step) override {
        TmgrArticle& articles = TmgrArticle::Instance();
        int done = 0;
        for (TPlanned& planned : planned_) {
            if (planned.Stored) {
                articles.UpdateNoCommit(*planned.Article, *planned.Stored);
            } else {
                articles.InsertNoCommit(*planned.Article);
            }
            step(++done);
        }
    }

private:
    struct TPlanned {
        std::unique_ptr<TModel_Article> Article;
        std::unique_ptr<TModel_Article> Stored;  // none for a new article
    };

    // The enumerator serves as the index into the list of ImportFields, so the order of the enum
    // is tied to that list.
    static std::string Caption(ArticleField field) { return CaptionOf(TImportKind::Articles, field); }

    static int32_t StoredId(int recNo) {
        const TMemTable& a = GetDatabase().mdArticle();
        return static_cast<int32_t>(a.CellInteger(recNo - 1, ArticleCodec().Column(&TModel_Article::Id)));
    }

    // The mapped cells over article; a new article needs its name.
    void Fill(const TImportRow& row, TModel_Article& article, bool isNew) const {
        // A mapped column is copied even when its cell is blank, which clears the text of an
        // updated article; an unmapped one leaves it as it was. Blank cells for unit, price, sort,
        // pieces and lifespan change nothing.
        auto text = [&](ArticleField field, std::string TModel_Article::*member) {
            if (!row.Mapped(field)) return;
            article.*member = TextOfSize(row.Text(field), ArticleCodec().Size(member), Caption(field));
        };
        text(aName, &TModel_Article::Name);
        // An update without a name column isn't tested, so a stored article with a blank name
        // doesn't block a change to its price.
        if ((isNew || row.Mapped(aName)) && Trim(article.Name).empty())
            throw EImportRowRefused(Caption(aName), "Název materiálu musí být vyplněn.");
        text(aManufacturer, &TModel_Article::Manufacturer);
        text(aModel, &TModel_Article::ModelName);
        text(aTypeSpec, &TModel_Article::TypeSpec);
        text(aNote, &TModel_Article::Note);
        if (!row.Text(aUnit).empty()) {
            auto unit = units_.find(KeyOf(row.Text(aUnit)));
            if (unit == units_.end())
                throw EImportRowRefused(Caption(aUnit), "Neznámá měrná jednotka „" + std::string(row.Text(aUnit)) + "“.");
            article.SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(unit->second));
        }
        if (!row.Text(aPrice).empty()) {
            const std::optional<double> price = NumberOfText(row.Text(aPrice));
            if (!price) throw EImportRowRefused(Caption(aPrice), "Cena „" + std::string(row.Text(aPrice)) + "“ není číslo.");
            if (*price < 0) throw EImportRowRefused(Caption(aPrice), "Cena nesmí být záporná.");
            article.Price = *price;
        }
        // Set before the pieces are looked at, because the sort decides whether bulk registration
        // is allowed.
        if (!row.Text(aSort).empty()) article.Sort = SortOfText(row.Text(aSort));
        const bool piecesGiven = !row.Text(aPieces).empty();
        if (piecesGiven)
            article.Registration = FlagOfText(row.Text(aPieces), Caption(aPieces), {"kusove", "kusova", "kusy", "kus"},
                                              {"hromadne", "hromadna", "hromadny"})
                                       ? arPieces
                                       : arBulk;
        // A sort that needs pieces turns a blank pieces cell into pieces, also for a stored bulk
        // article whose sort changes; only an explicit "ne" or "hromadně" is refused.
        if (TModel_Article::RequiresPieces(article.Sort)) {
            if (piecesGiven && article.Registration != arPieces)
                throw EImportRowRefused(Caption(aPieces), "Druh evidence „" + article.SortName() +
                                                              "“ vyžaduje evidenci jednotlivých kusů.");
            article.Registration = arPieces;
        }
        if (!row.Text(aLifespan).empty()) article.Lifespan = CountOfText(row.Text(aLifespan), Caption(aLifespan));
    }

    // A code is an index into ArticleSortNames, so "2" means its third name. Text that is no code
    // in range is compared with the names by key, so letter case and accents don't matter.
    static TArticleSort SortOfText(std::string_view text) {
        int64_t code = -1;
        if (TryParseInteger(text, code) && code >= 0 && code < static_cast<int64_t>(ArticleSortNames.size()))
            return static_cast<TArticleSort>(code);
        for (size_t i = 0; i < ArticleSortNames.size(); ++i)
            if (KeyOf(ArticleSortNames[i]) == KeyOf(text)) return static_cast<TArticleSort>(i);
        throw EImportRowRefused(CaptionOf(TImportKind::Articles, aSort), "Neznámý druh evidence „" + std::string(text) + "“.");
    }

    // The texts follow the order of ArticleField; a new field belongs at the same place in both.
    static void Describe(const TModel_Article& a, std::vector<std::string>& display) {
        display = {std::to_string(a.Number), a.Name, a.Manufacturer, a.ModelName, a.TypeSpec, a.Note,
                   a.UnitOfMeasure() ? a.UnitOfMeasure()->Abbreviation : std::string(), FormatFloat("0.00", a.Price),
                   a.SortName(), YesNo(a.Registration == arPieces), std::to_string(a.Lifespan)};
    }

    bool update_;
    std::unordered_map<int64_t, int> stored_;   // number → record number of the first article with it
    std::unordered_map<int64_t, int> inFile_;   // number → row of the file that has it
    std::unordered_map<std::string, int32_t> units_;
    int32_t defaultUnit_ = -1;
    TNumbering numbering_;
    std::vector<TPlanned> planned_;
};

// ---------------------------------------------------------------------------------------------------------
// Workers

enum WorkerField { wNumber, wLastName, wFirstName, wDepartment, wForeman, wExternal, wValid };

// Matches workers by number as the article planner does, with the same sharing of numbering_, but
// its map leads to ids instead of record numbers, so the order of the table doesn't matter after
// construction.
class TWorkerPlanner : public TImportPlanner {
public:
    explicit TWorkerPlanner(const TImportOptions& options) : update_(options.UpdateExisting) {
        TdmDatabase& db = GetDatabase();
        const TMemTable& w = db.mdWorker();
        const int no = WorkerCodec().Column(&TModel_Worker::Number), id = WorkerCodec().Column(&TModel_Worker::Id);
        for (int row = 0; row < w.RecordCount(); ++row) {
            if (w.CellIsNull(row, no) || w.CellIsNull(row, id)) continue;
            stored_.emplace(w.CellInteger(row, no), static_cast<int32_t>(w.CellInteger(row, id)));
            numbering_.Stored(w.CellInteger(row, no));
        }
        const TMemTable& d = db.mdDepartment();
        const int did = DepartmentCodec().Column(&TModel_Department::Id),
                  abbr = DepartmentCodec().Column(&TModel_Department::Abbreviation);
        // Departments are found by abbreviation only, not by name as well, as the units of an
        // article are.
        for (int row = 0; row < d.RecordCount(); ++row)
            if (!d.CellIsNull(row, did)) departments_.emplace(KeyOf(d.CellText(row, abbr)), static_cast<int32_t>(d.CellInteger(row, did)));
    }

    void Prescan(const TImportRow& row) override {
        int64_t number = 0;
        if (TryParseInteger(Trim(row.Text(wNumber)), number) && number > 0 && number <= kMaxNumber) numbering_.Given(number);
    }

    TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) override {
        std::optional<int64_t> number;
        if (!AssignsNumber(row.Text(wNumber))) {
            number = WholeOfText(row.Text(wNumber), Caption(wNumber), kMaxNumber);
            if (auto earlier = inFile_.find(*number); earlier != inFile_.end())
                throw EImportRowRefused(Caption(wNumber), "Číslo " + std::to_string(*number) + " je v souboru již na řádku " +
                                                              std::to_string(earlier->second) + ".");
        }
        std::unique_ptr<TModel_Worker> stored;
        if (number)
            if (auto found = stored_.find(*number); found != stored_.end()) stored = TmgrWorker::Instance().GetById(found->second);
        TPlanned planned;
        // Skipping comes before the other cells are read, so with updates off an unknown
        // department in the row of a stored worker isn't reported.
        if (stored && !update_) {
            inFile_.emplace(*number, row.Number());
            Describe(*stored, display);
            return TImportAction::Skip;
        }
        planned.Worker = stored ? CopyOwned(stored.get()) : std::make_unique<TModel_Worker>();
        TModel_Worker& worker = *planned.Worker;
        if (row.Mapped(wLastName))
            worker.LastName = TextOfSize(row.Text(wLastName), WorkerCodec().Size(&TModel_Worker::LastName), Caption(wLastName));
        // A new worker needs a last name even when the column isn't mapped; an update is tested
        // only if the file brings the column, where a blank would erase the name.
        if ((!stored || row.Mapped(wLastName)) && worker.LastName.empty())
            throw EImportRowRefused(Caption(wLastName), "Příjmení pracovníka musí být vyplněno.");
        if (row.Mapped(wFirstName))
            worker.FirstName = TextOfSize(row.Text(wFirstName), WorkerCodec().Size(&TModel_Worker::FirstName), Caption(wFirstName));
        if (row.Mapped(wDepartment)) {
            // A blank cell in a mapped column takes the worker out of the department, while a
            // blank cell for the ticks below leaves the stored value or the default.
            if (row.Text(wDepartment).empty()) {
                worker.SetDepartment(nullptr);
            } else {
                auto found = departments_.find(KeyOf(row.Text(wDepartment)));
                if (found == departments_.end())
                    throw EImportRowRefused(Caption(wDepartment),
                                            "Neznámá organizační jednotka „" + std::string(row.Text(wDepartment)) + "“.");
                worker.SetDepartment(TmgrDepartment::Instance().GetById(found->second));
            }
        }
        if (!row.Text(wForeman).empty()) worker.Foreman = FlagOfText(row.Text(wForeman), Caption(wForeman));
        if (!row.Text(wExternal).empty()) worker.External = FlagOfText(row.Text(wExternal), Caption(wExternal));
        if (!row.Text(wValid).empty()) worker.Valid = FlagOfText(row.Text(wValid), Caption(wValid));
        // Drawn after the last check that can refuse the row, as for articles. A number from the
        // file is at most kMaxNumber, so the cast loses nothing of it.
        worker.Number = static_cast<int32_t>(number ? *number : numbering_.Next());
        inFile_.emplace(worker.Number, row.Number());
        Describe(worker, display);
        planned.Stored = std::move(stored);
        const TImportAction action = planned.Stored ? TImportAction::Update : TImportAction::Insert;
        planned_.push_back(std::move(planned));
        return action;
    }

    // Workers are written through the codec by StorePlanned, while articles go through their
    // manager's own insert and update.
    void Apply(const std::function<void(int)>& step) override {
        int done = 0;
        for (TPlanned& planned : planned_) {
            StorePlanned(WorkerCodec(), TmgrWorker::Instance(), *planned.Worker, planned.Stored.get());
            step(++done);
        }
    }

private:
    static constexpr int64_t kMaxNumber = 2147483647;
    struct TPlanned {
        std::unique_ptr<TModel_Worker> Worker;
        std::unique_ptr<TModel_Worker> Stored;
    };
    static std::string Caption(WorkerField field) { return CaptionOf(TImportKind::Workers, field); }
    static void Describe(const TModel_Worker& w, std::vector<std::string>& display) {
        display = {std::to_string(w.Number), w.LastName, w.FirstName, w.Department() ? w.Department()->Abbreviation : "",
                   YesNo(w.Foreman), YesNo(w.External), YesNo(w.Valid)};
    }

    bool update_;
    std::unordered_map<int64_t, int32_t> stored_;  // number → id
    std::unordered_map<int64_t, int> inFile_;
    std::unordered_map<std::string, int32_t> departments_;
    TNumbering numbering_;
    std::vector<TPlanned> planned_;
};

// ---------------------------------------------------------------------------------------------------------
// Departments

enum DepartmentField { dAbbreviation, dName };

// Matches departments by the key of their abbreviation, so with "Dílna" stored, a row "DILNA"
// means that department. There is no number to assign, so Prescan isn't overridden.
class TDepartmentPlanner : public TImportPlanner {
public:
    explicit TDepartmentPlanner(const TImportOptions& options) : update_(options.UpdateExisting) {
        const TMemTable& d = GetDatabase().mdDepartment();
        const int id = DepartmentCodec().Column(&TModel_Department::Id),
                  abbr = DepartmentCodec().Column(&TModel_Department::Abbreviation);
        for (int row = 0; row < d.RecordCount(); ++row)
            if (!d.CellIsNull(row, id)) stored_.emplace(KeyOf(d.CellText(row, abbr)), static_cast<int32_t>(d.CellInteger(row, id)));
    }

    TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) override {
        const std::string abbreviation =
            TextOfSize(row.Text(dAbbreviation), DepartmentCodec().Size(&TModel_Department::Abbreviation), Caption(dAbbreviation));
        if (abbreviation.empty()) throw EImportRowRefused(Caption(dAbbreviation), "Zkratka musí být vyplněna.");
        const std::string key = KeyOf(abbreviation);
        // Compared by key as well: "Dílna" and "DILNA" in one file are one department, and the
        // second row is refused.
        if (auto earlier = inFile_.find(key); earlier != inFile_.end())
            throw EImportRowRefused(Caption(dAbbreviation), "Zkratka „" + abbreviation + "“ je v souboru již na řádku " +
                                                                std::to_string(earlier->second) + ".");
        inFile_.emplace(key, row.Number());
        std::unique_ptr<TModel_Department> stored;
        if (auto found = stored_.find(key); found != stored_.end()) stored = TmgrDepartment::Instance().GetById(found->second);
        if (stored && !update_) {
            display = {stored->Abbreviation, stored->Name};
            return TImportAction::Skip;
        }
        TPlanned planned;
        planned.Department = stored ? CopyOwned(stored.get()) : std::make_unique<TModel_Department>();
        // An update keeps the stored spelling of the abbreviation and changes only the name.
        if (!stored) planned.Department->Abbreviation = abbreviation;
        // A blank name passes, and in a mapped column it empties the stored one; only the
        // abbreviation is required.
        if (row.Mapped(dName))
            planned.Department->Name = TextOfSize(row.Text(dName), DepartmentCodec().Size(&TModel_Department::Name), Caption(dName));
        display = {planned.Department->Abbreviation, planned.Department->Name};
        planned.Stored = std::move(stored);
        const TImportAction action = planned.Stored ? TImportAction::Update : TImportAction::Insert;
        planned_.push_back(std::move(planned));
        return action;
    }

    void Apply(const std::function<void(int)>& step) override {
        int done = 0;
        for (TPlanned& planned : planned_) {
            StorePlanned(DepartmentCodec(), TmgrDepartment::Instance(), *planned.Department, planned.Stored.get());
            step(++done);
        }
    }

private:
    struct TPlanned {
        std::unique_ptr<TModel_Department> Department;
        std::unique_ptr<TModel_Department> Stored;
    };
    static std::string Caption(DepartmentField field) { return CaptionOf(TImportKind::Departments, field); }

    bool update_;
    std::unordered_map<std::string, int32_t> stored_;  // abbreviation key → id
    std::unordered_map<std::string, int> inFile_;
    std::vector<TPlanned> planned_;
};

// ---------------------------------------------------------------------------------------------------------
// Storage places

enum PlaceField { pName, pDescription, pCrib };

// The stored places by the key of their name, with their crib. Names are unique over all cribs except the
// system place, which every crib has.
struct TStoredPlace {
    int32_t Id;
    int32_t CribId;
};
class TStoredPlaces {
public:
    TStoredPlaces() {
        const TMemTable& p = GetDatabase().mdStoragePlace();
        const int id = StoragePlaceCodec().Column(&TModel_StoragePlace::Id),
                  name = StoragePlaceCodec().Column(&TModel_StoragePlace::Name),
                  crib = StoragePlaceCodec().Column(TTableId::Toolcrib);
        // A place without a crib gets -1, the value that stands for no crib. A search in a chosen
        // crib doesn't find it, but ElsewhereThan counts it, so its name stays taken.
        for (int row = 0; row < p.RecordCount(); ++row)
            if (!p.CellIsNull(row, id))
                places_.emplace(KeyOf(p.CellText(row, name)),
                                TStoredPlace{static_cast<int32_t>(p.CellInteger(row, id)),
                                             p.CellIsNull(row, crib) ? -1 : static_cast<int32_t>(p.CellInteger(row, crib))});
    }
    // The crib's place of the name, or none.
    std::optional<int32_t> In(const std::string& key, int32_t crib) const {
        auto [from, to] = places_.equal_range(key);
        for (auto it = from; it != to; ++it)
            if (it->second.CribId == crib) return it->second.Id;
        return std::nullopt;
    }
    // Whether a place of another crib has the name.
    bool ElsewhereThan(const std::string& key, int32_t crib) const {
        auto [from, to] = places_.equal_range(key);
        for (auto it = from; it != to; ++it)
            if (it->second.CribId != crib) return true;
        return false;
    }

private:
    // A multimap, because the system place gives the same key once for each crib; a plain map
    // would keep one of them and lose the rest.
    std::unordered_multimap<std::string, TStoredPlace> places_;
};

// Matches a place by its name within the crib the row goes to, and checks a new name against the
// other cribs too. An update changes the description, never the name or the crib.
class TPlacePlanner : public TImportPlanner {
public:
    explicit TPlacePlanner(const TImportOptions& options)
        : update_(options.UpdateExisting), cribs_(options.ToolCribId) {}

    TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) override {
        const std::string name = TextOfSize(row.Text(pName), StoragePlaceCodec().Size(&TModel_StoragePlace::Name), Caption(pName));
        if (name.empty()) throw EImportRowRefused(Caption(pName), "Místo musí mít zadán název !");
        const int32_t crib = cribs_.Choose(row.Text(pCrib), Caption(pCrib));
        const std::string key = KeyOf(name);
        // The key holds the name without the crib, so the same new name for two cribs is refused
        // on the second row.
        if (auto earlier = inFile_.find(key); earlier != inFile_.end())
            throw EImportRowRefused(Caption(pName), "Místo „" + name + "“ je v souboru již na řádku " +
                                                        std::to_string(earlier->second) + ".");
        std::unique_ptr<TModel_StoragePlace> stored;
        // The chosen crib is searched first. Other cribs have the system place too, so the second
        // test alone would refuse it as taken.
        if (auto id = stored_.In(key, crib)) {
            stored = TmgrStoragePlace::Instance().GetById(*id);
        } else if (stored_.ElsewhereThan(key, crib)) {
            throw EImportRowRefused(Caption(pName), "Místo se zadaným názvem již existuje !");
        }
        inFile_.emplace(key, row.Number());
        const std::string cribText = CribNumberText(crib);
        if (stored && !update_) {
            display = {stored->Name, stored->Description, cribText};
            return TImportAction::Skip;
        }
        TPlanned planned;
        planned.Place = stored ? CopyOwned(stored.get()) : std::make_unique<TModel_StoragePlace>();
        if (!stored) {
            planned.Place->Name = name;
            // Set for a new place only; the copy of a stored one was found in this crib already.
            planned.Place->SetToolCrib(cribs_.Crib(crib));
        }
        if (row.Mapped(pDescription))
            planned.Place->Description =
                TextOfSize(row.Text(pDescription), StoragePlaceCodec().Size(&TModel_StoragePlace::Description), Caption(pDescription));
        display = {planned.Place->Name, planned.Place->Description, cribText};
        planned.Stored = std::move(stored);
        const TImportAction action = planned.Stored ? TImportAction::Update : TImportAction::Insert;
        planned_.push_back(std::move(planned));
        return action;
    }

    void Apply(const std::function<void(int)>& step) override {
        int done = 0;
        for (TPlanned& planned : planned_) {
            StorePlanned(StoragePlaceCodec(), TmgrStoragePlace::Instance(), *planned.Place, planned.Stored.get());
            step(++done);
        }
    }

private:
    struct TPlanned {
        std::unique_ptr<TModel_StoragePlace> Place;
        std::unique_ptr<TModel_StoragePlace> Stored;
    };
    static std::string Caption(PlaceField field) { return CaptionOf(TImportKind::StoragePlaces, field); }

    bool update_;
    TCribChooser cribs_;
    TStoredPlaces stored_;
    std::unordered_map<std::string, int> inFile_;
    std::vector<TPlanned> planned_;
};

// ---------------------------------------------------------------------------------------------------------
// Opening stock

enum StockField { sArticle, sCrib, sPlace, sAmount, sPiece, sAsset, sSerial, sExpiry, sWarning, sPrice, sNote };

constexpr const char* kOpeningStockNote = "Počáteční stav";

// Plans stock receipts. Nothing is matched against stock already stored: each accepted row is an
// insert and becomes an entry voucher of its own, so UpdateExisting isn't read, and two rows for
// the same bulk material and place give two vouchers.
class TStockPlanner : public TImportPlanner {
public:
    explicit TStockPlanner(const TImportOptions& options) : cribs_(options.ToolCribId) {
        // One entry subtype serves all the vouchers. If there is none, the import ends here,
        // before a row is planned, instead of in the middle of Apply.
        auto subtypes = TmgrVoucherSubtype::Instance().ListForKind(vtEntry);
        subtype_ = TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
        if (!subtype_) throw EVELDException("Data výdejny nemají žádný podtyp dokladu příjmu; počáteční stav nelze přijmout.");
        // Collects the pairs of article and piece number in use. PieceOf adds the numbers from the
        // file to the same set, so one lookup covers both.
        const TMemTable& p = GetDatabase().mdPiece();
        const int article = PieceCodec().Column(&TModel_Piece::ArticleId), number = PieceCodec().Column(&TModel_Piece::Number);
        for (int row = 0; row < p.RecordCount(); ++row)
            if (!p.CellIsNull(row, article) && !p.CellIsNull(row, number))
                pieces_.emplace(p.CellInteger(row, article), p.CellInteger(row, number));
    }

    TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) override {
        TPlanned planned;
        // The number is required here: a blank or "přidělí systém" is refused, since stock can be
        // received only for an article that exists.
        const int64_t number = WholeOfText(row.Text(sArticle), Caption(sArticle), TmgrArticle::MaxNumber);
        planned.Article = ArticleOfNumber(number);
        const TModel_Article& article = *planned.Article;
        planned.CribId = cribs_.Choose(row.Text(sCrib), Caption(sCrib));
        planned.PlaceId = PlaceOf(row.Text(sPlace), planned.CribId);
        if (row.Text(sAmount).empty()) throw EImportRowRefused(Caption(sAmount), "Množství musí být vyplněno.");
        const std::optional<double> amount = NumberOfText(row.Text(sAmount));
        if (!amount) throw EImportRowRefused(Caption(sAmount), "Množství „" + std::string(row.Text(sAmount)) + "“ není číslo.");
        // Zero passes, so a bulk material can be received with amount 0; a piece can't, as it
        // needs 1 below.
        if (*amount < 0) throw EImportRowRefused(Caption(sAmount), "Nelze přijmout záporné množství!");
        planned.Amount = *amount;
        // The article's own price holds unless the row gives one; a 0 in the row counts as given.
        planned.UnitPrice = article.Price;
        if (!row.Text(sPrice).empty()) planned.UnitPrice = AmountOfText(row.Text(sPrice), Caption(sPrice), "Cena");
        planned.Note = kOpeningStockNote;
        if (!row.Text(sNote).empty())
            planned.Note = TextOfSize(row.Text(sNote), VoucherCodec().Size(&TModel_Voucher::Note), Caption(sNote));
        if (article.Registration == arPieces) {
            // Each piece has its own number and dates, so three pieces take three rows with amount
            // 1, and one row with 3 is refused.
            if (!SameAmount(planned.Amount, 1))
                throw EImportRowRefused(Caption(sAmount), "Kusově evidovaný materiál se přijímá po jednom kusu (množství 1).");
            planned.Piece = PieceOf(row, article);
        } else {
            // A filled piece column on a bulk material is refused instead of ignored, so that no
            // serial number or expiry date gets lost unnoticed.
            for (StockField field : {sPiece, sAsset, sSerial, sExpiry, sWarning})
                if (!row.Text(field).empty())
                    throw EImportRowRefused(Caption(field), "Hromadně evidovaný materiál nemá jednotlivé kusy.");
        }
        const TModel_Piece* piece = planned.Piece.get();
        // The order is that of StockField. PlaceOf has put the place into placeNames_ by now, so
        // the lookup finds it. A piece number not above 0 is one PieceOf left unset, shown as
        // "přidělí systém", which AssignsNumber also understands. The expiry date appears only if
        // the row gave one, so the default of a new piece isn't shown as a real date.
        display = {std::to_string(article.Number), CribNumberText(planned.CribId), placeNames_[planned.PlaceId],
                   FormatFloat("0.###", planned.Amount),
                   piece ? (piece->Number > 0 ? std::to_string(piece->Number) : std::string("přidělí systém")) : "",
                   piece ? piece->AssetNumber : "", piece ? piece->SerialNumber : "",
                   piece && row.Mapped(sExpiry) && !row.Text(sExpiry).empty() ? DateText(piece->ExpiryDate) : "",
                   piece ? std::to_string(piece->ExpiryWarningDays) : "", FormatFloat("0.00", planned.UnitPrice), planned.Note};
        planned_.push_back(std::move(planned));
        return TImportAction::Insert;
    }

    // Can run only once for a plan: each piece is moved out of it into its voucher, and a second
    // run would find none.
    void Apply(const std::function<void(int)>& step) override {
        TmgrVoucher& vouchers = TmgrVoucher::Instance();
        // Read once before the loop, so that all vouchers of the import share one effective date.
        const TDateTime now = dmCommon().CurrentDateTime();
        int done = 0;
        for (TPlanned& planned : planned_) {
            TModel_EntryVoucher voucher;
            voucher.EffectiveDate = now;
            // The planned article is const and shared by the rows that name it, so each voucher
            // gets one fetched by id. The subtype is copied for the same reason: later rows need
            // it again.
            voucher.SetArticle(TmgrArticle::Instance().GetById(planned.Article->Id));
            voucher.SetSubtype(CopyOwned(subtype_.get()));
            voucher.SetToolCrib(cribs_.Crib(planned.CribId));
            voucher.AmountIn = planned.Amount;
            voucher.StoragePlaceId = planned.PlaceId;
            voucher.Note = planned.Note;
            if (planned.Piece) voucher.SetPiece(std::move(planned.Piece));
            vouchers.PostMaterialEntryNoCommit(voucher, planned.UnitPrice);
            step(++done);
        }
    }

private:
    struct TPlanned {
        // Shared with articles_, so many rows for one material hold a single article.
        std::shared_ptr<const TModel_Article> Article;
        int32_t CribId = -1;
        int32_t PlaceId = -1;
        double Amount = 0;
        double UnitPrice = 0;
        std::string Note;
        std::unique_ptr<TModel_Piece> Piece;
    };
    static std::string Caption(StockField field) { return CaptionOf(TImportKind::OpeningStock, field); }

    // Fetches a known article once per number. An unknown number isn't remembered, so a further
    // row with it is looked up and refused again.
    std::shared_ptr<const TModel_Article> ArticleOfNumber(int64_t number) {
        if (auto known = articles_.find(number); known != articles_.end()) return known->second;
        std::shared_ptr<const TModel_Article> article = TmgrArticle::Instance().GetByNumber(number);
        if (!article) throw EImportRowRefused(Caption(sArticle), "Neznámý materiál číslo " + std::to_string(number) + ".");
        articles_.emplace(number, article);
        return article;
    }

    // The place of the crib named by text; the crib's system place when text is empty.
    int32_t PlaceOf(std::string_view text, int32_t crib) {
        const std::string name = text.empty() ? std::string(TModel_StoragePlace::UnplacedName) : std::string(text);
        const std::optional<int32_t> place = places_.In(KeyOf(name), crib);
        if (!place)
            throw EImportRowRefused(Caption(sPlace), "Neznámé místo uložení „" + name + "“ ve výdejně " + CribNumberText(crib) + ".");
        // Keeps the spelling of the first row that names the place, and the preview uses it for
        // later rows too: after "regál a", a row "Regál A" also shows "regál a".
        placeNames_.emplace(*place, name);
        return *place;
    }

    std::unique_ptr<TModel_Piece> PieceOf(const TImportRow& row, const TModel_Article& article) {
        auto piece = std::make_unique<TModel_Piece>();
        if (!AssignsNumber(row.Text(sPiece))) {
            piece->Number = static_cast<int32_t>(WholeOfText(row.Text(sPiece), Caption(sPiece), 2147483647));
            // The emplace both tests and claims the number: false means that the article has such
            // a piece stored or an earlier row took it. The key is the pair, so piece 5 of one
            // article doesn't block piece 5 of another.
            if (!pieces_.emplace(article.Id, piece->Number).second)
                throw EImportRowRefused(Caption(sPiece), "Kus číslo " + std::to_string(piece->Number) + " materiálu " +
                                                             std::to_string(article.Number) + " již existuje.");
        }
        piece->AssetNumber = TextOfSize(row.Text(sAsset), PieceCodec().Size(&TModel_Piece::AssetNumber), Caption(sAsset));
        piece->SerialNumber = TextOfSize(row.Text(sSerial), PieceCodec().Size(&TModel_Piece::SerialNumber), Caption(sSerial));
        // Blank cells for expiry and warning keep the defaults of a new piece.
        if (!row.Text(sExpiry).empty()) piece->ExpiryDate = DateOfText(row.Text(sExpiry), Caption(sExpiry));
        if (!row.Text(sWarning).empty()) piece->ExpiryWarningDays = CountOfText(row.Text(sWarning), Caption(sWarning));
        return piece;
    }

    TCribChooser cribs_;
    TStoredPlaces places_;
    std::unordered_map<int32_t, std::string> placeNames_;
    std::unordered_map<int64_t, std::shared_ptr<const TModel_Article>> articles_;
    std::set<std::pair<int64_t, int64_t>> pieces_;  // (article id, piece number) stored or planned
    std::unique_ptr<TModel_VoucherSubtype> subtype_;
    std::vector<TPlanned> planned_;
};

}  // namespace

// The planner's constructor reads the stored records, so its lookup maps show the tables as they
// are at this call; records added later don't get into them. The switch has no default branch,
// which lets a compiler warn about a kind without a case, and the throw after it catches a value
// outside the enum.
std::unique_ptr<TImportPlanner> CreateImportPlanner(const TImportOptions& options) {
    switch (options.Kind) {
        case TImportKind::Articles: return std::make_unique<TArticlePlanner>(options);
        case TImportKind::Workers: return std::make_unique<TWorkerPlanner>(options);
        case TImportKind::Departments: return std::make_unique<TDepartmentPlanner>(options);
        case TImportKind::StoragePlaces: return std::make_unique<TPlacePlanner>(options);
        case TImportKind::OpeningStock: return std::make_unique<TStockPlanner>(options);
    }
    throw EVELDException("Neočekávaná hodnota");
}

}  // namespace tulma
