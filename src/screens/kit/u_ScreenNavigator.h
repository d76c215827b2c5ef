// TScreenNavigator: how one window sends the user to another (the worker's card at a loan, the stock card
// screen at a code) without knowing that window's widgets; the main window implements it.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace tulma {

class TScreenNavigator {
public:
    virtual ~TScreenNavigator() = default;
    // Opens (or shows) the worker's card at the worker with that number, as if typed into its number field,
    // with the short-term loan of that voucher number selected when the card lists it.
    virtual void OpenWorkersCardAt(const std::string& workerNumber, int32_t shortTermLoanNumber) = 0;
    // Opens (or shows) the stock card screen and searches code there as its number search does.
    virtual void FindOnStockCardScreen(const std::string& code) = 0;
    // Opens (or shows) the stock card screen with the stock card cardId (of crib toolCribId) current.
    virtual void OpenStockCardAt(int32_t cardId, int32_t toolCribId) = 0;
};

// The navigator of the top-level window holding widget, or none (a window shown on its own).
TScreenNavigator* NavigatorOf(const QWidget* widget);

}  // namespace tulma
