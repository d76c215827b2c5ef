/*
 * Steps a number with two small arrow buttons or the Up and Down keys of an associated line edit.
 * Buttons and keys both end in SetPosition, which clamps, writes the text and signals, in that
 * order.
 */
#include "screens/kit/u_UpDown_Rok.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tulma {

TUpDown_Rok::TUpDown_Rok(int position, QLineEdit* associate, QWidget* parent)
    : QWidget(parent), position_(std::clamp(position, kMin, kMax)), associate_(associate) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName("btYearUp");
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setObjectName("btYearDown");
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    for (QToolButton* button : {up_, down_}) {
        button->setFixedSize(18, 11);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, &TUpDown_Rok::StepUp);
    connect(down_, &QToolButton::clicked, this, &TUpDown_Rok::StepDown);
    if (associate_) {
        // The starting position is shown directly, without PositionChanged, so a listener must
        // read Position for the first value.
        associate_->setText(QString::number(position_));
        associate_->installEventFilter(this);
    }
}

bool TUpDown_Rok::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry KeypadModifier, so they are let through; combinations such as
        // Ctrl+Up stay with the field.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                StepUp();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                StepDown();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown_Rok::SetPosition(int position) {
    position = std::clamp(position, kMin, kMax);
    // At a limit nothing is written or signalled: from 2999 a step up asks for 3000, is clamped to
    // 2999 and returns here.
    if (position == position_) return;
    position_ = position;
    if (associate_) associate_->setText(QString::number(position_));
    emit PositionChanged(position_);
}

}  // namespace tulma
