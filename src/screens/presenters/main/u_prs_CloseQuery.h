// TCloseQueryPresenter: whether the program may end, and what happens to the user's cart: the close
// question (with the cart question when the cart holds items) and emptying the cart on "vyprázdnit".
#pragma once

#include <functional>

namespace tulma {

struct TCloseAnswer {
    bool Yes = false;
    // The cart question's answer: true for "vyprázdnit" (meaningful only when the cart question was asked).
    bool EmptyCart = true;
};

class TCloseQueryPresenter {
public:
    // ask shows the close query, with the cart question when its argument is true, and returns the answer.
    using TAsk = std::function<TCloseAnswer(bool askAboutCart)>;

    // 1. the current user's cart; 2. none: the close question alone decides; 3. a cart without items: the
    // close question alone, and a yes empties (deletes) the cart; a cart with items: both questions;
    // 4. yes with "vyprázdnit": Clear the cart, releasing its reservations; a failure shows "Nelze provést
    // změny!" with the error and the program stays open; 5. yes with "zachovat" keeps the cart.
    static bool MayClose(const TAsk& ask);
};

}  // namespace tulma
