/*
 * A runtime cast of the top-level window decides whether navigation is available.
 */
#include "screens/kit/u_ScreenNavigator.h"

#include <QWidget>

namespace tulma {

TScreenNavigator* NavigatorOf(const QWidget* widget) {
    return widget == nullptr ? nullptr : dynamic_cast<TScreenNavigator*>(widget->window());
}

}  // namespace tulma
