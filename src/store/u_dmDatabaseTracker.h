// What the two halves of TdmDatabase share (the table files and journal in u_dmDatabase.cpp, the database
// in u_dmDatabaseLink.cpp): the tracker that follows each stored table, the link to a database, and a few
// helpers. Private to them.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_XmlDocument.h"
#include "store/postgresql/u_PgCommit.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/postgresql/u_PgSchema.h"
#include "store/postgresql/u_PgTableCopy.h"
#include "store/u_dmDatabase.h"

namespace tulma::dmdatabase {

inline std::string LogPrefix() { return "TdmDatabase."; }

// The decimal text of an Integer cell, or an empty text for null.
inline std::string IdKey(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return {};
    return std::to_string(table.CellInteger(row, field));
}

// An attribute value as XML text: the escapes of character data and the quote.
inline void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    std::string escaped;
    AppendXmlEscaped(escaped, value);
    for (char c : escaped) {
        if (c == '"') out += "&quot;";
        else out += c;
    }
    out += '"';
}

// The stored table whose file is named fileName, or none.
inline const TTableSchema* SchemaOfFile(std::string_view fileName) {
    for (const auto& schema : TableSchemas())
        if (fileName == schema.FileName) return &schema;
    return nullptr;
}

}  // namespace tulma::dmdatabase

namespace tulma {

// One row change of a commit to a database, in the order made: what the database is sent, and what takes
// it back in memory (the row, and its stored values as they were before an update or delete, exactly).
struct TdmDatabase::TTrackedChange {
    TPgRowChange Change;
    int Row = 0;
    std::string OldLine;  // COPY's text form
    bool Replaced = false;  // the whole table replaced: its rows are sent as they are at the commit
};

// Follows one stored table: logs each change of its rows in the journal's form until the next commit, and
// keeps the table's look-ups in step. In a store of a database it also records each change with the
// row's values before and after, for the commit's statements; a table without an identity then names the
// old row's values in the log, so another desk finds the row by them. Quiet, it only keeps the look-ups
// (changes that came from the database itself).
class TdmDatabase::TTableTracker : public TRowObserver {
public:
    TTableTracker(TTableId id, const TTableFileFormat& format, TMemTable& table)
        : id_(id), format_(format), copy_(PgTableOf(id), table), keyless_(PgTableOf(id).IdentityColumn < 0) {
        if (id == TTableId::Voucher) numbers_.emplace(table.FieldByName("vouc_no").Index());
        if (id == TTableId::Storage || id == TTableId::Piece) articles_.emplace(table.FieldByName("artc_id").Index());
    }

    void RowAppended(const TMemTable& table, int row) override {
        if (!Quiet && !replaced_) {
            log_ += "<append>\n";
            format_.AppendRecordElement(log_, row);
            log_ += "</append>\n";
            if (Recorded) Recorded->push_back({{id_, TPgRowChange::TKind::Insert, {}, copy_.RowValues(row)}, row, {}});
        }
        identity_.Appended(table, row);
        if (numbers_) numbers_->Appended(table, row);
        if (articles_) articles_->Appended(table, row);
    }
    void RowChanging(const TMemTable& table, int row) override {
        changingKey_ = format_.KeyText(row);
        if (!Quiet && !replaced_ && Recorded) {
            changingOld_ = copy_.RowValues(row);
            changingLine_ = CopyLine(row);
        }
        identity_.Changing(table, row);
        if (numbers_) numbers_->Changing(table, row);
        if (articles_) articles_->Changing(table, row);
    }
    void RowChanged(const TMemTable& table, int row) override {
        if (!Quiet && !replaced_) {
            log_ += "<update";
            dmdatabase::AppendAttribute(log_, "row", std::to_string(row));
            dmdatabase::AppendAttribute(log_, "key", changingKey_);
            log_ += ">\n";
            format_.AppendRecordElement(log_, row);
            if (Recorded) {
                if (keyless_) AppendOldLine(changingLine_);
                Recorded->push_back({{id_, TPgRowChange::TKind::Update, std::move(changingOld_), copy_.RowValues(row)},
                                     row, std::move(changingLine_)});
            }
            log_ += "</update>\n";
        }
        identity_.Changed(table, row);
        if (numbers_) numbers_->Changed(table, row);
        if (articles_) articles_->Changed(table, row);
    }
    void RowDeleting(const TMemTable& table, int row) override {
        if (!Quiet && !replaced_) {
            log_ += "<delete";
            dmdatabase::AppendAttribute(log_, "row", std::to_string(row));
            dmdatabase::AppendAttribute(log_, "key", format_.KeyText(row));
            if (Recorded) {
                std::string line = CopyLine(row);
                log_ += ">";
                if (keyless_) AppendOldLine(line);
                log_ += "</delete>\n";
                Recorded->push_back({{id_, TPgRowChange::TKind::Delete, copy_.RowValues(row), {}}, row, std::move(line)});
            } else {
                log_ += " />\n";
            }
        }
        identity_.Deleting(table, row);
        if (numbers_) numbers_->Deleting(table, row);
        if (articles_) articles_->Deleting(table, row);
    }
    void RowsReplaced(const TMemTable& table) override {
        if (!Quiet) {
            // The record will carry the whole table as the commit leaves it.
            log_.clear();
            if (Recorded && !replaced_) {
                TTrackedChange change{{id_, TPgRowChange::TKind::DeleteAll, {}, {}}, 0, {}};
                change.Replaced = true;
                Recorded->push_back(std::move(change));
            }
            replaced_ = true;
        }
        Reset(table);
    }

    void Reset(const TMemTable& table) {
        identity_.Reset(table);
        if (numbers_) numbers_->Reset(table);
        if (articles_) articles_->Reset(table);
    }
    // The table's part of a journal record: its logged changes, or the whole table when it was replaced
    // or marked changed without a logged change.
    void AppendChanges(std::string& out, const TMemTable& table) const {
        out += "<table";
        dmdatabase::AppendAttribute(out, "name", SchemaOf(id_).FileName);
        out += ">\n";
        if (replaced_ || log_.empty()) {
            out += "<replace>\n";
            for (int row = 0, count = table.RecordCount(); row < count; ++row) format_.AppendRecordElement(out, row);
            out += "</replace>\n";
        } else {
            out += log_;
        }
        out += "</table>\n";
    }
    // Whether a change of a row was logged since the last commit.
    bool HasChanges() const { return replaced_ || !log_.empty(); }
    void Forget() {
        log_.clear();
        replaced_ = false;
    }
    // The row's stored values as one line of COPY's text form (without its newline): how a table without
    // an identity names a row.
    std::string CopyLine(int row) const {
        std::string line;
        copy_.AppendRow(line, row);
        if (!line.empty()) line.pop_back();
        return line;
    }
    const TPgTableCopy& Copy() const { return copy_; }

    TIdentityIndex identity_;
    std::optional<TSortedValues> numbers_;
    std::optional<TGroupIndex> articles_;
    // Where a store of a database records the changes for its commit; none for a data directory.
    std::vector<TTrackedChange>* Recorded = nullptr;
    bool Quiet = false;

private:
    void AppendOldLine(const std::string& line) {
        log_ += "<old>";
        AppendXmlEscaped(log_, line);
        log_ += "</old>";
    }

    TTableId id_;
    const TTableFileFormat& format_;
    TPgTableCopy copy_;
    bool keyless_;
    std::string log_;
    bool replaced_ = false;
    std::string changingKey_;
    TPgRowValues changingOld_;
    std::string changingLine_;
};

// The database a store commits to: the connection its commits go through (with this desk's row in the
// list of working desks, for a writer), a second one that listens for the other desks' commits, and the
// last change-log sequence the tables hold.
struct TdmDatabase::TDatabaseLink {
    std::string Address;  // never shown: it may name a service file or hold other settings
    std::unique_ptr<TPgConnection> Commit;
    std::unique_ptr<TPgConnection> Listen;
    std::unique_ptr<TPgDesk> Desk;
    std::unique_ptr<TPgCommitWriter> Writer;
    int64_t Applied = 0;
    bool CatchUpDue = false;  // connected anew: what was committed meanwhile is still to be applied
    int64_t Heard = 0;        // the highest sequence a notification named
    bool ReloadDue = false;   // the tables are out of step with the database: they are to be loaded again
    std::array<bool, kTableCount> Touched{};  // by changes applied inside a commit, not yet reported
    std::chrono::steady_clock::time_point RetryAt;  // no new connection is tried before (after a failed one)
    std::string Login;
    std::vector<TTrackedChange> Recorded;
    TPgCommitHook Hook;

    bool Connected() const { return Commit && Listen && !Commit->Broken() && !Listen->Broken(); }
};

}  // namespace tulma
