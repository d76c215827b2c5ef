// The print preview window "Tisková sestava": shows the pages of a page store with zoom and page
// navigation (buttons and keys), prints a page range and saves the pages as PDF, CSV, HTML or text; and
// the preview interface through which the page layout engine opens it.
#pragma once

#include <QDialog>
#include <memory>

#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_PageStore.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace tulma {

// The page view: paints one page of the store at a zoom in percent (100 = natural size on the screen).
class TPageView : public QWidget {
    Q_OBJECT
public:
    explicit TPageView(QWidget* parent = nullptr);
    void SetStore(const TPageStore* store);
    void SetPage(int page);
    void SetZoom(int percent);
    int Page() const { return page_; }
    int Zoom() const { return zoom_; }
    // Screen pixels per millimetre at zoom 100.
    double PixelsPerMmAt100() const;
    // The paper size in screen pixels at zoom 100.
    QSizeF PaperSizeAt100() const;

signals:
    void Clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpdateSize();

    const TPageStore* store_ = nullptr;
    int page_ = 1;
    int zoom_ = 100;
};

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    // Shows store (not owned; it must outlive the window). A missing or empty store shows the error
    // "Nelze vytvořit sestavu!" and the window still opens.
    explicit TfrmPreview(const TPageStore* store, QWidget* parent = nullptr);
    ~TfrmPreview() override;

    enum class TZoomMode { Fit, Width, Percent };

    int CurrentPage() const;
    int PageCount() const;
    int Zoom() const;
    TZoomMode ZoomMode() const { return zoomMode_; }
    QString StatusText() const;

    void ZoomFitClick();
    void Zoom100Click();
    void ZoomToWidthClick();
    void ZoomInClick();
    void ZoomOutClick();
    void FirstPageClick();
    void PreviousPageClick();
    void NextPageClick();
    void LastPageClick();
    // Opens the print dialog for pages 1..page count and prints the range chosen (0 meaning the first or
    // the last page) on the printer, which takes the report's orientation and duplex.
    void PrintClick();
    // Opens the save dialog (PDF first and preselected) and writes the pages in the chosen format.
    void SaveClick();

    // The printer PrintClick uses, created on first use; tests may point it at a file.
    QPrinter& Printer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const char* name, const QString& text, const QString& hint);
    void BuildToolBar(QWidget* bar);
    void GoToPage(int page);
    void SetZoomMode(TZoomMode mode, int percent = 100);
    void Refit();
    void UpdateStatus();
    // Handles a navigation key; true when the key was one.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    const TPageStore* store_;
    TPageView* QRPreview_;
    QScrollArea* scroll_;
    QStatusBar* statusBar_;
    QLabel* statusPanel_;
    QWidget* toolBar_;
    std::unique_ptr<QPrinter> printer_;
    TZoomMode zoomMode_ = TZoomMode::Width;
};

// The preview the engine opens for every report: a TfrmPreview over the page store.
class TQRVELDPreviewInterface : public TPreviewInterface {
public:
    void Show(std::unique_ptr<TPageStore> store) override;
    void ShowModal(const TPageStore& store) override;
};

// Registers TQRVELDPreviewInterface as the engine's preview (done once after the login).
void RegisterReportPreview();

}  // namespace tulma
