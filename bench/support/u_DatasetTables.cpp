/*
 * Creates an empty in-memory table for each schema, kept at the index of the schema's id, and
 * later writes the tables out through the store's format and file writer. A TRecordWriter opens an
 * append in its constructor, fills fields by name through chained setters, and closes the append
 * with Post or, failing that, with Cancel in its destructor.
 */
#include "u_DatasetTables.h"

#include "store/u_CommitJournal.h"
#include "store/u_TableFile.h"

namespace tulma::bench {

TDatasetTables::TDatasetTables() {
    for (const auto& schema : TableSchemas()) {
        auto table = std::make_unique<TMemTable>(schema.TableName);
        DefineTable(schema, *table);
        tables_[static_cast<size_t>(schema.Id)] = std::move(table);
    }
}

void TDatasetTables::WriteAll(const std::filesystem::path& dir) {
    for (const auto& schema : TableSchemas()) {
        TTableFileFormat format(schema, Table(schema.Id));
        TDurableFileWriter writer(dir / schema.FileName);
        format.Write(writer);
        writer.Finish();
    }
    // Comes after the last Finish, so one call covers the directory entries of all the files.
    SyncDirectory(dir);
}

TRecordWriter::TRecordWriter(TMemTable& table) : table_(table) { table_.Append(); }

TRecordWriter::~TRecordWriter() {
    if (!posted_) table_.Cancel();
}

TRecordWriter& TRecordWriter::Int(std::string_view field, int64_t value) {
    table_.FieldByName(field).SetAsInteger(value);
    return *this;
}

TRecordWriter& TRecordWriter::Float(std::string_view field, double value) {
    table_.FieldByName(field).SetAsFloat(value);
    return *this;
}

TRecordWriter& TRecordWriter::Date(std::string_view field, TDateTime value) {
    table_.FieldByName(field).SetAsDateTime(value);
    return *this;
}

TRecordWriter& TRecordWriter::Text(std::string_view field, std::string_view value) {
    table_.FieldByName(field).SetAsString(value);
    return *this;
}

TRecordWriter& TRecordWriter::Flag(std::string_view field, bool value) {
    table_.FieldByName(field).SetAsString(value ? "T" : "F");
    return *this;
}

void TRecordWriter::Post() {
    table_.Post();
    // Set only once the table's Post has returned; if that raises, the destructor still cancels
    // the record.
    posted_ = true;
}

}  // namespace tulma::bench
