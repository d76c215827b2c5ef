// AttachChooserButton: a chooser button ("...", a calendar's arrow) beside an entry field works from the
// keyboard through F4 in the field, so Tab never has to stop on it.
#pragma once

#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace tulma {

// A chooser button beside field: no stop of the Tab key, so Tab goes from the field straight to the next
// entry; F4 in the field (or in any of the other widgets given, such as a combo box's line edit) presses
// it, and its hint says so. The button keeps working with the mouse.
void AttachChooserButton(QAbstractButton* button, std::initializer_list<QWidget*> fields);

}  // namespace tulma
