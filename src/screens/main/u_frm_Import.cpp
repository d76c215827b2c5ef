// The import dialog.
#include "screens/main/u_frm_Import.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/u_UserInteraction.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"
#include "widgets/u_ModalRunner.h"
#include "widgets/u_ProgressDialog.h"

namespace tulma {

namespace {

// The file dialog of the import: Qt's own (the same in every desktop and under the test runner).
QString ChooseFile(QWidget* parent, const QString& caption, bool save, const QString& suggested) {
    // Serves both opening and saving, switched by save. Opening demands an existing file, while
    // saving also accepts a new name.
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(save ? QStringLiteral("SaveRefusedDialog") : QStringLiteral("OpenFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(save ? QStringList{QStringLiteral("Soubor CSV (*.csv)")}
                               : QStringList{QStringLiteral("Tabulky (*.csv *.xlsx)"), QStringLiteral("Všechny soubory (*)")});
    // A name typed without an ending gets this one: "chyby" is returned as "chyby.csv".
    if (save) dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (!suggested.isEmpty()) dialog.selectFile(suggested);
    // Cancelling and an empty selection both give an empty string, which the callers take as "do
    // nothing".
    if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// The buddy makes the "&" letter in the caption work: Alt with that letter moves the focus to the
// field beside it.
QLabel* BuddyCaption(QWidget* parent, const char* text, QWidget* buddy) {
    QLabel* label = Caption(parent, text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The widgets are built first, then the presenter's callbacks are set, and only then is the state
// shown. ShowFile and ShowPreview write to widgets from all three Build methods, so neither may
// run before those are finished.
TfrmImport::TfrmImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import ze souboru"));
    auto* layout = new QVBoxLayout(this);
    BuildTop(*layout);
    BuildPreview(*layout);
    BuildButtons(*layout);
    presenter_.RunLong = [](const std::string& caption, const std::string& text, const std::function<void()>& step) {
        // Checking and the one commit run to their end: a half-done import is what the commit rules out.
        RunWithProgress(&TmgrImport::Instance(), caption, text, step,
                        [] { ShowWarning("Tuto operaci nelze přerušit!"); });
    };
    // The preview and refused tables are redrawn through this callback; the button handlers for
    // preview and import refresh nothing themselves.
    presenter_.OnPreviewReplaced = [this] { ShowPreview(); };
    ShowFile();
    ShowPreview();
    resize(900, 720);
}

// The order matters because presenter_ is a member and dies right after this body, while the grids
// are child widgets that the QWidget base destructor deletes later still. The callback is cleared
// first so that no ShowPreview can hand the tables back to the grids.
TfrmImport::~TfrmImport() {
    // The grids let go of the presenter's tables before the presenter frees them.
    presenter_.OnPreviewReplaced = nullptr;
    if (dbgPreview_ != nullptr) dbgPreview_->SetResultTable(nullptr);
    dbgRefused_->SetResultTable(nullptr);
}

// Builds the upper part: the choice of kind, crib, file and sheet, the column mapping, and what
// happens to records already stored. The mapping form stays empty here; ShowMapping fills it for
// each file.
void TfrmImport::BuildTop(QVBoxLayout& layout) {
    auto* top = new QGridLayout;
    layout.addLayout(top);
    cbKind_ = new QComboBox(this);
    cbKind_->setObjectName(QStringLiteral("cbKind"));
    // The position in the list is what ChooseKind later receives, so the items must stay in the
    // presenter's order; the same holds for the cribs and the sheets.
    for (const std::string& name : TprsImport::KindNames()) cbKind_->addItem(QStr(name));
    cbToolCrib_ = new QComboBox(this);
    cbToolCrib_->setObjectName(QStringLiteral("cbToolCrib"));
    for (const auto& item : presenter_.Cribs()) cbToolCrib_->addItem(QStr(item.Text));
    // Kept as a member because ShowFile hides the caption together with its list.
    lblToolCrib_ = BuddyCaption(this, "&Výdejna:", cbToolCrib_);
    edFile_ = NamedEdit(this, "edFile");
    auto* browse = NamedButton(this, "btBrowse", "&Procházet...", "Vybrat soubor .csv nebo .xlsx");
    auto* load = NamedButton(this, "btLoad", "&Načíst", "Načíst zadaný soubor");
    cbSheet_ = new QComboBox(this);
    cbSheet_->setObjectName(QStringLiteral("cbSheet"));
    lblFileSummary_ = new QLabel(this);
    lblFileSummary_->setObjectName(QStringLiteral("lblFileSummary"));
    top->addWidget(BuddyCaption(this, "&Druh:", cbKind_), 0, 0);
    top->addWidget(cbKind_, 0, 1);
    top->addWidget(lblToolCrib_, 0, 2);
    top->addWidget(cbToolCrib_, 0, 3);
    top->addWidget(BuddyCaption(this, "Sou&bor:", edFile_), 1, 0);
    top->addWidget(edFile_, 1, 1, 1, 3);
    top->addWidget(browse, 1, 4);
    top->addWidget(load, 1, 5);
    top->addWidget(BuddyCaption(this, "&List:", cbSheet_), 2, 0);
    top->addWidget(cbSheet_, 2, 1);
    top->addWidget(lblFileSummary_, 2, 2, 1, 4);
    top->setColumnStretch(1, 1);

    auto* mapping = new QGroupBox(QStringLiteral("Přiřazení sloupců souboru k polím (* povinné pole)"), this);
    auto* mappingLayout = new QVBoxLayout(mapping);
    auto* scroll = new QScrollArea(mapping);
    // Lets the mapping panel follow the width of the scroll area, while many columns scroll
    // instead of stretching the dialog.
    scroll->setWidgetResizable(true);
    mappingPanel_ = new QWidget(scroll);
    mappingPanel_->setObjectName(QStringLiteral("pnMapping"));
    mappingForm_ = new QFormLayout(mappingPanel_);
    scroll->setWidget(mappingPanel_);
    mappingLayout->addWidget(scroll);
    lblMissing_ = new QLabel(mapping);
    lblMissing_->setObjectName(QStringLiteral("lblMissing"));
    QPalette red = lblMissing_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblMissing_->setPalette(red);
    mappingLayout->addWidget(lblMissing_);
    layout.addWidget(mapping, 2);

    auto* existing = new QGroupBox(QStringLiteral("Záznamy se stejným číslem, které už jsou uloženy"), this);
    auto* existingLayout = new QHBoxLayout(existing);
    rbSkipExisting_ = new QRadioButton(QStringLiteral("Př&eskočit"), existing);
    rbSkipExisting_->setObjectName(QStringLiteral("rbSkipExisting"));
    rbUpdateExisting_ = new QRadioButton(QStringLiteral("Z&měnit podle souboru"), existing);
    rbUpdateExisting_->setObjectName(QStringLiteral("rbUpdateExisting"));
    // Both buttons are set from the presenter before the toggled signal is connected, so the
    // presenter is not called back with its own value.
    rbSkipExisting_->setChecked(!presenter_.UpdateExisting());
    rbUpdateExisting_->setChecked(presenter_.UpdateExisting());
    existingLayout->addWidget(rbSkipExisting_);
    existingLayout->addWidget(rbUpdateExisting_);
    existingLayout->addStretch(1);
    layout.addWidget(existing);

    // The activated signal comes only from a choice made by the user, not from setCurrentIndex, so
    // ShowFile can set the lists without starting this handler again. ShowFile follows because the
    // choice can change the fields offered in the mapping.
    connect(cbKind_, &QComboBox::activated, this, [this](int index) {
        presenter_.ChooseKind(index);
        ShowFile();
    });
    connect(cbToolCrib_, &QComboBox::activated, this, [this](int index) { presenter_.ChooseCrib(index); });
    connect(browse, &QPushButton::clicked, this, &TfrmImport::BrowseFile);
    connect(load, &QPushButton::clicked, this, &TfrmImport::LoadFile);
    connect(edFile_, &QLineEdit::returnPressed, this, &TfrmImport::LoadFile);
    connect(cbSheet_, &QComboBox::activated, this, [this](int index) {
        presenter_.ChooseSheet(index);
        ShowFile();
    });
    // One connection is enough, as the two buttons exclude each other: choosing to skip unchecks
    // this one and arrives here as false.
    connect(rbUpdateExisting_, &QRadioButton::toggled, this, [this](bool on) { presenter_.SetUpdateExisting(on); });
}

// Builds the two result areas. The preview group gets only its layout, because its columns depend
// on the kind and ShowPreview creates that grid; the refused rows have the same three columns for
// any kind, so their grid is made here once.
void TfrmImport::BuildPreview(QVBoxLayout& layout) {
    auto* preview = new QGroupBox(QStringLiteral("Náhled: první řádky, jak se uloží"), this);
    previewLayout_ = new QVBoxLayout(preview);
    layout.addWidget(preview, 3);
    auto* refused = new QGroupBox(QStringLiteral("Odmítnuté řádky"), this);
    auto* refusedLayout = new QVBoxLayout(refused);
    dbgRefused_ = new TDBGrid({{"row", "Řádek", true, 6}, {"column", "Sloupec", true, 20}, {"reason", "Důvod", true, 60}},
                              refused);
    dbgRefused_->setObjectName(QStringLiteral("dbgRefused"));
    refusedLayout->addWidget(dbgRefused_);
    layout.addWidget(refused, 2);
    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    layout.addWidget(lblSummary_);
}

void TfrmImport::BuildButtons(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    auto* preview = NamedButton(this, "btPreview", "Ná&hled", "Zkontrolovat soubor a ukázat, co se uloží");
    btImport_ = NamedButton(this, "btImport", "&Importovat", "Uložit záznamy souboru");
    btSaveRefused_ = NamedButton(this, "btSaveRefused", "&Uložit odmítnuté řádky...",
                                 "Zapsat odmítnuté řádky s důvodem do souboru .csv k opravě");
    auto* close = NamedButton(this, "btClose", "&Zavřít", "Zavřít okno");
    // In a QDialog, Enter presses an auto-default button. Without this, Enter in the file field,
    // which should only load the file, could also press one of these four.
    for (QPushButton* button : {preview, btImport_, btSaveRefused_, close}) button->setAutoDefault(false);
    row->addWidget(preview);
    row->addWidget(btImport_);
    row->addWidget(btSaveRefused_);
    row->addStretch(1);
    row->addWidget(close);
    connect(preview, &QPushButton::clicked, this, [this] { presenter_.MakePreview(); });
    connect(btImport_, &QPushButton::clicked, this, [this] { presenter_.Import(); });
    connect(btSaveRefused_, &QPushButton::clicked, this, &TfrmImport::SaveRefused);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// If the file cannot be opened, the screen keeps showing the previous state and the typed path
// stays in the field for correction.
void TfrmImport::LoadFile() {
    if (presenter_.OpenFile(StdStr(edFile_->text()))) ShowFile();
}

void TfrmImport::BrowseFile() {
    const QString path = ChooseFile(this, QStringLiteral("Soubor k importu"), false, edFile_->text());
    if (path.isEmpty()) return;
    // The path goes through the edit field because LoadFile reads it from there, so browsing and
    // typing take the same way.
    edFile_->setText(path);
    LoadFile();
}

void TfrmImport::SaveRefused() {
    QString suggested = QStr(presenter_.FilePath());
    // Suggests a file next to the imported one: for "/data/in.xlsx" it offers
    // "/data/odmitnute.csv". Without a loaded file nothing is suggested.
    if (!suggested.isEmpty()) suggested = QFileInfo(suggested).path() + QStringLiteral("/odmitnute.csv");
    const QString path = ChooseFile(this, QStringLiteral("Uložit odmítnuté řádky"), true, suggested);
    if (!path.isEmpty()) presenter_.SaveRefusedRows(StdStr(path));
}

// Copies the presenter's whole state of kind, sheets, crib and file into the widgets; it runs
// after each choice that may change them and ends by rebuilding the mapping.
void TfrmImport::ShowFile() {
    {
        // Refilling a list changes its current index several times; the blockers keep the lists
        // silent until the end of this block.
        const QSignalBlocker blockKind(cbKind_);
        cbKind_->setCurrentIndex(presenter_.KindIndex());
        const QSignalBlocker blockSheet(cbSheet_);
        cbSheet_->clear();
        for (const std::string& name : presenter_.SheetNames()) cbSheet_->addItem(QStr(name));
        cbSheet_->setCurrentIndex(presenter_.SheetIndex());
    }
    // With a single sheet, or none, there is nothing to choose.
    cbSheet_->setEnabled(presenter_.SheetNames().size() > 1);
    lblToolCrib_->setVisible(presenter_.CribVisible());
    cbToolCrib_->setVisible(presenter_.CribVisible());
    cbToolCrib_->setCurrentIndex(presenter_.CribIndex());
    // Without a loaded file the field is left alone, so a path typed but not yet loaded survives a
    // change of kind.
    if (presenter_.HasFile()) edFile_->setText(QStr(presenter_.FilePath()));
    lblFileSummary_->setText(QStr(presenter_.FileSummary()));
    ShowMapping();
}

void TfrmImport::ShowMapping() {
    while (mappingForm_->rowCount() > 0) mappingForm_->removeRow(0);
    // removeRow has already deleted the combo boxes, so the pointers kept here are dangling and
    // must be dropped before new ones are added.
    mapCombos_.clear();
    const QStringList choices = QStrList(presenter_.FieldChoices());
    const auto& columns = presenter_.Columns();
    // One row per column of the file: the caption is the column's name and the combo box offers
    // the fields. The object names count from zero, cbMap0, cbMap1 and so on.
    for (size_t i = 0; i < columns.size(); ++i) {
        auto* combo = new QComboBox(mappingPanel_);
        combo->setObjectName(QStringLiteral("cbMap%1").arg(i));
        combo->addItems(choices);
        combo->setCurrentIndex(presenter_.MappedChoice(i));
        // Updates only the text about missing fields. Calling ShowMapping here would delete the
        // combo box whose signal is just being handled. The index i is captured by value, since
        // the loop variable is gone when the signal comes.
        connect(combo, &QComboBox::activated, this, [this, i](int choice) {
            presenter_.MapColumn(i, choice);
            lblMissing_->setText(QStr(presenter_.MissingFieldsText()));
        });
        mappingForm_->addRow(QStr(columns[i]) + QStringLiteral(":"), combo);
        mapCombos_.push_back(combo);
    }
    lblMissing_->setText(QStr(presenter_.MissingFieldsText()));
}

void TfrmImport::ShowPreview() {
    // The grid is rebuilt only on first use or when the captions differ; otherwise the existing
    // one just receives the new rows. On first use the pointer is null, which delete accepts.
    if (dbgPreview_ == nullptr || previewCaptions_ != presenter_.PreviewCaptions()) {
        // Another kind has other fields: the grid gets the columns of the new one.
        delete dbgPreview_;
        previewCaptions_ = presenter_.PreviewCaptions();
        std::vector<TGridColumn> columns;
        // Columns are keyed by position, "f0", "f1" and so on, whatever the kind; only the
        // captions carry its field names. The first column gets the value 6, the others 0.
        for (size_t i = 0; i < previewCaptions_.size(); ++i)
            columns.push_back({"f" + std::to_string(i), previewCaptions_[i], true, i == 0 ? 6 : 0});
        dbgPreview_ = new TDBGrid(std::move(columns), previewLayout_->parentWidget());
        dbgPreview_->setObjectName(QStringLiteral("dbgPreview"));
        previewLayout_->addWidget(dbgPreview_);
    }
    // The grids receive pointers to tables inside the presenter, which is why the destructor has
    // to detach them first.
    dbgPreview_->SetResultTable(&presenter_.PreviewRows());
    dbgRefused_->SetResultTable(&presenter_.RefusedRows());
    lblSummary_->setText(QStr(presenter_.PreviewSummary()));
    ShowEnabling();
}

// Both buttons follow the presenter's state, so this has to run after each new preview;
// ShowPreview ends with it.
void TfrmImport::ShowEnabling() {
    btImport_->setEnabled(presenter_.ImportEnabled());
    btSaveRefused_->setEnabled(presenter_.HasRefusals());
}

void TfrmImport::Execute(QWidget* parent) {
    TfrmImport dialog(parent);
    ExecuteDialog(dialog);
}

}  // namespace tulma
