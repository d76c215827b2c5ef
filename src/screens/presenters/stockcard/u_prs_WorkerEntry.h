// The worker field pair of the voucher dialogs: a number looked up when the field is left changed (or with
// 0 or less), or a worker chosen in the selection dialog; the name shown green when set, red when not found.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/u_model_Worker.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

class TprsWorkerEntry {
public:
    // Longest worker number typed.
    static constexpr int kNumberDigits = 4;

    // The field gets the focus: remembers its number, so leaving it unchanged looks nothing up.
    void Enter(std::string_view numberText);
    // The field loses the focus: a number other than the one it had on entry, or 0 or less (also a text
    // that is no number or a number of more than kNumberDigits digits), is looked up by number. A scanned
    // TULMA code is refused with a warning and leaves the worker as it was.
    void Leave(std::string_view numberText);
    // A worker chosen in the selection dialog (none = the dialog was cancelled, nothing changes).
    void Choose(std::unique_ptr<TModel_Worker> worker);

    const TModel_Worker* Worker() const { return worker_.get(); }
    bool HasWorker() const { return worker_ != nullptr; }
    // The text of the number field after a lookup or a choice.
    std::string NumberText() const;
    // The read-only name field: the worker's display name, or empty.
    std::string NameText() const;
    // Both fields: Found with a worker, NotFound after a lookup that matched none, else Normal.
    TEntryColour Colour() const { return colour_; }

private:
    void LookUp(int32_t number);

    std::unique_ptr<TModel_Worker> worker_;
    std::string enteredText_;
    int32_t lookedUpNumber_ = 0;
    TEntryColour colour_ = TEntryColour::Normal;
};

}  // namespace tulma
