/*
 * Works out the start buttons' positions from the client size alone; a 1000 × 600 area gives Top
 * 257 and Left 324, 413, 502, 591.
 */
#include "screens/presenters/main/u_StartButtonsLayout.h"

#include <algorithm>

namespace tulma {

TStartButtonsLayout StartButtonsLayout(int clientWidth, int clientHeight) {
    TStartButtonsLayout layout;
    const int left = std::max(0, (clientWidth - 352) / 2);
    layout.Top = std::max(0, (clientHeight - kStartButtonHeight) / 2);
    for (int i = 0; i < 4; ++i) layout.Left[static_cast<size_t>(i)] = left + i * kStartButtonWidth;
    return layout;
}

}  // namespace tulma
