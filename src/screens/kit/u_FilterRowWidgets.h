// The condition rows of a filter dialog built from widgets and bound to the presenter's rows: an operator
// row (box, operator list, one or two values) and a fixed-list row (box and list).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "screens/kit/u_DialogConventions.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

class QGridLayout;
class QWidget;

namespace tulma {

// One condition row of a filter dialog built into grid row: the box (caption; named "chb" + stem), the
// operator list ("cb" + stem + "Exp") and one or two value fields; the kit's row keeps the enabling, this object moves values between the widgets
// and the presenter's row.
class TFilterRowWidgets {
public:
    TFilterRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem, const char* caption,
                      TFilterRow& row, QLineEdit* value1, QLineEdit* value2 = nullptr);
    // Shows the presenter row (box, operator, values).
    void Show();
    // Copies the widgets into the presenter row.
    void Read() const;

    QCheckBox* Box() const { return box_; }
    QComboBox* Operators() const { return operators_; }

private:
    TFilterRow& row_;
    QCheckBox* box_;
    QComboBox* operators_;
    QLineEdit* value1_;
    QLineEdit* value2_;
    TConditionRow* kitRow_;
};

// A filter row whose value is a fixed list (no operator; the box named "chb" + stem): the list enabled in
// light yellow while ticked.
class TChoiceRowWidgets {
public:
    TChoiceRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem, const char* caption,
                      TChoiceRow& row, QComboBox* list);
    void Show();
    void Read() const;
    QCheckBox* Box() const { return box_; }

private:
    void UpdateEnabling();
    TChoiceRow& row_;
    QCheckBox* box_;
    QComboBox* list_;
};

}  // namespace tulma
