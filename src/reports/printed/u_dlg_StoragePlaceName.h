// The storage place name condition of the storage report dialogs: "Název místa" with its operator box
// ("začíná na", "obsahuje", "rovná se") and its text, starting unticked; on OK it replaces the storage place
// filter's name condition, or removes it while unticked.
#pragma once

#include <QObject>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tulma {

class TFilter_StoragePlace;

class TStoragePlaceNameControls : public QObject {
    Q_OBJECT
public:
    // Adds the three controls as one row of form, children of parent.
    TStoragePlaceNameControls(QWidget* parent, QFormLayout& form);

    QCheckBox* chbStoragePlaceNameFilter() const { return chbName_; }
    QComboBox* cbStoragePlaceNameExp() const { return cbOperator_; }
    QLineEdit* edStoragePlaceNameParam1() const { return edText_; }

    // The operator box is enabled exactly while the name box is ticked; the text while the operator box is
    // enabled and its operator takes a value.
    void TestButtons();
    // Writes the condition into filter (or removes it when unticked).
    void StoreInto(TFilter_StoragePlace& filter) const;

private:
    QCheckBox* chbName_;
    QComboBox* cbOperator_;
    QLineEdit* edText_;
};

}  // namespace tulma
