#include "store/u_TableFile.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <future>
#include <thread>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_ParallelRuns.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

void AppendTag(std::string& out, char open, std::string_view tag) {
    out.push_back('<');
    if (open == '/') out.push_back('/');
    out.append(tag);
}

// A value an element's read rule refused, with the element's tag, so the message can name the record,
// the element and (through the rule's own message) the field.
class TElementError : public Exception {
public:
    TElementError(std::string_view tag, const std::string& message) : Exception(message), Tag(tag) {}
    std::string Tag;
};

// ", záznam N, element „tag“: message" or ", záznam N: message".
std::string RecordErrorText(int recordNumber, const std::exception& error) {
    std::string text = ", záznam " + std::to_string(recordNumber);
    if (auto* element = dynamic_cast<const TElementError*>(&error)) text += ", element „" + element->Tag + "“";
    return text + ": " + error.what();
}

// A record the table refused while a piece was read; its number is known only where the pieces are joined.
struct TRecordFailure {
    std::exception_ptr Cause;
};

// Raises the error of a refused record as the load reports it: the file, the number the record would have
// had in table (the records before it all in), the element and the field's message.
[[noreturn]] void RaiseRecordError(const TMemTable& table, const std::filesystem::path& path,
                                   const std::exception_ptr& cause) {
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& error) {
        throw Exception("Chyba v souboru " + path.string() + RecordErrorText(table.RecordCount() + 1, error));
    }
}

}  // namespace

// The field indexes and pointers gathered here serve later loads and writes, so schema and table
// must outlive this object and the table's fields must not be rebuilt meanwhile.
TTableFileFormat::TTableFileFormat(const TTableSchema& schema, TMemTable& table) : schema_(&schema), table_(&table) {
    for (const auto& column : schema.Columns) {
        const TField& field = table.FieldByName(column.Field);
        std::string tag(column.Tag);
        bindings_.push_back({column.Tag, field.Index(), field.DataType(), column.Rule, column.ZeroDateWrittenEmpty,
                             "\t\t<" + tag + ">", "</" + tag + ">\n"});
        if (column.Rule == TReadRule::ArticleSortCode) sortDescription_ = &table.FieldByName("artc_sort_desc");
    }
    for (const auto& value : schema.Defaults) defaults_.push_back({&table.FieldByName(value.Field), value.Text});
}

// Files written by the program keep the writing order, so the element after the previous one is tried
// first; any other order falls back to a walk over the table's tags.
int TTableFileFormat::BindingOf(TXmlElement element, size_t& expected) const {
    if (expected < bindings_.size() && element.HasTag(bindings_[expected].Tag)) return static_cast<int>(expected++);
    std::string_view tag = element.Tag();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].Tag == tag) {
            // Reading goes on after the element found, so one missing tag costs a single walk:
            // with bindings a, b, c and a record holding a, c, the walk finds c at 2 and sets
            // expected to 3.
            expected = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TTableFileFormat::ApplyRule(const TBinding& binding, std::string_view text) const {
    try {
        ApplyRuleUnchecked(binding, text);
    } catch (const std::exception& error) {
        throw TElementError(binding.Tag, error.what());
    }
}

void TTableFileFormat::SetDefaults() const {
    // Runs before the elements are applied, so that a value read from the file overrides its
    // default.
    for (const auto& preset : defaults_) preset.Field->SetAsString(preset.Text);
}

// The rules differ in strictness: Text and Amount raise for what they cannot take, while Int0 and
// ArticleSortCode fall back to 0.
void TTableFileFormat::ApplyRuleUnchecked(const TBinding& binding, std::string_view text) const {
    TField& field = table_->Fields(binding.Field);
    switch (binding.Rule) {
        case TReadRule::Text:
            // Bytes that are not UTF-8 must be stopped here, since Write puts stored texts under a
            // UTF-8 declaration. The position in the message counts from 1.
            if (size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
            {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
                throw Exception("text obsahuje na " + std::to_string(bad + 1) + ". bajtu hodnotu " + byte +
                                ", která v kódování souboru není znakem (pole " + field.FieldName() + ")");
            }
            field.SetAsString(text);
            return;
        case TReadRule::NotRead: return;
        case TReadRule::Amount: {
            double value = 0.0;
            // A blank amount raises nothing and is stored as a number, not as null. Other text
            // that TryParseDecimal refuses gets a second reading by ParseDecimal before it counts
            // as an error.
            if (!TryParseDecimal(text, value) && !IsBlank(text)) {
                try {
                    value = ParseDecimal(text);
                } catch (const Exception&) {
                    throw Exception("Hodnota '" + std::string(text) + "' není platné číslo (pole " + field.FieldName() +
                                    ")");
                }
            }
            field.SetAsFloat(value);
            return;
        }
        case TReadRule::Int0:
        case TReadRule::ArticleSortCode: {
            int64_t value = StrToInt64Default(TrimView(text), 0);
            int64_t low = field.DataType() == TFieldType::Smallint ? std::numeric_limits<int16_t>::min()
                                                                  : std::numeric_limits<int32_t>::min();
            int64_t high = field.DataType() == TFieldType::Smallint ? std::numeric_limits<int16_t>::max()
                                                                   : std::numeric_limits<int32_t>::max();
            // SetAsInteger would raise for a value outside the field's type, so such a value
            // becomes 0 first: 70000 gives 0 in a Smallint field and stays 70000 in an Integer
            // one.
            if (value < low || value > high) value = 0;
            field.SetAsInteger(value);
            if (binding.Rule == TReadRule::ArticleSortCode && sortDescription_ != nullptr)
                sortDescription_->SetAsString(ArticleSortName(static_cast<int>(value)));
            return;
        }
    }
}

void TTableFileFormat::Load(TXmlDocument& document, const std::filesystem::path& path) const {
    const int fd = OpenTableFile(path);
    struct TCloseOnExit {
        int fd;
        ~TCloseOnExit() {
            if (fd >= 0) ::close(fd);
        }
    } close{fd};
    LoadOpened(document, path, fd);
}

void TTableFileFormat::LoadOpened(TXmlDocument& document, const std::filesystem::path& path, int fd) const {
    struct TClearOnExit {
        TXmlDocument& document;
        ~TClearOnExit() { document.Clear(); }
    } clear{document};
    if (fd < 0) return;
    // Only a file whose records all carry the record tag can be cut before one.
    const std::string_view recordTag = schema_->ChecksRecordTag ? std::string_view(schema_->RecordTag) : std::string_view();
    if (!document.LoadFromDescriptorInPieces(fd, recordTag, split_))
        throw Exception("Soubor " + path.string() + " nelze načíst: " + document.LoadError() + ".");
    if (document.PieceCount() > 1) LoadPieces(document, path);
    else LoadRecords(document, path);
}

int TTableFileFormat::OpenTableFile(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, O_NONBLOCK keeps the call from waiting on
    // a FIFO that has no writer, and O_CLOEXEC closes the descriptor in programs started by exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) return fd;
    if (errno == ENOENT) return -1;
    if (errno == ELOOP)
        throw Exception("Soubor " + path.string() +
                        " nelze načíst: je to symbolický odkaz; tabulky se čtou jen z obyčejných souborů.");
    if (errno == EISDIR) throw Exception("Soubor " + path.string() + " nelze načíst: je to adresář, ne soubor.");
    throw Exception("Soubor " + path.string() + " nelze načíst: " + SystemErrorText(errno) + ".");
}

void TTableFileFormat::LoadRecords(TXmlDocument& document, const std::filesystem::path& path) const {
    const TXmlElement first = document.FirstOfPiece(0);
    // Room beyond the file's records for the appends that follow a load (a run's postings), so the first of
    // them copies no column (GrowthRoom).
    table_->Reserve(GrowthRoom(table_->RecordCount() + RecordCountOf(first)));
    try {
        AppendPiece(first);
    } catch (const TRecordFailure& failure) {
        RaiseRecordError(*table_, path, failure.Cause);
    }
}

void TTableFileFormat::LoadPieces(TXmlDocument& document, const std::filesystem::path& path) const {
    struct TPiece {
        std::unique_ptr<TMemTable> Table;
        std::unique_ptr<TTableFileFormat> Format;
        std::exception_ptr Failure;
    };
    std::vector<TPiece> pieces(document.PieceCount());
    for (TPiece& piece : pieces) {
        piece.Table = std::make_unique<TMemTable>(table_->TableName());
        DefineTable(*schema_, *piece.Table);
        piece.Format = std::make_unique<TTableFileFormat>(*schema_, *piece.Table);
    }
    RunInParallel(pieces.size(), [&](size_t i) {
        TPiece& piece = pieces[i];
        const TXmlElement first = document.FirstOfPiece(i);
        piece.Table->Reserve(RecordCountOf(first));
        try {
            piece.Format->AppendPiece(first);
        } catch (const TRecordFailure& failure) {
            piece.Failure = failure.Cause;
        }
    });
    // The records hold their own copies of the texts now: the parse memory goes before the columns double.
    // It lies in the arenas of the threads that parsed, which give memory back to the system only while
    // the allocator's trim threshold is its fixed default; one raised by freed large blocks would keep
    // whole arenas resident after the load.
    static const bool kTrimFixed = ::mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1;
    static_cast<void>(kTrimFixed);
    document.Clear();
    // As one reading in file order: the records up to the first refused one, then its error.
    std::vector<const TMemTable*> joined;
    int records = 0;
    std::exception_ptr failure;
    for (const TPiece& piece : pieces) {
        joined.push_back(piece.Table.get());
        records += piece.Table->RecordCount();
        failure = piece.Failure;
        if (failure) break;
    }
    table_->Reserve(GrowthRoom(table_->RecordCount() + records));
    table_->AppendColumnsOf(joined);
    if (failure) RaiseRecordError(*table_, path, failure);
}

void TTableFileFormat::AppendPiece(TXmlElement first) const {
    constexpr size_t kRecordsPerBatch = 1024;
    TRecordTexts texts;
    for (TXmlElement record = first; record;) {
        record = ReadRecords(record, kRecordsPerBatch, texts);
        AppendRecords(texts);
    }
}

int TTableFileFormat::RecordCountOf(TXmlElement first) {
    int records = 0;
    for (TXmlElement record = first; record; record = record.NextSibling()) ++records;
    return records;
}

// Only collects, without touching the table. Values holds the texts of the whole batch in a row
// and RecordEnds the index after each record's last value: records with 3 and 2 known elements
// give 3 and 5. The result is the first record not yet read, where the next batch starts.
TXmlElement TTableFileFormat::ReadRecords(TXmlElement record, size_t maxRecords, TRecordTexts& texts) const {
    texts.Values.clear();
    texts.RecordEnds.clear();
    const std::string_view recordTag = schema_->RecordTag;
    for (; record && texts.RecordEnds.size() < maxRecords; record = record.NextSibling()) {
        if (schema_->ChecksRecordTag && !record.HasTag(recordTag)) continue;
        size_t expected = 0;
        for (TXmlElement element = record.FirstChild(); element; element = element.NextSibling()) {
            int binding = BindingOf(element, expected);
            // Unknown elements are passed over in silence here, unlike in ApplyRecordElement,
            // which refuses them.
            if (binding >= 0) texts.Values.push_back({binding, element.Content()});
        }
        texts.RecordEnds.push_back(texts.Values.size());
    }
    return record;
}

void TTableFileFormat::AppendRecords(const TRecordTexts& texts) const {
    size_t value = 0;
    for (size_t end : texts.RecordEnds) {
        try {
            table_->Append();
            SetDefaults();
            for (; value < end; ++value) {
                const TRecordTexts::TValue& text = texts.Values[value];
                ApplyRule(bindings_[static_cast<size_t>(text.Binding)], text.Text);
            }
            table_->Post();
        } catch (const std::exception&) {
            table_->Cancel();
            throw TRecordFailure{std::current_exception()};
        }
    }
}

// Appends nothing for a null, which AppendRecordElement recognises by the unchanged length. Null
// is marked differently by type: a flag for integers, a special value for reals and dates, a
// special length for texts.
void TTableFileFormat::AppendValue(std::string& out, const TBinding& binding, int row) const {
    const TColumn& column = table_->ColumnStorage().columns[static_cast<size_t>(binding.Field)];
    const size_t r = static_cast<size_t>(row);
    switch (binding.Type) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            if (column.integerNulls[r] == 0) AppendIntegerText(out, column.integers[r]);
            return;
        case TFieldType::Float:
            if (!IsNullReal(column.reals[r])) AppendFloatText(out, column.reals[r]);
            return;
        case TFieldType::Date: {
            const double days = column.reals[r];
            // With ZeroDateWrittenEmpty a date of 0 is written just like a null, so the file no
            // longer tells the two apart.
            if (IsNullReal(days) || (days == 0.0 && binding.ZeroDateWrittenEmpty)) return;
            TDateTime(days).AppendShortDateText(out);
            return;
        }
        case TFieldType::String:
            if (column.lengths[r] != kNullLength) AppendXmlEscaped(out, column.Text(r));
            return;
    }
}

void TTableFileFormat::AppendRecordElement(std::string& out, int row) const {
    out += '\t';
    out += '<';
    out += schema_->RecordTag;
    out += ">\n";
    for (const auto& binding : bindings_) {
        // The value goes straight after the opening tag; an empty one turns the element into "<tag />".
        out += binding.Open;
        const size_t valueStart = out.size();
        AppendValue(out, binding, row);
        if (out.size() == valueStart) {
            out.pop_back();  // the ">" of the opening tag
            out += " />\n";
        } else {
            out += binding.Close;
        }
    }
    out += "\t</";
    out += schema_->RecordTag;
    out += ">\n";
}

// The key is the first bound value as the file would hold it, texts XML-escaped, so it compares
// with another KeyText rather than with a raw field text. A null gives an empty key.
std::string TTableFileFormat::KeyText(int row) const {
    std::string key;
    if (!bindings_.empty()) AppendValue(key, bindings_.front(), row);
    return key;
}

bool TTableFileFormat::IsRecordElement(TXmlElement element) const {
    return !schema_->ChecksRecordTag || element.HasTag(schema_->RecordTag);
}

// A row of 0 or more is the zero-based record to overwrite, so 0 selects record number 1; a
// negative row appends a new record.
void TTableFileFormat::ApplyRecordElement(TXmlElement record, int row) const {
    if (row >= 0) {
        table_->SetRecNo(row + 1);
        table_->Edit();
    } else {
        table_->Append();
    }
    try {
        // Cleared first, so a field whose element is absent ends up as in a new record instead of
        // keeping its old value.
        if (row >= 0)
            for (int i = 0; i < table_->FieldCount(); ++i) table_->Fields(i).Clear();
        SetDefaults();
        size_t expected = 0;
        for (TXmlElement element = record.FirstChild(); element; element = element.NextSibling()) {
            const int binding = BindingOf(element, expected);
            if (binding < 0) throw Exception("tabulka nemá element „" + std::string(element.Tag()) + "“");
            ApplyRule(bindings_[static_cast<size_t>(binding)], element.Content());
        }
        table_->Post();
    } catch (...) {
        // The setters write to pending cells, so a cancelled edit leaves the posted record as it
        // was.
        table_->Cancel();
        throw;
    }
}

void TTableFileFormat::Write(TDurableFileWriter& writer) const {
    // Records go straight into the writer's buffer, which writes itself out whenever it has filled up.
    writer.WriteWhileComposing();
    std::string& out = writer.Buffer();
    out += kDeclaration;
    AppendTag(out, '<', schema_->RootTag);
    out += ">\n";
    const int count = table_->RecordCount();
    // Composing the text costs several times what the kernel takes to store it, so a large table is
    // composed in pieces of about a buffer each by a few threads at once, and the pieces are written in
    // order. The threads only read the columns: the caller waits, or the table is a snapshot of its own.
    constexpr int kRowsPerPiece = 2048;
    const unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    if (count <= 2 * kRowsPerPiece || threads < 2) {
        for (int row = 0; row < count; ++row) {
            AppendRecordElement(out, row);
            writer.FlushIfFull();
        }
    } else {
        auto compose = [this, count](int first, std::string piece) {
            const int last = std::min(count, first + kRowsPerPiece);
            for (int row = first; row < last; ++row) AppendRecordElement(piece, row);
            return piece;
        };
        // Twice as many pieces in hand as threads, so composing goes on while the earlier ones are written;
        // the memory of the pieces written is filled again.
        std::deque<std::future<std::string>> pieces;
        std::vector<std::string> spent;
        int next = 0;
        while (next < count || !pieces.empty()) {
            while (next < count && pieces.size() < 2 * threads) {
                std::string piece;
                if (!spent.empty()) {
                    piece = std::move(spent.back());
                    spent.pop_back();
                }
                pieces.push_back(std::async(std::launch::async, compose, next, std::move(piece)));
                next += kRowsPerPiece;
            }
            std::string piece = pieces.front().get();
            pieces.pop_front();
            writer.AppendPiece(piece);
            spent.push_back(std::move(piece));
        }
    }
    std::string& tail = writer.Buffer();
    AppendTag(tail, '/', schema_->RootTag);
    tail += ">\n";
    writer.FlushIfFull();
}

}  // namespace tulma
