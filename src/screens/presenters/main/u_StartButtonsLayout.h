// Where the main window's four start buttons stand: a row of four 89 × 85 buttons centred in the client
// area, never left of or above its corner.
#pragma once

#include <array>

namespace tulma {

inline constexpr int kStartButtonWidth = 89;
inline constexpr int kStartButtonHeight = 85;

struct TStartButtonsLayout {
    int Top = 0;
    // The x of each button, left to right.
    std::array<int, 4> Left{};
};

// left = max(0, (width − 352) div 2), top = max(0, (height − 85) div 2); the buttons at left, left + 89,
// left + 178 and left + 267.
TStartButtonsLayout StartButtonsLayout(int clientWidth, int clientHeight);

}  // namespace tulma
