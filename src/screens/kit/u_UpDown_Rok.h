// TUpDown_Rok: the year arrows of the voucher list, limited to 1990..2999, writing every new position into
// the field associated with it; Up and Down in that field step it as the arrows do.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tulma {

class TUpDown_Rok : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMin = 1990;
    static constexpr int kMax = 2999;

    // Starts at position (clamped to the range) and shows it in associate (not owned; may be null).
    TUpDown_Rok(int position, QLineEdit* associate, QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Moves to position (clamped); a changed position is written to the associate and signalled.
    void SetPosition(int position);
    void StepUp() { SetPosition(position_ + 1); }
    void StepDown() { SetPosition(position_ - 1); }

signals:
    void PositionChanged(int position);

protected:
    // The arrow keys in the associated field step the position, so the year is reached from the keyboard
    // (the field is read-only and the arrow buttons take no focus).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int position_;
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace tulma
