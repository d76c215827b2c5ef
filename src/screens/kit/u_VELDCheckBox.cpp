/*
 * Blocks the user's ways of toggling a check box while it is read-only, by swallowing mouse
 * presses, releases and the Space and Select keys.
 */
#include "screens/kit/u_VELDCheckBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tulma {

TVELDCheckBox::TVELDCheckBox(QWidget* parent) : QCheckBox(parent) {}

TVELDCheckBox::TVELDCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void TVELDCheckBox::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void TVELDCheckBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly_) {
        event->accept();
        return;
    }
    QCheckBox::mousePressEvent(event);
}

void TVELDCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (readOnly_) {
        event->accept();
        return;
    }
    QCheckBox::mouseReleaseEvent(event);
}

void TVELDCheckBox::keyPressEvent(QKeyEvent* event) {
    if (readOnly_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

// A call of click() reaches this step without a mouse or key event, so it is held back too;
// setChecked does not pass through here and still works.
void TVELDCheckBox::nextCheckState() {
    if (!readOnly_) QCheckBox::nextCheckState();
}

}  // namespace tulma
