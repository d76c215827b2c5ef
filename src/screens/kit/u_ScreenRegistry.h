// TScreenRegistry: the one place the main window learns which screens exist. A document window registers
// a factory, a modal screen an action; a menu item whose screen is not registered says so instead of
// failing. The screens register themselves in RegisterScreens (src/screens/main/u_ScreenCatalog.cpp).
#pragma once

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace tulma {

class TDocumentWindow;

// The identifiers of the screens the main window opens: their class names.
namespace ScreenId {
inline constexpr const char* ArticleRecordList = "TfrmArticleRecordList";
inline constexpr const char* VoucherList = "TfrmVoucherList";
inline constexpr const char* StoragePlaceList = "TfrmStoragePlaceList";
inline constexpr const char* ArticleList = "TfrmArticleList";
inline constexpr const char* WorkersCard = "TfrmWorkersCard";
inline constexpr const char* WorkerList = "TfrmWorkerList";
inline constexpr const char* ChangeLog = "TfrmChangeLog";
inline constexpr const char* ToolCribList = "TfrmToolCribList";
inline constexpr const char* UnitOfMeasureList = "TfrmUnitOfMeasureList";
inline constexpr const char* DepartmentList = "TfrmDepartmentList";
inline constexpr const char* ExportChooser = "TfrmExportChooser";
}  // namespace ScreenId

// The message of a menu item whose screen does not exist yet.
inline constexpr const char* kNotImplemented = "Funkce není dosud implementována";

class TScreenRegistry {
public:
    // Creates the document window (its parent is set by the main window's work area).
    using TDocumentFactory = std::function<TDocumentWindow*()>;
    // Shows the modal screen over owner and returns when it is closed.
    using TModalAction = std::function<void(QWidget* owner)>;

    struct TDocumentEntry {
        TDocumentFactory Factory;
        bool Maximized = false;
    };

    // Registers (or replaces) the document window of id.
    void AddDocument(const std::string& id, TDocumentFactory factory, bool maximized = false);
    // Registers (or replaces) the modal screen of id.
    void AddModal(const std::string& id, TModalAction action);

    // Forgets the screen of id (document or modal); an unknown id is ignored.
    void Remove(const std::string& id);

    // The entry of id, or nullptr when no such screen is registered.
    const TDocumentEntry* FindDocument(const std::string& id) const;
    const TModalAction* FindModal(const std::string& id) const;

private:
    std::map<std::string, TDocumentEntry> documents_;
    std::map<std::string, TModalAction> modals_;
};

// The program's registry, filled by RegisterScreens at the main window's creation.
TScreenRegistry& ScreenRegistry();

}  // namespace tulma
