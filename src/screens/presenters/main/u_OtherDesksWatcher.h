// TOtherDesksWatcher: how a desk on a shared database follows the other desks. Each poll has the store apply
// what they committed, marks the categories of the changed tables in the window synchroniser (open document
// windows reload when next activated, the status bar follows at once), hands the categories to the active
// window, and reports when the server can no longer, or again, be reached.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "store/u_TableSchema.h"

namespace tulma {

// What the watcher reads and marks; an empty function is the program's own (GetDatabase, GetWindowsSyncer).
struct TOtherDesksSource {
    // Applies the other desks' commits and answers the tables they changed.
    std::function<std::vector<TTableId>()> ApplyChanges;
    // Why the database cannot be reached, in Czech; empty while it can.
    std::function<std::string()> ConnectionFailure;
    // Marks a category changed now.
    std::function<void(TSyncCategory)> Touch;
};

// The window categories that show rows of table, in the synchroniser's order; none for the tables no
// window lists (accounts, permissions, the login history).
std::vector<TSyncCategory> CategoriesOf(TTableId table);
// The categories of every table in tables, each once, in the synchroniser's order.
std::vector<TSyncCategory> CategoriesOf(const std::vector<TTableId>& tables);

class TOtherDesksWatcher {
public:
    static constexpr const char* ConnectionBack = "Spojení s databází je opět navázáno";

    explicit TOtherDesksWatcher(TOtherDesksSource source = {});

    // The active window is to show these categories anew (never called with none).
    std::function<void(const std::vector<TSyncCategory>&)> OnActiveWindowChanges;
    // The connection's state changed: the Czech reason while the server cannot be reached, empty when it
    // can again. The first report of an outage is logged as a warning, its end at INFO.
    std::function<void(const std::string&)> OnConnectionChanged;

    // One poll, for the main window's timer: the store applies the other desks' commits; the categories of
    // the tables they changed are touched and handed to OnActiveWindowChanges. The synchroniser's clock
    // counts whole seconds and a window misses a touch stamped in the very second it last looked, so
    // categories touched in one second are touched (and handed on) once more at the first poll of a later
    // second. The tables applied are logged at DEBUG. A poll started from within another (a nested event
    // loop) does nothing. Never raises.
    void Poll();

    // The reason last reported by OnConnectionChanged (empty while connected).
    const std::string& ConnectionFailure() const { return failure_; }

private:
    std::vector<TTableId> ApplyChanges();
    std::string ReadConnectionFailure() const;
    void Touch(const std::vector<TSyncCategory>& categories);
    void FollowConnection();

    TOtherDesksSource source_;
    bool polling_ = false;
    std::string failure_;
    std::vector<TSyncCategory> touchedAgain_;  // touched at touchedAt_, still to be touched once more
    TDateTime touchedAt_;
};

}  // namespace tulma
