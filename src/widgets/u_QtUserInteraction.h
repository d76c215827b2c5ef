// The desktop program's message boxes: the user-interaction interface of the core answered with Qt
// message boxes in Czech (captions "Upozornění", "Varování", "Otázka", "Chyba"; buttons "Ano", "Ne").
#pragma once

#include "foundation/u_UserInteraction.h"

namespace tulma {

class TQtUserInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    bool Confirm(const std::string& text, bool defaultNo) override;
    void ShowErrorMessage(const std::string& text, bool centred) override;
};

}  // namespace tulma
