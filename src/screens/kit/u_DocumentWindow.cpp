/*
 * Opens, finds and closes the document windows of an MDI area, with one record in open_ for each
 * sub-window opened. OpenOrShow first looks for the screen id stored on the sub-windows and calls
 * the factory only when Find returns nothing. When a sub-window is destroyed, Destroyed drops its
 * record and reports when none remain. The event filter watches the viewport and the windows not
 * opened maximized, so that those still filling the area are resized with it.
 */
#include "screens/kit/u_DocumentWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <algorithm>

#include "screens/kit/u_DBGrid.h"

namespace tulma {

namespace {
const char* const kScreenIdProperty = "tulmaScreenId";
// Set while a window covers the whole work area as it was opened (cleared once the user moves or resizes it).
const char* const kFillsAreaProperty = "tulmaFillsArea";
}  // namespace

TDocumentWindow::TDocumentWindow(QWidget* parent) : QWidget(parent) {}

void TDocumentWindow::ReleaseGrids() {
    for (TDBGrid* grid : findChildren<TDBGrid*>()) {
        // The window's handlers read the presenters being torn down: none runs any more.
        grid->OnAfterScroll = nullptr;
        grid->OnDoubleClick = nullptr;
        // SetResultTable runs OnAfterScroll itself, so the handlers must be cleared before this
        // call.
        grid->SetResultTable(nullptr);
    }
}

void TDocumentWindow::CloseWindow() {
    // Inside the work area the parent is the sub-window; closing that one removes the frame
    // together with its content.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

TDocumentWindows::TDocumentWindows(QMdiArea* area) : QObject(area), area_(area), viewport_(area->viewport()) {
    viewport_->installEventFilter(this);
    // Qt also emits this with nullptr when no sub-window is active any more.
    connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (sub == nullptr) return;
        if (auto* window = qobject_cast<TDocumentWindow*>(sub->widget())) window->FormActivate();
    });
}

TDocumentWindow* TDocumentWindows::Find(const std::string& screenId) const {
    const QString id = QString::fromStdString(screenId);
    for (const auto& open : open_)
        if (QMdiSubWindow* sub = open.get(); sub && sub->property(kScreenIdProperty).toString() == id)
            return qobject_cast<TDocumentWindow*>(sub->widget());
    return nullptr;
}

int TDocumentWindows::Count() const {
    // Records whose guard is already empty are not counted, so the result can be smaller than
    // open_.size().
    return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](const auto& open) { return open.get() != nullptr; }));
}

std::vector<QMdiSubWindow*> TDocumentWindows::SubWindows() const {
    std::vector<QMdiSubWindow*> windows;
    for (const auto& open : open_)
        if (QMdiSubWindow* sub = open.get()) windows.push_back(sub);
    return windows;
}

void TDocumentWindows::FillArea(QMdiSubWindow& sub) const {
    const QSize room = area_->viewport()->size();
    // An area without a size yet gives nothing to fill; geometry and property then stay as they
    // were.
    if (room.isEmpty()) return;
    sub.setGeometry(QRect(QPoint(0, 0), room));
    // Set after setGeometry, because the move and resize events it causes may clear the property
    // in eventFilter while a mouse button is down.
    sub.setProperty(kFillsAreaProperty, true);
}

bool TDocumentWindows::eventFilter(QObject* watched, QEvent* event) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        // A held mouse button is what marks a move or resize as the user's; geometry set by code
        // with no button down keeps the property.
        const bool byUser = QApplication::mouseButtons() != Qt::NoButton;
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && byUser)
            sub->setProperty(kFillsAreaProperty, false);
        return QObject::eventFilter(watched, event);
    }
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        // Windows that filled the work area keep filling it; one the user moved or resized keeps its place.
        for (const auto& open : open_)
            if (QMdiSubWindow* sub = open.get(); sub && !sub->isMaximized() && !sub->isMinimized() && sub->property(kFillsAreaProperty).toBool())
                FillArea(*sub);
    }
    return QObject::eventFilter(watched, event);
}

TDocumentWindow* TDocumentWindows::OpenOrShow(const std::string& screenId, const TFactory& factory, bool maximized) {
    if (TDocumentWindow* existing = Find(screenId)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
        if (sub != nullptr) {
            if (sub->isMinimized()) sub->showNormal();
            area_->setActiveSubWindow(sub);
            sub->raise();
        }
        return existing;
    }
    if (OnBeforeOpen) OnBeforeOpen();
    // If the factory throws, neither the area nor open_ has been touched yet.
    TDocumentWindow* window = factory();
    QMdiSubWindow* sub = area_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setProperty(kScreenIdProperty, QString::fromStdString(screenId));
    sub->setWindowTitle(window->windowTitle());
    sub->setWindowIcon(window->windowIcon());
    open_.push_back({QPointer<QObject>(sub), sub});
    connect(sub, &QObject::destroyed, this, [this](QObject* object) { Destroyed(object); });
    if (maximized) {
        sub->showMaximized();
    } else {
        // The filter goes on last, so the moves and resizes of showing and filling cannot count as
        // the user's, even with a mouse button still down.
        sub->show();
        FillArea(*sub);
        // A move or resize by the user ends the filling (the geometry then is the user's).
        sub->installEventFilter(this);
    }
    area_->setActiveSubWindow(sub);
    return window;
}

void TDocumentWindows::CloseAll() {
    // Works on a copy, so records erased by Destroyed while windows close cannot upset the loop.
    const std::vector<QMdiSubWindow*> windows = SubWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->close();
    }
}

void TDocumentWindows::Destroyed(QObject* subWindow) {
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [subWindow](const auto& open) {
                                   // Qt clears the guards before it emits destroyed, so the first
                                   // test normally matches already; the second compares addresses
                                   // only and never uses the dying object as a sub-window.
                                   return open.Guard.isNull() || static_cast<QObject*>(open.Window) == subWindow;
                               }),
                open_.end());
    // Runs after the erase, so with two windows open the first destruction leaves one record and
    // stays silent, and the second one notifies.
    if (open_.empty() && OnLastClosed) OnLastClosed();
}

}  // namespace tulma
