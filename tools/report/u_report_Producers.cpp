/*
 * Keeps one list of producers for the process, finds the right one for an identifier and an output
 * file, and gives producers a way to write a file whole or not at all. Registration fills the list
 * first; listing and searching then hand out pointers and references into it. A later registration
 * can move the entries, so it has to be finished before those are used.
 */
#include "u_report_Producers.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <unistd.h>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"

namespace tulma::report {

namespace {

// Created at the first call, so it exists whichever registration comes first.
std::vector<TProducerEntry>& Producers() {
    static std::vector<TProducerEntry> producers;
    return producers;
}

// Changes the letters A to Z alone; bytes of accented UTF-8 characters stay as they are, whatever
// the locale.
std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

void RegisterFileProducer(TProducerEntry entry) {
    auto& producers = Producers();
    for (auto& existing : producers)
        if (existing.ReportId == entry.ReportId && existing.Suffix == entry.Suffix) {
            // The replacement takes over the place of the old entry.
            existing = std::move(entry);
            return;
        }
    producers.push_back(std::move(entry));
}

std::vector<const TProducerEntry*> FileProducers() {
    std::vector<const TProducerEntry*> result;
    for (const auto& entry : Producers()) result.push_back(&entry);
    // The stable sort keeps registration order among entries of one identifier.
    std::stable_sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->ReportId < b->ReportId; });
    return result;
}

const TProducerEntry& FindFileProducer(const std::string& reportId, const std::string& outFile) {
    // For "out/Karta.PDF" this gives ".pdf". Registered suffixes are compared as they are, so they
    // have to be in lower case.
    const std::string suffix = LowerAscii(std::filesystem::path(outFile).extension().string());
    std::vector<std::string> suffixes;
    for (const auto& entry : Producers()) {
        if (LowerAscii(entry.ReportId) != LowerAscii(reportId)) continue;
        if (entry.Suffix == suffix) return entry;
        // Collected to tell a wrong suffix from an unknown identifier.
        suffixes.push_back(entry.Suffix);
    }
    if (suffixes.empty())
        throw Exception("Sestava " + reportId + " neexistuje; seznam sestav vypíše „tulma-report list“.");
    throw Exception("Sestava " + reportId + " se ukládá do souboru s příponou " + JoinStrings(suffixes, ", ") + ".");
}

void RegisterBuiltInProducers() {
    RegisterPrintedReportProducers();
    RegisterExportProducers();
}

void WriteAtomically(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write) {
    const std::filesystem::path target(path);
    // A missing folder is named as the clerk gave it, not through the temporary file beside the target.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code missing;
    if (!std::filesystem::is_directory(folder, missing))
        throw Exception("Soubor '" + path + "' nelze zapsat: složka '" + folder.string() + "' neexistuje.");
    // Beside the target, so the rename stays on one file system; the process id keeps parallel runs apart.
    std::filesystem::path temporary = target;
    // For "a.pdf" and process 4711 the file is "a.pdf.part-4711".
    temporary += ".part-" + std::to_string(::getpid());
    std::error_code ignored;
    try {
        write(temporary.string());
    } catch (...) {
        // A failed removal is ignored so that the original exception reaches the caller.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw Exception("Soubor '" + path + "' nelze zapsat.");
    }
}

}  // namespace tulma::report
