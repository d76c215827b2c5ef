/*
 * Prints barcode labels for pieces, articles or storage places, with a dialog for the symbol and
 * the sheet layout. The options start from the remembered layout; the dialog loads it into its
 * boxes, checks it again after each change of paper, count or size, and on storing writes it back
 * to the options and remembers it. Execute then turns the chosen subject into label texts through
 * LabelsOf, lays them out and shows a modal preview. Inside the dialog, ReadLayout is the one way
 * from the boxes to a layout, used both for checking and for storing.
 */
#include "reports/printed/u_rp_stitky.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

// Both filters are created here, so LabelsOf can dereference them without a null test even when
// the caller sets only the subject.
TqrpOptionsStitky::TqrpOptionsStitky()
    : ArticleFilter(std::make_unique<TFilter_Article>()),
      StoragePlaceFilter(std::make_unique<TFilter_StoragePlace>()),
      Layout(TLabelSheetLayout::Remembered()) {}

// Each subject reads its own part of the options: pieces use the three ids, the others one filter
// each. StoragePlaces is handled by the default branch, as is any value outside the enum.
std::vector<TLabelText> LabelsOf(const TqrpOptionsStitky& options) {
    switch (options.Subject) {
        case TLabelSubject::Pieces: return PieceLabels(options.ToolCribId, options.ArticleId, options.PieceId);
        case TLabelSubject::Articles: return ArticleLabels(*options.ArticleFilter);
        default: return StoragePlaceLabels(*options.StoragePlaceFilter);
    }
}

namespace {

// The box holds one decimal and clamps to 0 up to maximum, so a loaded 12.34 becomes 12.3 and is
// stored back that way.
QDoubleSpinBox* MillimetreBox(QWidget* parent, const char* name, double maximum) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(0, maximum);
    box->setSingleStep(0.5);
    box->setSuffix(" mm");
    return box;
}

// The minimum of 1 keeps a sheet from having no columns or rows. A loaded value outside the range
// is clamped: 40 rows become 30 in a box whose maximum is 30.
QSpinBox* CountBox(QWidget* parent, const char* name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, maximum);
    return box;
}

std::string SubjectText(const TqrpOptionsStitky& options) {
    switch (options.Subject) {
        case TLabelSubject::Pieces: {
            auto article = TmgrArticle::Instance().GetById(options.ArticleId);
            // An article that cannot be found shows as "?", so the dialog still opens.
            const std::string number = article ? FormatArticleNo(article->Number) : std::string("?");
            // PieceId -1 stands for all pieces of the card, hence the plural text; any other id
            // names a single piece.
            return options.PieceId == -1 ? "Kusy materiálu " + number : "Kus materiálu " + number;
        }
        case TLabelSubject::Articles: return "Materiálové karty";
        default: return "Úložná místa";
    }
}

}  // namespace

TdlgReportOptionsStitky::TdlgReportOptionsStitky(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Štítky s čárovým kódem", parent) {
    QWidget* group = gbReportParams();
    subject_ = new QLabel(group);
    subject_->setObjectName("lblSubject");
    symbology_ = new QComboBox(group);
    symbology_->setObjectName("cbSymbology");
    // The order of the items matters: ReadLayout and LoadOptions use index 1 for the QR code and
    // index 0 for Code 128.
    symbology_->addItems({"Code 128", "QR kód"});
    sheet_ = new QComboBox(group);
    sheet_->setObjectName("cbSheet");
    // Index 1 means a single label per page; ReadLayout and LoadOptions rely on this order too.
    sheet_->addItems({"Arch A4", "Tiskárna štítků (jeden štítek)"});
    columns_ = CountBox(group, "edColumns", 10);
    rows_ = CountBox(group, "edRows", 30);
    marginLeft_ = MillimetreBox(group, "edMarginLeft", 100);
    marginTop_ = MillimetreBox(group, "edMarginTop", 100);
    marginRight_ = MillimetreBox(group, "edMarginRight", 100);
    marginBottom_ = MillimetreBox(group, "edMarginBottom", 100);
    gapX_ = MillimetreBox(group, "edGapX", 50);
    gapY_ = MillimetreBox(group, "edGapY", 50);
    labelWidth_ = MillimetreBox(group, "edLabelWidth", 300);
    labelHeight_ = MillimetreBox(group, "edLabelHeight", 300);
    labelSize_ = new QLabel(group);
    labelSize_->setObjectName("lblLabelSize");
    problem_ = new QLabel(group);
    problem_->setObjectName("lblProblem");
    problem_->setStyleSheet("color: red;");
    QFormLayout* form = Params();
    form->addRow("Tisknou se:", subject_);
    form->addRow("Čárový kód:", symbology_);
    form->addRow("Papír:", sheet_);
    form->addRow("Sloupců:", columns_);
    form->addRow("Řádků:", rows_);
    form->addRow("Okraj vlevo:", marginLeft_);
    form->addRow("Okraj nahoře:", marginTop_);
    form->addRow("Okraj vpravo:", marginRight_);
    form->addRow("Okraj dole:", marginBottom_);
    form->addRow("Mezera mezi sloupci:", gapX_);
    form->addRow("Mezera mezi řádky:", gapY_);
    form->addRow("Šířka štítku:", labelWidth_);
    form->addRow("Výška štítku:", labelHeight_);
    form->addRow("Velikost štítku:", labelSize_);
    form->addRow(problem_);
    // The signals are connected last because filling a combo box or setting a range can already
    // emit them, and UpdateState reads all the boxes. The symbology has no connection, so changing
    // it does not run the check again.
    connect(sheet_, &QComboBox::currentIndexChanged, this, [this] { UpdateState(); });
    for (QSpinBox* box : {columns_, rows_}) connect(box, &QSpinBox::valueChanged, this, [this] { UpdateState(); });
    for (QDoubleSpinBox* box : {marginLeft_, marginTop_, marginRight_, marginBottom_, gapX_, gapY_, labelWidth_, labelHeight_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { UpdateState(); });
}

// Disabled boxes are read as well, so the sheet values survive while a single label is chosen, and
// the label size survives while a sheet is chosen.
TLabelSheetLayout TdlgReportOptionsStitky::ReadLayout() const {
    TLabelSheetLayout layout;
    layout.Symbology = symbology_->currentIndex() == 1 ? TBarcodeKind::QrCode : TBarcodeKind::Code128;
    layout.SingleLabel = sheet_->currentIndex() == 1;
    layout.Columns = columns_->value();
    layout.Rows = rows_->value();
    layout.MarginLeft = marginLeft_->value();
    layout.MarginTop = marginTop_->value();
    layout.MarginRight = marginRight_->value();
    layout.MarginBottom = marginBottom_->value();
    layout.GapX = gapX_->value();
    layout.GapY = gapY_->value();
    layout.LabelWidth = labelWidth_->value();
    layout.LabelHeight = labelHeight_->value();
    return layout;
}

// Brings the dialog in line with its boxes: which of them can be edited, the resulting label size,
// and whether the layout can be confirmed.
void TdlgReportOptionsStitky::UpdateState() {
    if (loading_) return;
    const TLabelSheetLayout layout = ReadLayout();
    for (QWidget* sheetOnly : std::initializer_list<QWidget*>{columns_, rows_, marginLeft_, marginTop_, marginRight_,
                                                               marginBottom_, gapX_, gapY_})
        sheetOnly->setEnabled(!layout.SingleLabel);
    // The label size is typed in only for a single label; for a sheet these two boxes are locked
    // and the size shown below comes from LabelSize().
    labelWidth_->setEnabled(layout.SingleLabel);
    labelHeight_->setEnabled(layout.SingleLabel);
    const QSizeF size = layout.LabelSize();
    // A size of 70 by 37 with 24 labels per page reads "70.0 × 37.0 mm, 24 na stránku".
    labelSize_->setText(QString("%1 × %2 mm, %3 na stránku")
                            .arg(size.width(), 0, 'f', 1)
                            .arg(size.height(), 0, 'f', 1)
                            .arg(layout.PerPage()));
    // An empty text means that the layout can be used. Anything else is shown in red and blocks
    // the OK button, so StoreOptions is not reached through it with such a layout.
    const std::string problem = layout.Problem();
    problem_->setText(QString::fromStdString(problem));
    btOk()->setEnabled(problem.empty());
}

void TdlgReportOptionsStitky::LoadOptions(TVELDReportOptions& baseOptions) {
    auto& options = dynamic_cast<TqrpOptionsStitky&>(baseOptions);
    LoadCommon(options);
    // Each setter below can emit a change signal. The flag makes UpdateState return at once, so a
    // half-loaded mix of old and new values is not checked.
    loading_ = true;
    const TLabelSheetLayout& l = options.Layout;
    subject_->setText(QString::fromStdString(SubjectText(options)));
    symbology_->setCurrentIndex(l.Symbology == TBarcodeKind::QrCode ? 1 : 0);
    sheet_->setCurrentIndex(l.SingleLabel ? 1 : 0);
    columns_->setValue(l.Columns);
    rows_->setValue(l.Rows);
    marginLeft_->setValue(l.MarginLeft);
    marginTop_->setValue(l.MarginTop);
    marginRight_->setValue(l.MarginRight);
    marginBottom_->setValue(l.MarginBottom);
    gapX_->setValue(l.GapX);
    gapY_->setValue(l.GapY);
    labelWidth_->setValue(l.LabelWidth);
    labelHeight_->setValue(l.LabelHeight);
    loading_ = false;
    // Called explicitly because the signals were ignored during loading, and a box whose value did
    // not change emits none.
    UpdateState();
}

void TdlgReportOptionsStitky::StoreOptions(TVELDReportOptions& baseOptions) {
    auto& options = dynamic_cast<TqrpOptionsStitky&>(baseOptions);
    StoreCommon(options);
    options.Layout = ReadLayout();
    // Remembering happens after the boxes are read, so the next options object starts with this
    // layout through its constructor.
    options.Layout.Remember();
}

namespace {

class TReportStitky : public TPrintedReport {
public:
    TReportStitky()
        : TPrintedReport("TUL-500-stk", "Štítky s čárovým kódem", TReportOptionsClass::Of<TqrpOptionsStitky>(),
                         DialogClassOf<TdlgReportOptionsStitky>()) {}

    // The label texts are collected here, when the report runs, not when the options are set.
    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsStitky&>(baseOptions);
        const std::vector<TLabelText> labels = LabelsOf(options);
        // An empty selection ends with a message, so no empty preview opens.
        if (labels.empty()) {
            ShowInfo("Není co tisknout: výběr neobsahuje žádný štítek.");
            return;
        }
        PreviewModal(*LayoutLabels(labels, options.Layout));
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateStitkyReport() { return std::make_unique<TReportStitky>(); }

}  // namespace tulma
