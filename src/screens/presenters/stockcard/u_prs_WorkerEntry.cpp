/*
 * Keeps one worker together with the number and colour shown for it. Enter remembers the field's
 * text, Leave decides whether the number needs a lookup, and Choose takes a worker directly.
 * LookUp replaces the worker even when nothing is found, so an earlier worker does not remain
 * beside a new number.
 */
#include "screens/presenters/stockcard/u_prs_WorkerEntry.h"

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Worker.h"

namespace tulma {

void TprsWorkerEntry::Enter(std::string_view numberText) { enteredText_ = Trim(numberText); }

void TprsWorkerEntry::Leave(std::string_view numberText) {
    // A scanned label of material or a place is refused with its warning, not read as the digits in it:
    // "A:1002" would otherwise issue to worker 1002.
    if (RefuseScannedCode(numberText, "číslo pracovníka")) return;
    const std::optional<int64_t> typed = TryParseWhole(numberText);
    // Anything outside 1 to 9999 becomes 0: "12345" and text that is no number both end in
    // LookUp(0), which clears the worker.
    const int32_t number = typed && *typed > 0 && *typed <= 9999 ? static_cast<int32_t>(*typed) : 0;
    const std::optional<int64_t> entered = TryParseWhole(enteredText_);
    if (number > 0 && entered && *entered == number) return;
    LookUp(number);
}

void TprsWorkerEntry::Choose(std::unique_ptr<TModel_Worker> worker) {
    if (!worker) return;
    worker_ = std::move(worker);
    lookedUpNumber_ = worker_->Number;
    colour_ = TEntryColour::Found;
}

void TprsWorkerEntry::LookUp(int32_t number) {
    lookedUpNumber_ = number;
    // Number 0 asks the manager nothing and is marked not found.
    worker_ = number > 0 ? TmgrWorker::Instance().GetByNumber(number) : nullptr;
    colour_ = worker_ ? TEntryColour::Found : TEntryColour::NotFound;
}

std::string TprsWorkerEntry::NumberText() const {
    if (worker_) return std::to_string(worker_->Number);
    // A number that matched no worker stays visible; after LookUp(0) the field is empty.
    return lookedUpNumber_ > 0 ? std::to_string(lookedUpNumber_) : std::string();
}

std::string TprsWorkerEntry::NameText() const { return worker_ ? worker_->ToString() : std::string(); }

}  // namespace tulma
