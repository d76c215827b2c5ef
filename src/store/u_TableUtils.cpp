/*
 * Helpers that tolerate missing tables, missing fields and unreadable values, by testing for null
 * first or by swallowing the exception.
 */
#include "store/u_TableUtils.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"

namespace tulma {

TField& AddField(TMemTable& table, std::string name, TFieldType type, int size) {
    return table.AddField(std::move(name), type, size);
}

void CopyFieldValues(const TMemTable& source, TMemTable& target) {
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& from = source.Fields(i);
        // A null source field is skipped, so the target keeps what it already held instead of
        // being cleared.
        if (from.IsNull()) continue;
        if (TField* to = target.FindField(from.FieldName())) to->AssignValue(from);
    }
}

bool IsDataSetEmpty(const TMemTable* table) { return table == nullptr || table->IsEmpty(); }

bool IsAtEnd(const TMemTable* table) { return table == nullptr || table->Eof(); }

int64_t FieldAsInt64(const TField& field) {
    if (field.IsNull()) return 0;
    try {
        // The default covers text that does not parse; the catch covers an exception raised while
        // the text is fetched.
        return StrToInt64Default(field.AsString(), 0);
    } catch (...) {
        return 0;
    }
}

void SetFieldFormat(TMemTable& table, std::string_view fieldName, std::string format, int width, bool numeric) {
    try {
        table.SetFieldFormat(fieldName, std::move(format), width, numeric);
    } catch (...) {
    }
}

}  // namespace tulma
