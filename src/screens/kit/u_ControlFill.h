// FillControls and ClearControls: a detail panel shows a model's display properties by the names of its
// controls (property key between a type prefix and an optional suffix), without code per field.
#pragma once

#include <string>

#include "foundation/u_ValueList.h"

class QWidget;

namespace tulma {

// The text cleared controls show.
inline constexpr const char* kClearedText = "---";

// For every direct child of container named prefix + key + suffix (prefixes "ed", "mm", "lbl", "chb",
// "img"; the suffix only when not blank) whose key the list holds (letter case ignored): edits, memos and
// labels show the value's text, check boxes the boolean, images the picture. Other controls are untouched.
void FillControls(QWidget* container, const TValueList& values, const std::string& suffix = {});

// Every such direct child (whatever its key) shows "---" (edits, memos, labels), an empty box (check
// boxes) or no picture (images).
void ClearControls(QWidget* container);

// ClearControls, then FillControls: the panel shows values and "---" where values has no entry.
void ClearAndFillControls(QWidget* container, const TValueList& values, const std::string& suffix = {});

}  // namespace tulma
