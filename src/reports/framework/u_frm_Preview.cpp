/*
 * Shows the pages of a report in a window from which they can be paged, zoomed, printed and saved.
 * Paging from buttons and keys ends in GoToPage, and zooming from buttons and the mouse ends in
 * SetZoomMode; both pass the result to the page view, which holds the current page and zoom. The
 * window itself remembers the zoom mode, so that Refit can recompute a fitted zoom when the size
 * changes. The store is borrowed by window and view: Show ties its deletion to the window, while
 * ShowModal leaves it with the caller.
 */
#include "reports/framework/u_frm_Preview.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_UserInteraction.h"
#include "widgets/u_ModalRunner.h"
#include "reports/printed/u_PageEngineExport.h"
#include "reports/printed/u_PageEnginePainter.h"

namespace tulma {

namespace {

// Free border on each side of the sheet. Refit subtracts it twice per direction, so drawing,
// widget size and fitting must use the same value.
constexpr int kPaperMarginPx = 10;
constexpr int kZoomStep = 10;
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;

// Lets the screen repaint before a preview action blocks the thread.
void ProcessPending() { QCoreApplication::processEvents(); }

}  // namespace

TPageView::TPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QRPreview"));
    setFocusPolicy(Qt::NoFocus);
    UpdateSize();
}

// The view does not own store, which must stay alive while the view can paint. A null store is
// allowed and gives an empty sheet.
void TPageView::SetStore(const TPageStore* store) {
    store_ = store;
    page_ = 1;
    UpdateSize();
}

// The page is 1-based and not checked here: GoToPage clamps it, and paintEvent draws just the
// blank sheet for a page out of range.
void TPageView::SetPage(int page) {
    page_ = page;
    update();
}

void TPageView::SetZoom(int percent) {
    // Steps beyond the limits stop at them: 500 + 10 stays 500 and 10 - 10 stays 10.
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    UpdateSize();
}

// There are 25.4 mm to an inch, so at 96 dpi this is about 3.78 pixels per mm and a 210 mm wide
// sheet takes about 794 pixels at 100 %.
double TPageView::PixelsPerMmAt100() const { return logicalDpiX() / 25.4; }

QSizeF TPageView::PaperSizeAt100() const {
    // Without a store the sheet has A4 portrait size, so the view never has an undefined size.
    const QSizeF mm = store_ != nullptr ? store_->PaperSizeMm() : QSizeF(210, 297);
    return mm * PixelsPerMmAt100();
}

void TPageView::UpdateSize() {
    const QSizeF paper = PaperSizeAt100() * (zoom_ / 100.0);
    // The fixed size is what the scroll area scrolls over. A4 at 96 dpi and 100 % gives 793 + 20 =
    // 813 by 1122 + 20 = 1142 pixels.
    setFixedSize(static_cast<int>(paper.width()) + 2 * kPaperMarginPx, static_cast<int>(paper.height()) + 2 * kPaperMarginPx);
    update();
}

void TPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    const QSizeF paper = PaperSizeAt100() * (zoom_ / 100.0);
    const QRectF sheet(kPaperMarginPx, kPaperMarginPx, paper.width(), paper.height());
    painter.fillRect(sheet.translated(3, 3), Qt::darkGray);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    if (store_ == nullptr || page_ < 1 || page_ > store_->PageCount()) return;
    // The view counts pages from 1, PaintPage from 0. The scale is pixels per mm at the current
    // zoom, the same that sized the sheet.
    PaintPage(painter, *store_, page_ - 1, PixelsPerMmAt100() * zoom_ / 100.0, sheet.topLeft());
}

void TPageView::mousePressEvent(QMouseEvent* event) { emit Clicked(event->button()); }

TfrmPreview::TfrmPreview(const TPageStore* store, QWidget* parent) : QDialog(parent), store_(store) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    // AddButton and BuildToolBar work on the member toolBar_, so it has to be assigned before this
    // call.
    BuildToolBar(toolBar_);

    QRPreview_ = new TPageView;
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PreviewScroll"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(QRPreview_);
    // Both the scroll area and its viewport are watched, so a key press delivered to either one
    // reaches eventFilter before it can scroll.
    scroll_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    connect(QRPreview_, &TPageView::Clicked, this, [this](Qt::MouseButton button) {
        ProcessPending();
        // The left button zooms in and every other button zooms out. Percent mode also ends a
        // fitted zoom, so later resizing keeps the chosen size.
        SetZoomMode(TZoomMode::Percent, Zoom() + (button == Qt::LeftButton ? kZoomStep : -kZoomStep));
    });

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(statusBar_);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    statusBar_->addWidget(statusPanel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(statusBar_);
    // Maximized is only a wish to a window manager; without one the window still covers the work area
    // (the geometry first: setting it drops the maximized state).
    if (QScreen* display = screen()) setGeometry(display->availableGeometry());
    else resize(900, 700);
    setWindowState(Qt::WindowMaximized);

    if (store_ == nullptr || store_->PageCount() == 0) {
        // A store without pages is treated like no store from here on: PageCount gives 0, and
        // printing and saving stay disabled. Dropping the pointer frees nothing, as the window
        // does not own the store.
        store_ = nullptr;
        ShowErrorMessage("Nelze vytvořit sestavu!", false);
    }
    QRPreview_->SetStore(store_);
    QRPreview_->SetZoom(100);

    const int count = PageCount();
    const QString title = store_ != nullptr && !store_->Title.empty() ? QString::fromStdString(store_->Title)
                                                                      : QStringLiteral("Tisková sestava");
    setWindowTitle(store_ != nullptr ? title + QStringLiteral(" - počet stran: %1 z %2").arg(count).arg(count) : title);
    // This needs the status label and the toolbar buttons to exist already, because it looks the
    // buttons up by name and uses them unchecked.
    UpdateStatus();
}

TfrmPreview::~TfrmPreview() = default;

// The object name is more than a label: UpdateStatus and SetZoomMode find the buttons by it, so a
// renamed button must be renamed there too. Without focus, a clicked button does not take the
// keyboard away from the preview.
QToolButton* TfrmPreview::AddButton(const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    static_cast<QToolBar*>(toolBar_)->addWidget(button);
    return button;
}

void TfrmPreview::BuildToolBar(QWidget*) {
    auto* bar = static_cast<QToolBar*>(toolBar_);
    auto* print = AddButton("Print", QStringLiteral("&Tisk"), QStringLiteral("Tisk na tiskárnu"));
    // Print, like SaveReport below, starts disabled; UpdateStatus enables it once the store is
    // finished.
    print->setEnabled(false);
    bar->addSeparator();
    auto* fit = AddButton("ZoomFit", QStringLiteral("&Celá stránka"), QStringLiteral("Celá stránka"));
    auto* full = AddButton("Zoom100", QStringLiteral("&100 %"), QStringLiteral("Skutečná velikost"));
    auto* width = AddButton("ZoomToWidth", QStringLiteral("Šířk&a stránky"), QStringLiteral("Šířka stránky"));
    // A button group is exclusive by default, so checking one of the three zoom buttons unchecks
    // the others.
    auto* zoomGroup = new QButtonGroup(this);
    for (auto* button : {fit, full, width}) {
        button->setCheckable(true);
        zoomGroup->addButton(button);
    }
    // Only marks the button: setChecked emits no clicked signal, so no zoom is set here.
    width->setChecked(true);
    auto* zoomIn = AddButton("ZoomIn", QStringLiteral("+"), QStringLiteral("Zvětšit"));
    auto* zoomOut = AddButton("ZoomOut", QStringLiteral("−"), QStringLiteral("Zmenšit"));
    bar->addSeparator();
    auto* first = AddButton("FirstPage", QStringLiteral("|◀"), QStringLiteral("První stránka"));
    auto* previous = AddButton("PreviousPage", QStringLiteral("◀"), QStringLiteral("Předchozí stránka"));
    auto* next = AddButton("NextPage", QStringLiteral("▶"), QStringLiteral("Další stránka"));
    auto* last = AddButton("LastPage", QStringLiteral("▶|"), QStringLiteral("Poslední stránka"));
    bar->addSeparator();
    auto* save = AddButton("SaveReport", QStringLiteral("&Uložit"), QStringLiteral("Export do souboru"));
    save->setEnabled(false);
    auto* close = AddButton("CloseWindow", QStringLiteral("&Zavřít"), QStringLiteral("Zavři okno"));

    connect(print, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(fit, &QToolButton::clicked, this, [this] { ZoomFitClick(); });
    connect(full, &QToolButton::clicked, this, [this] { Zoom100Click(); });
    connect(width, &QToolButton::clicked, this, [this] { ZoomToWidthClick(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { ZoomInClick(); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { ZoomOutClick(); });
    connect(first, &QToolButton::clicked, this, [this] { FirstPageClick(); });
    connect(previous, &QToolButton::clicked, this, [this] { PreviousPageClick(); });
    connect(next, &QToolButton::clicked, this, [this] { NextPageClick(); });
    connect(last, &QToolButton::clicked, this, [this] { LastPageClick(); });
    connect(save, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(close, &QToolButton::clicked, this, [this] {
        ProcessPending();
        reject();
    });
}

int TfrmPreview::CurrentPage() const { return QRPreview_->Page(); }
int TfrmPreview::PageCount() const { return store_ != nullptr ? store_->PageCount() : 0; }
int TfrmPreview::Zoom() const { return QRPreview_->Zoom(); }
QString TfrmPreview::StatusText() const { return statusPanel_->text(); }

// Has to run after every change of page. On page 1 of 3 the backward buttons are off and the
// forward ones on; with no pages all four are off, as the view's page stays 1 and the count is 0.
void TfrmPreview::UpdateStatus() {
    statusPanel_->setText(QStringLiteral("Stránka %1 z %2").arg(CurrentPage()).arg(PageCount()));
    const bool finished = store_ != nullptr && store_->Finished;
    findChild<QToolButton*>(QStringLiteral("Print"))->setEnabled(finished);
    findChild<QToolButton*>(QStringLiteral("SaveReport"))->setEnabled(finished);
    findChild<QToolButton*>(QStringLiteral("FirstPage"))->setEnabled(CurrentPage() > 1);
    findChild<QToolButton*>(QStringLiteral("PreviousPage"))->setEnabled(CurrentPage() > 1);
    findChild<QToolButton*>(QStringLiteral("NextPage"))->setEnabled(CurrentPage() < PageCount());
    findChild<QToolButton*>(QStringLiteral("LastPage"))->setEnabled(CurrentPage() < PageCount());
}

void TfrmPreview::GoToPage(int page) {
    ProcessPending();
    // Keys get here even when the matching button is disabled, so the range is enforced here: page
    // 0 becomes 1, and page 4 of 3 becomes 3. The inner max keeps the upper bound at 1 for an
    // empty store, since std::clamp needs bounds in order.
    QRPreview_->SetPage(std::clamp(page, 1, std::max(1, PageCount())));
    // A new page starts at its top, wherever the previous one was scrolled to.
    scroll_->verticalScrollBar()->setValue(0);
    UpdateStatus();
}

void TfrmPreview::FirstPageClick() { GoToPage(1); }
void TfrmPreview::PreviousPageClick() { GoToPage(CurrentPage() - 1); }
void TfrmPreview::NextPageClick() { GoToPage(CurrentPage() + 1); }
void TfrmPreview::LastPageClick() { GoToPage(PageCount()); }

// The percent counts only in Percent mode; Fit and Width take their zoom from Refit. The mode is
// stored first because Refit reads it.
void TfrmPreview::SetZoomMode(TZoomMode mode, int percent) {
    zoomMode_ = mode;
    const char* checked = mode == TZoomMode::Fit ? "ZoomFit" : mode == TZoomMode::Width ? "ZoomToWidth" : "Zoom100";
    if (auto* button = findChild<QToolButton*>(QLatin1String(checked)); button != nullptr && mode != TZoomMode::Percent)
        button->setChecked(true);
    if (mode == TZoomMode::Percent) {
        QRPreview_->SetZoom(percent);
        if (auto* button = findChild<QToolButton*>(QStringLiteral("Zoom100"))) button->setChecked(percent == 100);
        return;
    }
    Refit();
}

void TfrmPreview::Refit() {
    // A zoom chosen as a percentage must survive resizing, so only the fitted modes are
    // recomputed.
    if (zoomMode_ == TZoomMode::Percent) return;
    // The room without scroll bars: a fitted page needs none; a page fitted to the width needs the vertical one.
    const QSize viewport = scroll_->maximumViewportSize() - QSize(2 * kPaperMarginPx, 2 * kPaperMarginPx);
    const QSizeF paper = QRPreview_->PaperSizeAt100();
    // Two extra pixels beyond the style's scroll bar width leave some slack, so that a page fitted
    // to the width does not bring up a horizontal scroll bar.
    const int scrollBar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_) + 2;
    const double byWidth = (viewport.width() - scrollBar) / paper.width();
    const double byHeight = viewport.height() / paper.height();
    // With a 1000 by 800 viewport, 980 by 780 remain after the margins. For A4 at 96 dpi and a bar
    // of 14 + 2 pixels, Width gives 964 / 793.7, or 121 %, and Fit takes the smaller of 980 /
    // 793.7 and 780 / 1122.5, or 69 %.
    const double factor = zoomMode_ == TZoomMode::Fit ? std::min(viewport.width() / paper.width(), byHeight) : byWidth;
    // Truncating rather than rounding keeps the page within the room measured above; SetZoom still
    // applies its limits.
    QRPreview_->SetZoom(static_cast<int>(factor * 100.0));
}

void TfrmPreview::ZoomFitClick() {
    ProcessPending();
    SetZoomMode(TZoomMode::Fit);
}
void TfrmPreview::Zoom100Click() {
    ProcessPending();
    SetZoomMode(TZoomMode::Percent, 100);
}
void TfrmPreview::ZoomToWidthClick() {
    ProcessPending();
    SetZoomMode(TZoomMode::Width);
}
// Steps from the zoom in effect, even a fitted one: from a page fitted at 69 % it goes to 79 % and
// leaves the fitted mode.
void TfrmPreview::ZoomInClick() {
    ProcessPending();
    SetZoomMode(TZoomMode::Percent, Zoom() + kZoomStep);
}
void TfrmPreview::ZoomOutClick() {
    ProcessPending();
    SetZoomMode(TZoomMode::Percent, Zoom() - kZoomStep);
}

// Created at the first print and then kept, so a further print from the same window starts from
// the same printer object.
QPrinter& TfrmPreview::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TfrmPreview::PrintClick() {
    ProcessPending();
    if (store_ == nullptr) return;
    // Errors are shown here, since an exception must not leave a slot and pass through Qt's event
    // loop.
    try {
        QPrinter& printer = Printer();
        // The page settings of the store go to the printer before the dialog is created on it, so
        // the dialog starts from the report's paper.
        ApplyPageSettings(*store_, printer);
        QPrintDialog dialog(&printer, this);
        // Printing to a PDF file stays offered: it is the only way to print where no printer is set up.
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                          QAbstractPrintDialog::PrintToFile);
        // The selectable range and the preset range both cover the whole report, numbered from 1.
        dialog.setMinMax(1, PageCount());
        printer.setFromTo(1, PageCount());
        if (RunModalDialog(dialog) != QDialog::Accepted) return;
        int from = printer.fromPage();
        int to = printer.toPage();
        // When all pages are chosen, the range goes to PrintPages as 0 and 0 instead of the
        // numbers preset above.
        if (printer.printRange() == QPrinter::AllPages) from = to = 0;
        PrintPages(*store_, printer, from, to);
    } catch (const std::exception& error) {
        ShowError("Sestavu nelze vytisknout.", &error, false);
    }
}

void TfrmPreview::SaveClick() {
    ProcessPending();
    if (store_ == nullptr) return;
    try {
        QFileDialog dialog(this, QStringLiteral("Uložit sestavu"));
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList filters;
        // The filters keep the order of ExportFormats, which lets the chosen filter's position
        // serve as the index of its format below. The list must not be empty, as its first entry
        // is preselected.
        for (const auto& format : ExportFormats()) filters << QString::fromStdString(format.FilterName);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
        if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        // A filter text that is not found gives -1, which is raised to 0, so the first format is
        // used.
        const auto index = static_cast<size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
        // The format follows the chosen filter, not the typed name: a name with another extension
        // is still written in the filter's format. A name such as "sestava.v2" already has a
        // suffix and gets no further extension.
        const auto& format = ExportFormats().at(index);
        QString path = dialog.selectedFiles().front();
        // The extension of the chosen format is the default one (a fixed default suffix would give every
        // format the first format's extension).
        if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QString::fromStdString(format.Extension);
        SaveStoreAs(*store_, path.toStdString(), format.Format);
    } catch (const std::exception& error) {
        ShowError("Sestavu nelze uložit.", &error, false);
    }
}

// Answers true when the key was used, which tells both callers not to pass it on.
bool TfrmPreview::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Only the real modifier keys are kept; the keypad flag is dropped, so Ctrl with Page Up on
    // the keypad also counts as Ctrl alone. With Ctrl and Shift together, Page Up turns just one
    // page back.
    const auto pressed = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrlOnly = pressed == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp: ctrlOnly ? FirstPageClick() : PreviousPageClick(); return true;
        case Qt::Key_PageDown: ctrlOnly ? LastPageClick() : NextPageClick(); return true;
        case Qt::Key_Home: FirstPageClick(); return true;
        case Qt::Key_End: LastPageClick(); return true;
        default: return false;
    }
}

// Serves the keys that reach the dialog itself; those sent to the scroll area are taken earlier by
// eventFilter.
void TfrmPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ProcessPending();
        reject();
        return;
    }
    if (!HandleKey(event->key(), event->modifiers())) QDialog::keyPressEvent(event);
}

bool TfrmPreview::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area would take the page keys for scrolling; in the preview they turn pages.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Returning true stops the event here. Unused keys, such as the arrows, go on to the
        // scroll area and scroll the page.
        if (HandleKey(key->key(), key->modifiers())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Keeps a page fitted to window or width while the window is resized; in Percent mode Refit does
// nothing.
void TfrmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Refit();
}

// Fits again once the window is being shown, since sizes measured during construction need not be
// the final ones.
void TfrmPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Refit();
    UpdateStatus();
}

// Takes over the store and returns at once, leaving a window that deletes itself when closed.
void TQRVELDPreviewInterface::Show(std::unique_ptr<TPageStore> store) {
    const TPageStore* raw = store.release();
    auto* window = new TfrmPreview(raw);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window reads the store through a plain pointer, so the store is deleted only when the
    // window is destroyed. The lambda holds its own copy of the pointer and thus also frees a
    // store without pages, which the window has dropped.
    QObject::connect(window, &QObject::destroyed, [raw] { delete raw; });
    window->show();
}

// Returns after the window has closed; the store stays with the caller and has to live until then.
void TQRVELDPreviewInterface::ShowModal(const TPageStore& store) {
    TfrmPreview window(&store);
    RunModalDialog(window);
}

// Hands a new preview object over to the registration, which takes its ownership.
void RegisterReportPreview() { RegisterPreviewInterface(std::make_unique<TQRVELDPreviewInterface>()); }

}  // namespace tulma
