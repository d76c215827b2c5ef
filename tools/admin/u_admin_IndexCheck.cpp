/*
 * Runs two separate checks over a loaded database and returns their findings as text lines. The
 * first walks the articles once, testing each number's written form and grouping record numbers by
 * value, then reports the groups with more than one holder. The second takes a table of rules, one
 * per index, builds a fresh index from each rule's table and field, and compares sorted copies of
 * the fresh and the stored entries. Row positions count from 0, while the record numbers in
 * indexes and findings count from 1.
 */
#include "u_admin_IndexCheck.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "store/u_dmDatabase.h"
#include "u_admin_Records.h"

namespace tulma::admin {
namespace {

using TEntry = std::pair<std::string, int>;

// Ties a stored index to the table, field and key function from which its entries can be derived
// again. KeyOf has to form keys just as the stored index does, otherwise matching records show up
// as both missing and extra.
struct TIndexRule {
    const char* Name;
    std::function<TDatabaseIndex&(TdmDatabase&)> StoredIndex;
    TTableId Table;
    const char* Field;
    // The key of a record, or none when the index leaves the record out.
    std::function<std::optional<std::string>(const TMemTable&, int row, int field)> KeyOf;
};

// A null field still gives an entry, under the empty key, so such records are expected in the
// index.
std::optional<std::string> DecimalOrEmpty(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return std::string();
    return std::to_string(table.CellInteger(row, field));
}

// The text is used without number conversion, so "0100001" and "100001" stay different keys here.
std::optional<std::string> TextAsStored(const TMemTable& table, int row, int field) {
    return std::string(table.CellText(row, field));
}

// Unlike DecimalOrEmpty, a null or -1 leaves the record out altogether; an entry for it in the
// stored index then counts as extra.
std::optional<std::string> WorkerKey(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field) || table.CellInteger(row, field) == -1) return std::nullopt;
    return std::to_string(table.CellInteger(row, field));
}

const std::vector<TIndexRule>& IndexRules() {
    static const std::vector<TIndexRule> rules = {
        {"ArticleNoIndex", [](TdmDatabase& d) -> TDatabaseIndex& { return d.ArticleNoIndex(); }, TTableId::Article,
         "artc_no", TextAsStored},
        {"ArticleRecordIndex", [](TdmDatabase& d) -> TDatabaseIndex& { return d.ArticleRecordIndex(); },
         TTableId::ArticleRecord, "artc_id", DecimalOrEmpty},
        {"VoucherArticleIndex", [](TdmDatabase& d) -> TDatabaseIndex& { return d.VoucherArticleIndex(); },
         TTableId::Voucher, "artc_id", DecimalOrEmpty},
        {"VoucherWorkerIndex", [](TdmDatabase& d) -> TDatabaseIndex& { return d.VoucherWorkerIndex(); },
         TTableId::Voucher, "wrkr_id", WorkerKey},
    };
    return rules;
}

// Entries are added in table order between BeginBuild and EndBuild, with row 0 entered as record
// 1.
TDatabaseIndex BuildFresh(const TIndexRule& rule, const TMemTable& table) {
    TDatabaseIndex index;
    index.BeginBuild();
    const int field = table.FieldByName(rule.Field).Index();
    for (int row = 0; row < table.RecordCount(); ++row)
        if (std::optional<std::string> key = rule.KeyOf(table, row, field)) index.Add(std::move(*key), row + 1);
    index.EndBuild();
    return index;
}

// Sorting by key and then record number gives both sides the same order, which set_difference
// requires. Keys compare as text, so "10" comes before "9".
std::vector<TEntry> SortedEntries(const TDatabaseIndex& index) {
    std::vector<TEntry> entries;
    for (int i = 0; i < index.Count(); ++i) entries.emplace_back(index.KeyAt(i), index.RecNoAt(i));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Only a descending pair of neighbours fails; equal keys may follow one another.
bool SortedByKey(const TDatabaseIndex& index) {
    for (int i = 1; i < index.Count(); ++i)
        if (index.KeyAt(i) < index.KeyAt(i - 1)) return false;
    return true;
}

void CompareIndex(const TIndexRule& rule, TdmDatabase& database, std::vector<std::string>& findings) {
    TDatabaseIndex& stored = rule.StoredIndex(database);
    const TMemTable& table = database.Table(rule.Table);
    const std::string prefix = std::string("Index ") + rule.Name + " (" + table.TableName() + "): ";
    std::vector<std::string> lines;
    // Order is tested on the stored index itself, because the sorted copies used below would hide
    // a wrong order.
    if (!SortedByKey(stored)) lines.push_back(prefix + "není seřazen podle klíče.");
    const std::vector<TEntry> expected = SortedEntries(BuildFresh(rule, table));
    const std::vector<TEntry> actual = SortedEntries(stored);
    std::vector<TEntry> missing, extra;
    // Repeats are counted: an entry held twice by the store and once by the fresh index leaves one
    // extra.
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    for (const auto& [key, recNo] : missing)
        lines.push_back(prefix + "chybí záznam " + std::to_string(recNo) + " s klíčem „" + key + "“.");
    for (const auto& [key, recNo] : extra)
        lines.push_back(prefix + "přebývá záznam " + std::to_string(recNo) + " s klíčem „" + key + "“.");
    // The limit covers the order line, missing and extra entries together, in that sequence. With
    // 13 lines, 10 are passed on and the closing line reports 3 more.
    const size_t shown = std::min(lines.size(), static_cast<size_t>(kMaxIndexLines));
    findings.insert(findings.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(shown));
    if (lines.size() > shown) findings.push_back(prefix + "dalších rozdílů: " + std::to_string(lines.size() - shown) + ".");
}

// The number the text is when it is decimal digits after an optional "-" (leading zeros allowed).
std::optional<int64_t> NumberValue(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text with a trailing rest such as "12a", and a number beyond 64 bits, both count as no
    // number; from_chars also takes no leading space or "+".
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string RecordList(const std::vector<int>& recNos) {
    std::string text;
    for (int recNo : recNos) text += (text.empty() ? "" : ", ") + std::to_string(recNo);
    return text;
}

}  // namespace

std::vector<std::string> FindUnsearchableArticleNumbers(TdmDatabase& database) {
    const TMemTable& articles = database.mdArticle();
    const int field = articles.FieldByName("artc_no").Index();
    const std::string suffix = std::string(" (artc_no).");
    std::vector<std::string> findings;
    // Record numbers by number value (or, for text that is no number, by the text itself), in table order.
    std::map<std::string, std::vector<int>> holders;
    std::vector<std::string> order;
    for (int row = 0; row < articles.RecordCount(); ++row) {
        const std::string name = RecordName(articles, TTableId::Article, row + 1);
        if (articles.CellIsNull(row, field) || articles.CellText(row, field).empty()) {
            findings.push_back(name + ": nemá vyplněné číslo materiálu" + suffix);
            // An article without a number takes no part in the search for repeats.
            continue;
        }
        const std::string text(articles.CellText(row, field));
        const std::optional<int64_t> value = NumberValue(text);
        // Writing the value back exposes other spellings: "007" reads as 7, which gives "7", and
        // "-0" gives "0".
        if (!value || std::to_string(*value) != text)
            findings.push_back(name + ": číslo materiálu „" + text +
                               "“ není celé číslo bez úvodních nul, podle čísla ho nelze najít" + suffix);
        // "0100001" and "100001" share the key "100001". Text that is no number cannot meet a
        // number's key, since it would then have been read as that number.
        const std::string key = value ? std::to_string(*value) : text;
        auto& list = holders[key];
        // The map sorts its keys, so the first appearance of each is noted here to report repeats
        // in table order.
        if (list.empty()) order.push_back(key);
        list.push_back(row + 1);
    }
    for (const auto& key : order)
        if (holders[key].size() > 1)
            findings.push_back(RecordKindName(TTableId::Article) + ": číslo materiálu „" + key +
                               "“ se opakuje v záznamech " + RecordList(holders[key]) + " (" + articles.TableName() +
                               ").");
    return findings;
}

std::vector<std::string> FindIndexDisagreements(TdmDatabase& database) {
    std::vector<std::string> findings;
    for (const auto& rule : IndexRules()) CompareIndex(rule, database, findings);
    return findings;
}

}  // namespace tulma::admin
