// The storage place name condition of the storage report dialogs: "Název místa" with its operator box
// (the operators a dialog offers, in its order) and its text, starting unticked; on OK it replaces the
// storage place filter's name condition, or removes it while unticked.
#pragma once

#include <QObject>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tulma {

class TExpressionOperator;
class TFilter_StoragePlace;

// The operators of the name condition in the order the operator box lists them.
using TNameOperators = std::vector<const TExpressionOperator*>;
// "začíná na", "obsahuje", "rovná se": the order of the printed reports' dialogs.
TNameOperators PrintedNameOperators();
// "rovná se", "obsahuje", "začíná na": the order of the spreadsheet exports' dialogs.
TNameOperators SpreadsheetNameOperators();

class TStoragePlaceNameControls : public QObject {
    Q_OBJECT
public:
    // Adds the three controls as one row of form, children of parent; the operator box lists operators,
    // the first selected.
    TStoragePlaceNameControls(QWidget* parent, QFormLayout& form, TNameOperators operators = PrintedNameOperators());

    QCheckBox* chbStoragePlaceNameFilter() const { return chbName_; }
    QComboBox* cbStoragePlaceNameExp() const { return cbOperator_; }
    QLineEdit* edStoragePlaceNameParam1() const { return edText_; }

    // The operator box is enabled exactly while the name box is ticked; the text while the operator box is
    // enabled and its operator takes a value.
    void TestButtons();
    // Writes the condition into filter (or removes it when unticked).
    void StoreInto(TFilter_StoragePlace& filter) const;

private:
    const TExpressionOperator* SelectedOperator() const;

    TNameOperators operators_;
    QCheckBox* chbName_;
    QComboBox* cbOperator_;
    QLineEdit* edText_;
};

}  // namespace tulma
