// TDocumentWindow, the base of every document window (a screen inside the main window's work area), and
// TDocumentWindows, the main window's bookkeeping of them: at most one window per screen, open or show,
// close all, cascade, and a notification when the last one closes.
#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "screens/presenters/common/u_WindowsSyncer.h"

class QMdiSubWindow;

namespace tulma {

class TDocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit TDocumentWindow(QWidget* parent = nullptr);

    // Runs whenever the window becomes the active document window (the place to ask the window
    // synchroniser whether the lists shown must be reloaded). The base does nothing.
    virtual void FormActivate() {}
    // Runs while the window is the active document window and no dialog is open, when other desks changed
    // data of these categories (already touched in the window synchroniser). The base does nothing: the
    // window reloads what changed when it is next activated.
    virtual void FollowOtherDesks(const std::vector<TSyncCategory>& categories) { (void)categories; }
    // Closes the window (it frees itself); for the window's own close button.
    void CloseWindow();

protected:
    // Unbinds every grid of the window from its result table and its handlers. A window's destructor calls
    // it first: the grids are children and outlive the members owning the tables, and a window destroyed
    // while shown lays its grids out once more on the way.
    void ReleaseGrids();
};

class TDocumentWindows : public QObject {
    Q_OBJECT
public:
    using TFactory = std::function<TDocumentWindow*()>;

    explicit TDocumentWindows(QMdiArea* area);

    // Open or show: when a window of screenId is open, brings it to the front and returns it. Otherwise
    // runs OnBeforeOpen, creates the window with factory, puts it into the work area (freed when closed;
    // maximized when asked, else covering the whole work area and growing with it until the user moves or
    // resizes it) and shows it. A factory that raises opens nothing (the error reaches the caller).
    TDocumentWindow* OpenOrShow(const std::string& screenId, const TFactory& factory, bool maximized = false);
    // The open window of screenId, or nullptr.
    TDocumentWindow* Find(const std::string& screenId) const;
    // How many document windows are open.
    int Count() const;
    // Closes the windows one by one from the last opened to the first.
    void CloseAll();
    void Cascade() { area_->cascadeSubWindows(); }
    // The open windows' sub-windows in opening order (for the window list of the menu).
    std::vector<QMdiSubWindow*> SubWindows() const;

    // Before a new window is created (the main window hides its start buttons).
    std::function<void()> OnBeforeOpen;
    // When a window is destroyed and no other document window remains (the start buttons come back).
    std::function<void()> OnLastClosed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window covers the whole work area.
    void FillArea(QMdiSubWindow& sub) const;

    void Destroyed(QObject* subWindow);

    QMdiArea* area_;
    // The area's viewport, kept so the event filter never calls into an area that is being destroyed.
    QObject* viewport_;
    // An open sub-window; the guard (typed QObject, so a window being destroyed is never cast down to its
    // class) tells whether it still exists.
    struct TOpenWindow {
        QPointer<QObject> Guard;
        QMdiSubWindow* Window;
        QMdiSubWindow* get() const { return Guard ? Window : nullptr; }
    };
    std::vector<TOpenWindow> open_;
};

}  // namespace tulma
