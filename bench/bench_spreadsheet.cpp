// Renders an export-shaped report (title, label lines, header, detail of 200 000 records × 12 columns)
// into an .xlsx file, reporting the time and the growth of the peak resident memory while rendering.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "reports/spreadsheet/u_rastor_XlsxRenderer.h"
#include "store/u_MemTable.h"

namespace tulma {
namespace {

// Shared by the loop that fills the table, the check after each render and the records counter, so
// a changed size stays consistent across all three.
constexpr int RecordCount = 200000;

// ru_maxrss is the highest resident size the process has reached so far, in kilobytes on Linux. It
// never falls when memory is freed, so the difference of two readings shows only how far the work
// between them pushed past every earlier peak.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The working data set of a voucher export: texts, amounts, prices, dates and a piece number.
std::unique_ptr<TMemTable> BuildData() {
    // The Fields(n) calls below address fields by the order of these AddField calls, so inserting
    // or moving a field means renumbering them.
    auto data = std::make_unique<TMemTable>("bench");
    data->AddField("_voucherno", TFieldType::String, 9);
    data->AddField("_vouchertype", TFieldType::String, 12);
    data->AddField("vouc_eff_dt", TFieldType::Date);
    data->AddField("_artno", TFieldType::String, 10);
    data->AddField("artc_nm", TFieldType::String, 50);
    data->AddField("vouc_in_am", TFieldType::Float);
    data->AddField("vouc_out_am", TFieldType::Float);
    data->AddField("uom_abbr", TFieldType::String, 5);
    data->AddField("pice_no", TFieldType::Integer);
    data->AddField("artc_price", TFieldType::Float);
    data->AddField("_sum_value", TFieldType::Float);
    data->AddField("vouc_exp_dt", TFieldType::Date);
    data->Open();
    // The values depend on i alone, so every run renders the same data. Record 0 is a receipt:
    // number 09-100000, 12.5 in, 0 out, price 149.9, sum 1873.75. Record 1 is an issue: 0 in, 2
    // out, price 150.9, sum -150.9.
    for (int i = 0; i < RecordCount; ++i) {
        data->Append();
        data->Fields(0).SetAsString("09-" + std::to_string(100000 + i));
        data->Fields(1).SetAsString(i % 3 == 0 ? "Příjem" : "Výdej");
        data->Fields(2).SetAsDateTime(TDateTime(39000.0 + i % 700));
        data->Fields(3).SetAsString(std::to_string(1000000000 + i % 5000));
        data->Fields(4).SetAsString("Kleště štípací boční " + std::to_string(i % 5000));
        data->Fields(5).SetAsFloat(i % 3 == 0 ? 12.5 : 0.0);
        data->Fields(6).SetAsFloat(i % 3 == 0 ? 0.0 : 1.0 + i % 7);
        data->Fields(7).SetAsString("ks");
        // Set on every fourth record only; the others keep the field unset, so the renderer meets
        // empty cells as well as filled ones. The due date below does the same on every fifth
        // record.
        if (i % 4 == 0) data->Fields(8).SetAsInteger(i % 100);
        data->Fields(9).SetAsFloat(149.9 + i % 13);
        data->Fields(10).SetAsFloat((149.9 + i % 13) * (i % 3 == 0 ? 12.5 : -1.0));
        if (i % 5 == 0) data->Fields(11).SetAsDateTime(TDateTime(39030.0 + i % 700));
        data->Post();
    }
    return data;
}

// The specs refer to table fields and cell formats by name. The field names must match those in
// BuildData, and "cellformat_font8" is registered with the renderer's style only later, in the
// benchmark.
TRastor_ColumnList BuildColumns() {
    struct Column {
        const char* Caption;
        const char* Field;
        const TRastor_DataType* Type;
        const char* Format;
    };
    const Column columns[] = {
        {"Číslo dokladu", "_voucherno", TRastor_DataType::TextType(8), "default"},
        {"Typ dokladu", "_vouchertype", TRastor_DataType::TextType(12), "default"},
        {"Datum", "vouc_eff_dt", TRastor_DataType::DateType(), "default"},
        {"Číslo materiálu", "_artno", TRastor_DataType::TextType(10), "default"},
        {"Materiál", "artc_nm", TRastor_DataType::TextType(50), "default"},
        {"Přijato", "vouc_in_am", TRastor_DataType::AmountType(), "cislo3"},
        {"Vydáno", "vouc_out_am", TRastor_DataType::AmountType(), "cislo3"},
        {"MJ", "uom_abbr", TRastor_DataType::TextType(5), "default"},
        {"Kus", "pice_no", TRastor_DataType::TextType(3), "default"},
        {"Cena/MJ", "artc_price", TRastor_DataType::PriceType(), "cislo2"},
        {"Cena Celkem", "_sum_value", TRastor_DataType::PriceType(), "cislo2"},
        {"Termín", "vouc_exp_dt", TRastor_DataType::DateType(), "default"},
    };
    TRastor_ColumnList list;
    for (const Column& c : columns)
        list.push_back(std::make_unique<TRastor_DataColumnSpec>(c.Caption, "cellformat_font8", c.Format, c.Field, c.Type));
    return list;
}

void BM_RenderDetail200k(benchmark::State& state) {
    // Static, so the table is built once, before the timed loop, and its memory is already part of
    // the peak when the first reading is taken.
    static const std::unique_ptr<TMemTable> data = BuildData();
    const TRastor_ColumnList columns = BuildColumns();
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "tulma-bench-spreadsheet.xlsx";
    long growthKb = 0;
    for (auto _ : state) {
        // The report tree is built anew for each iteration and counts towards the time. It takes
        // plain pointers to the table and the column list, so both must outlive it.
        TRastor_ReportDef root("ROOT");
        root.Add(std::make_unique<TRastor_TitleDef>("TITLE", "Excel - Doklady"));
        root.Add(std::make_unique<TRastor_TextDef>("B1"));
        root.Add(std::make_unique<TRastor_TextDef>("PFiltr", "Filtr:")).Add(std::make_unique<TRastor_TextDef>("V", "Vše"));
        root.Add(std::make_unique<TRastor_TextDef>("B2"));
        root.Add(std::make_unique<TRastor_ColHeaderDef>("DETAIL_COLH", &columns)).CellFormatName = "headerformat_font8";
        root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", data.get(), &columns)).ZeroAsBlank = true;

        TRastor_XlsxRenderer renderer(output);
        // Comes before the AddCellFormat calls, because they extend the style the renderer holds
        // at that moment.
        renderer.SetStyle(renderer.CreateDefaultStyle(true));
        renderer.GetStyle().AddCellFormat(
            "headerformat_font8", std::make_unique<TRastor_CellFormat>(0x99FFFF, TRastor_CellFormat::ColorNotSet, 1, 8));
        renderer.GetStyle().AddCellFormat(
            "cellformat_font8",
            std::make_unique<TRastor_CellFormat>(TRastor_CellFormat::ColorNotSet, TRastor_CellFormat::ColorNotSet, 1, 8));
        // Appending or an earlier render has moved the shared table's cursor, so it is put back on
        // the first record.
        data->First();
        const long before = PeakResidentKb();
        renderer.Render(root);
        // The maximum is kept because a later render that fits under the peak already reached
        // shows no growth: after 20 000 KB and then 0, the result stays 20 000 KB, about 19.5 MB.
        growthKb = std::max(growthKb, PeakResidentKb() - before);
        if (renderer.RecordsWritten() != RecordCount) state.SkipWithError("not every record was written");
    }
    state.counters["records"] = RecordCount;
    state.counters["peak_rss_growth_MB"] = static_cast<double>(growthKb) / 1024.0;
    // With an error code the file calls return on failure instead of throwing out of the
    // benchmark.
    std::error_code ignored;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(output, ignored)) / (1024.0 * 1024.0);
    std::filesystem::remove(output, ignored);
}

// The fixed count avoids trial runs to find one; these would raise the process peak beforehand and
// hide the growth in the reported run.
BENCHMARK(BM_RenderDetail200k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tulma

BENCHMARK_MAIN();
