// TWorkerBrowserPanel: the group "Pracovníci" the worker list and the worker selection share: department
// choice, number and last-name searches, the "&hledej" accelerator, the worker grid and the detail panel,
// bound to a worker browser presenter.
#pragma once

#include <QGroupBox>

#include "screens/presenters/workers/u_prs_WorkerBrowser.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tulma {

class TDBGrid;

class TWorkerBrowserPanel : public QGroupBox {
    Q_OBJECT
public:
    // enterSearches: Enter in a search field presses its button (the worker list; not the selection).
    TWorkerBrowserPanel(TprsWorkerBrowser& presenter, bool enterSearches, QWidget* parent = nullptr);

    // The presenter's Show, then the department list and the grid show what it loaded.
    void Show();
    // The top row, where the worker list adds its order list.
    QHBoxLayout* TopRow() const { return topRow_; }
    TDBGrid* Grid() const { return grid_; }
    // After the presenter moved or reloaded the list outside the panel's own controls.
    void ShowCurrent();
    // Searches number as if typed into "Vyhledat číslo:" (the field then shows it): the dialog opens there.
    void StartAt(int32_t number);

    // Runs after every change of the current worker (the selection's "&Vybrat").
    std::function<void()> OnCurrentChanged;

private:
    void FindNumber();
    void FindLastName();
    void FocusNextSearch();

    TprsWorkerBrowser& presenter_;
    QHBoxLayout* topRow_;
    QComboBox* cbFilterDepartment_;
    QLineEdit* edFindNumber_;
    QLineEdit* edFindLastname_;
    TDBGrid* grid_;
    QWidget* pnWorkerDetail_;
};

}  // namespace tulma
