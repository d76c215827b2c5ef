#include "store/u_TableFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"

namespace tulma {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

void AppendTag(std::string& out, char open, std::string_view tag) {
    out.push_back('<');
    if (open == '/') out.push_back('/');
    out.append(tag);
}

}  // namespace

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
            if (value < low || value > high) value = 0;
            field.SetAsInteger(value);
            if (binding.Rule == TReadRule::ArticleSortCode && sortDescription_ != nullptr)
                sortDescription_->SetAsString(ArticleSortName(static_cast<int>(value)));
            return;
        }
    }
}

void TTableFileFormat::Load(TXmlDocument& document, const std::filesystem::path& path) const {
    constexpr size_t kRecordsPerBatch = 1024;
    struct TClearOnExit {
        TXmlDocument& document;
        ~TClearOnExit() { document.Clear(); }
    } clear{document};
    if (!ReadFile(document, path)) return;
    table_->Reserve(table_->RecordCount() + RecordCountOf(document));
    TRecordTexts texts;
    for (TXmlElement record = document.Root().FirstChild(); record;) {
        record = ReadRecords(record, kRecordsPerBatch, texts);
        AppendRecords(texts, path);
    }
}

bool TTableFileFormat::ReadFile(TXmlDocument& document, const std::filesystem::path& path) const {
    document.Clear();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return false;
    if (!document.LoadFromFile(path))
        throw Exception("Soubor " + path.string() + " nelze načíst: není čitelný nebo není platným dokumentem XML.");
    return true;
}

int TTableFileFormat::RecordCountOf(const TXmlDocument& document) {
    int records = 0;
    for (TXmlElement record = document.Root().FirstChild(); record; record = record.NextSibling()) ++records;
    return records;
}

TXmlElement TTableFileFormat::ReadRecords(TXmlElement record, size_t maxRecords, TRecordTexts& texts) const {
    texts.Values.clear();
    texts.RecordEnds.clear();
    const std::string_view recordTag = schema_->RecordTag;
    for (; record && texts.RecordEnds.size() < maxRecords; record = record.NextSibling()) {
        if (schema_->ChecksRecordTag && !record.HasTag(recordTag)) continue;
        size_t expected = 0;
        for (TXmlElement element = record.FirstChild(); element; element = element.NextSibling()) {
            int binding = BindingOf(element, expected);
            if (binding >= 0) texts.Values.push_back({binding, element.Content()});
        }
        texts.RecordEnds.push_back(texts.Values.size());
    }
    return record;
}

void TTableFileFormat::AppendRecords(const TRecordTexts& texts, const std::filesystem::path& path) const {
    size_t value = 0;
    for (size_t end : texts.RecordEnds) {
        int recordNumber = table_->RecordCount() + 1;
        try {
            table_->Append();
            for (const auto& preset : defaults_) preset.Field->SetAsString(preset.Text);
            for (; value < end; ++value) {
                const TRecordTexts::TValue& text = texts.Values[value];
                ApplyRule(bindings_[static_cast<size_t>(text.Binding)], text.Text);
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
    if (table_->CellIsNull(row, binding.Field)) return;
    switch (binding.Type) {
        case TFieldType::Integer:
        case TFieldType::Smallint: AppendIntegerText(out, table_->CellInteger(row, binding.Field)); return;
        case TFieldType::Float: AppendFloatText(out, table_->CellFloat(row, binding.Field)); return;
        case TFieldType::Date: {
            double days = table_->CellFloat(row, binding.Field);
            if (days == 0.0 && binding.ZeroDateWrittenEmpty) return;
            TDateTime(days).AppendShortDateText(out);
            return;
        }
        case TFieldType::String: AppendXmlEscaped(out, table_->CellText(row, binding.Field)); return;
    }
}

void TTableFileFormat::Write(TDurableFileWriter& writer) const {
    constexpr size_t kChunk = 1 << 16;
    std::string out;
    out.reserve(kChunk + 4096);
    out += kDeclaration;
    AppendTag(out, '<', schema_->RootTag);
    out += ">\n";
    const std::string recordOpen = "\t<" + std::string(schema_->RecordTag) + ">\n";
    const std::string recordClose = "\t</" + std::string(schema_->RecordTag) + ">\n";
    int count = table_->RecordCount();
    for (int row = 0; row < count; ++row) {
        out += recordOpen;
        for (const auto& binding : bindings_) {
            // The value goes straight after the opening tag; an empty one turns the element into "<tag />".
            out += binding.Open;
            size_t valueStart = out.size();
            AppendValue(out, binding, row);
            if (out.size() == valueStart) {
                out.pop_back();  // the ">" of the opening tag
                out += " />\n";
            } else {
                out += binding.Close;
            }
        }
        out += recordClose;
        if (out.size() >= kChunk) {
            writer.Append(out);
            out.clear();
        }
    }
    AppendTag(out, '/', schema_->RootTag);
    out += ">\n";
    writer.Append(out);
}

}  // namespace tulma
