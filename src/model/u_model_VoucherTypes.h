// The voucher type code table: type numbers in memory, the letters P, K, D, S, N, L in the tables, and
// the display names; plus the fixed note and relation kinds the voucher tables use.
#pragma once

#include <array>
#include <string>

namespace tulma {

// Type 0 means that no type is set; it is never stored.
enum TVoucherType : int {
    vtNone = 0,
    vtEntry = 1,           // "P" receipt
    vtShortTermLoan = 2,   // "K" short-term loan
    vtLongTermLoan = 3,    // "D" long-term loan
    vtUsage = 4,           // "S" issue to consumption
    vtReturn = 5,          // "N" return
    vtDiscard = 6,         // "L" discard
};

// Class operations only; never instantiated.
class TDefineTables_Voucher {
public:
    TDefineTables_Voucher() = delete;

    // The stored letter of a type 1..6; any other type raises EVELDException "Neočekávaná hodnota".
    static char VoucherTypeToCode(int type);
    // The type whose letter equals letter exactly (case-sensitive); any other character gives vtNone.
    static TVoucherType VoucherCodeToType(char letter);
    // The type of the first character of a stored text; vtNone for an empty text or an unknown letter.
    static TVoucherType VoucherCodeToType(const std::string& code);
    // The display names in type order ("Příjemka" for type 1 ... "Likvidace" for type 6).
    static const std::array<std::string, 6>& VoucherTypeNames();
    // The display name of a type 1..6; an empty text for any other value.
    static std::string VoucherTypeName(int type);
};

// The kind (vcnt_type) of the voucher note that holds a discard voucher's reason.
inline constexpr char kDiscardReasonNoteKind = 'L';
// The relation kind (modl_id) of a return voucher related to the issue or loan it returns material to.
inline constexpr int kReturnToIssueRelation = 1;

}  // namespace tulma
