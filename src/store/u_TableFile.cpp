#include "store/u_TableFile.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_CommitJournal.h"

namespace tulma {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

void AppendInteger(std::string& out, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

// The same text as TDateTime::ShortDateText ("dd.MM.yyyy") without formatting through printf.
void AppendShortDate(std::string& out, double days) {
    TCalendarDate date = TDateTime(days).Date();
    if (date.Year < 1000 || date.Year > 9999) {
        out += TDateTime(days).ShortDateText();
        return;
    }
    AppendTwoDigits(out, date.Day);
    out.push_back('.');
    AppendTwoDigits(out, date.Month);
    out.push_back('.');
    AppendTwoDigits(out, date.Year / 100);
    AppendTwoDigits(out, date.Year % 100);
}

void AppendTag(std::string& out, char open, std::string_view tag) {
    out.push_back('<');
    if (open == '/') out.push_back('/');
    out.append(tag);
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement = nullptr;
        switch (text[i]) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '\r': replacement = "&#13;"; break;
            default: continue;
        }
        out.append(text, start, i - start);
        out.append(replacement);
        start = i + 1;
    }
    out.append(text, start, text.size() - start);
}

TTableFileFormat::TTableFileFormat(const TTableSchema& schema, TMemTable& table) : schema_(&schema), table_(&table) {
    for (const auto& column : schema.Columns) {
        int field = table.FieldByName(column.Field).Index();
        bindings_.push_back({column.Tag, field, column.Rule, column.ZeroDateWrittenEmpty});
        if (column.Rule == TReadRule::ArticleSortCode) sortDescription_ = &table.FieldByName("artc_sort_desc");
    }
    for (const auto& value : schema.Defaults) defaults_.push_back({&table.FieldByName(value.Field), value.Text});
}

// Files written by the program keep the writing order, so the element after the previous one is tried
// first; any other order falls back to a walk over the table's tags.
int TTableFileFormat::BindingOf(std::string_view tag, size_t& expected) const {
    if (expected < bindings_.size() && bindings_[expected].Tag == tag) return static_cast<int>(expected++);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].Tag == tag) {
            expected = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TTableFileFormat::ApplyRule(const TBinding& binding, std::string_view text) const {
    TField& field = table_->Fields(binding.Field);
    switch (binding.Rule) {
        case TReadRule::Text: field.SetAsString(text); return;
        case TReadRule::NotRead: return;
        case TReadRule::Amount: {
            double value = 0.0;
            if (!IsBlank(text)) {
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
            int64_t value = StrToInt64Default(Trim(text), 0);
            int64_t low = field.DataType() == TFieldType::Smallint ? std::numeric_limits<int16_t>::min()
                                                                  : std::numeric_limits<int32_t>::min();
            int64_t high = field.DataType() == TFieldType::Smallint ? std::numeric_limits<int16_t>::max()
                                                                   : std::numeric_limits<int32_t>::max();
            if (value < low || value > high) value = 0;
            field.SetAsInteger(value);
            if (binding.Rule == TReadRule::ArticleSortCode && sortDescription_ != nullptr)
                sortDescription_->SetAsString(ArticleSortName(static_cast<int>(value)));
            return;
        }
    }
}

void TTableFileFormat::Load(TXmlDocument& document, const std::filesystem::path& path) const {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return;
    struct TClearOnExit {
        TXmlDocument& document;
        ~TClearOnExit() { document.Clear(); }
    } clear{document};
    if (!document.LoadFromFile(path))
        throw Exception("Soubor " + path.string() + " nelze načíst: není čitelný nebo není platným dokumentem XML.");
    TXmlElement root = document.Root();
    if (!root) return;
    const std::string_view recordTag = schema_->RecordTag;
    int records = 0;
    for (TXmlElement record = root.FirstChild(); record; record = record.NextSibling()) ++records;
    table_->Reserve(table_->RecordCount() + records);
    for (TXmlElement record = root.FirstChild(); record; record = record.NextSibling()) {
        if (schema_->ChecksRecordTag && record.Tag() != recordTag) continue;
        int recordNumber = table_->RecordCount() + 1;
        try {
            table_->Append();
            for (const auto& value : defaults_) value.Field->SetAsString(value.Text);
            size_t expected = 0;
            for (TXmlElement element = record.FirstChild(); element; element = element.NextSibling()) {
                int binding = BindingOf(element.Tag(), expected);
                if (binding >= 0) ApplyRule(bindings_[static_cast<size_t>(binding)], element.Content());
            }
            table_->Post();
        } catch (const std::exception& error) {
            table_->Cancel();
            throw Exception("Chyba v souboru " + path.string() + ", záznam " + std::to_string(recordNumber) + ": " +
                            error.what());
        }
    }
}

void TTableFileFormat::AppendValue(std::string& out, const TBinding& binding, int row) const {
    const TField& field = table_->Fields(binding.Field);
    if (table_->CellIsNull(row, binding.Field)) return;
    switch (field.DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint: AppendInteger(out, table_->CellInteger(row, binding.Field)); return;
        case TFieldType::Float: out += FloatToText(table_->CellFloat(row, binding.Field)); return;
        case TFieldType::Date: {
            double days = table_->CellFloat(row, binding.Field);
            if (days == 0.0 && binding.ZeroDateWrittenEmpty) return;
            AppendShortDate(out, days);
            return;
        }
        case TFieldType::String: AppendXmlEscaped(out, table_->CellText(row, binding.Field)); return;
    }
}

void TTableFileFormat::Write(TDurableFileWriter& writer) const {
    std::string out;
    out.reserve(1 << 16);
    out += kDeclaration;
    AppendTag(out, '<', schema_->RootTag);
    out += ">\n";
    const std::string_view recordTag = schema_->RecordTag;
    std::string value;
    int count = table_->RecordCount();
    for (int row = 0; row < count; ++row) {
        out += '\t';
        AppendTag(out, '<', recordTag);
        out += ">\n";
        for (const auto& binding : bindings_) {
            value.clear();
            AppendValue(value, binding, row);
            out += "\t\t";
            AppendTag(out, '<', binding.Tag);
            if (value.empty()) {
                out += " />\n";
                continue;
            }
            out += '>';
            out += value;
            AppendTag(out, '/', binding.Tag);
            out += ">\n";
        }
        out += '\t';
        AppendTag(out, '/', recordTag);
        out += ">\n";
        if (out.size() >= (1 << 16)) {
            writer.Append(out);
            out.clear();
        }
    }
    AppendTag(out, '/', schema_->RootTag);
    out += ">\n";
    writer.Append(out);
}

}  // namespace tulma
