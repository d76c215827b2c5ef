/*
 * Fills combo boxes and check lists whose entries stand for objects. The objects live in a store
 * that is a child of the widget, and an entry's data holds only a position in that store, so a
 * lookup goes from entry to slot to object. Filling a list again deletes its store, so object
 * pointers obtained before become invalid.
 */
#include "screens/kit/u_ChoiceList.h"

#include <QComboBox>
#include <QListWidget>
#include <QObject>
#include <memory>
#include <vector>

namespace tulma {

namespace {

// The objects of one list's entries, a child of the list so it is freed with it.
class TChoiceObjects : public QObject {
public:
    // The name must stay unique among the list's direct children: without Q_OBJECT the class has
    // no meta-object of its own, so findChild tells the store apart by name alone.
    explicit TChoiceObjects(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("tulmaChoiceObjects")); }
    std::vector<std::unique_ptr<TObjectEx>> Objects;
};

TChoiceObjects* ObjectsOf(const QObject* list) {
    return list->findChild<TChoiceObjects*>(QStringLiteral("tulmaChoiceObjects"), Qt::FindDirectChildrenOnly);
}

TChoiceObjects& FreshObjectsOf(QObject* list) {
    // Deleting first leaves one store under the name, so ObjectsOf can't find the old one; on a
    // first fill this deletes nullptr, which does nothing.
    delete ObjectsOf(list);
    return *new TChoiceObjects(list);
}

const TObjectEx* ObjectAt(const QObject* list, const QVariant& slot) {
    const TChoiceObjects* objects = ObjectsOf(list);
    bool ok = false;
    const int position = slot.toInt(&ok);
    // Slot -1, which Keep gives an entry without object, ends here as nullptr, as does data that
    // is not a number.
    if (objects == nullptr || !ok || position < 0 || position >= static_cast<int>(objects->Objects.size()))
        return nullptr;
    return objects->Objects[static_cast<size_t>(position)].get();
}

// The slot an entry keeps: the object's position in the list's store, or -1 without object.
int Keep(TChoiceObjects& objects, std::unique_ptr<TObjectEx> object) {
    if (!object) return -1;
    // With two objects stored, a third gets slot 2. Entries without object take no slot, so slots
    // and entry indexes can differ.
    objects.Objects.push_back(std::move(object));
    return static_cast<int>(objects.Objects.size()) - 1;
}

}  // namespace

void SetChoices(QComboBox* combo, TChoiceItems items) {
    // Keeps listeners from reacting while the entries and their store are being exchanged.
    QSignalBlocker blocker(combo);
    combo->clear();
    TChoiceObjects& objects = FreshObjectsOf(combo);
    for (auto& item : items)
        combo->addItem(QString::fromStdString(item.Text), Keep(objects, std::move(item.Object)));
    blocker.unblock();
    if (combo->count() > 0) {
        // The combo box already selected its first entry while signals were blocked. Going through
        // -1 makes 0 a real change, so listeners hear of the new selection, after first hearing of
        // -1. An empty list signals nothing.
        combo->setCurrentIndex(-1);
        combo->setCurrentIndex(0);
    }
}

const TObjectEx* ChoiceObject(const QComboBox* combo, int index) {
    if (combo == nullptr || index < 0 || index >= combo->count()) return nullptr;
    return ObjectAt(combo, combo->itemData(index));
}

const TObjectEx* CurrentChoiceObject(const QComboBox* combo) {
    return combo == nullptr ? nullptr : ChoiceObject(combo, combo->currentIndex());
}

bool SelectComboObject(QComboBox* combo, const TObjectEx* object) {
    if (combo == nullptr || object == nullptr) return false;
    for (int i = 0; i < combo->count(); ++i) {
        const TObjectEx* candidate = ChoiceObject(combo, i);
        if (candidate != nullptr && candidate->Equals(object)) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void SetCheckChoices(QListWidget* list, TChoiceItems items) {
    list->clear();
    TChoiceObjects& objects = FreshObjectsOf(list);
    for (auto& item : items) {
        auto* entry = new QListWidgetItem(QString::fromStdString(item.Text), list);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Qt draws a check box only for an entry that has a check state, so unticked must be set
        // explicitly.
        entry->setCheckState(Qt::Unchecked);
        entry->setData(Qt::UserRole, Keep(objects, std::move(item.Object)));
    }
}

const TObjectEx* CheckChoiceObject(const QListWidget* list, int index) {
    if (list == nullptr || index < 0 || index >= list->count()) return nullptr;
    return ObjectAt(list, list->item(index)->data(Qt::UserRole));
}

}  // namespace tulma
