// Column data types of the spreadsheet renderer: shared, immutable instances kept in one registry, so
// column lists can point at them without owning them.
#pragma once

namespace tulma {

// Field kinds as the renderer distinguishes them (the numbering of the original field type codes).
namespace TRastor_Kind {
constexpr int String = 1;
constexpr int Smallint = 2;
constexpr int Integer = 3;
constexpr int Word = 4;
constexpr int Float = 6;
constexpr int Currency = 7;
constexpr int BCD = 8;
constexpr int Date = 9;
constexpr int LargeInt = 25;

// Small integer, integer, word, currency, BCD and large integer: written right-aligned as whole numbers.
bool IsInteger(int kind);
}  // namespace TRastor_Kind

class TRastor_DataType {
public:
    TRastor_DataType(int kind, int width, int decimals) : kind_(kind), width_(width), decimals_(decimals) {}

    int Kind() const { return kind_; }
    // Expected display width in characters.
    int Width() const { return width_; }
    int Decimals() const { return decimals_; }

    // The shared instances; each lives for the whole program run.
    // Date: kind 9, width 10, no decimals.
    static const TRastor_DataType* DateType();
    // Price: kind 6, width 13, 2 decimals.
    static const TRastor_DataType* PriceType();
    // Amount: kind 6, width 14, 3 decimals.
    static const TRastor_DataType* AmountType();
    // Whole number: kind 3 (integer), width 11, no decimals.
    static const TRastor_DataType* IntegerType();
    // Text of width n: one instance per width, created on first request.
    static const TRastor_DataType* TextType(int width);

private:
    int kind_;
    int width_;
    int decimals_;
};

}  // namespace tulma
