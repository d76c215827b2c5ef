// The colours a screen gives a lookup or search field, named by what they tell the user (the views turn
// them into colours with the kit's ColourOf).
#pragma once

namespace tulma {

enum class TFieldColour {
    Window,      // the normal field colour: nothing looked up, or typed since
    Found,       // light green (153, 255, 153): the text names something
    NotFound,    // light red (255, 153, 153): the text names nothing
    ButtonFace,  // the field is disabled, or idle without text
};

}  // namespace tulma
