/*
 * Builds and searches the definition tree of a report. AddChild links a node both ways, with the
 * parent owning the child and the child pointing back, and keeps the structure a tree by refusing
 * nodes that are already placed. The title, header and detail constructors only choose their own
 * cell format over the default.
 */
#include "reports/spreadsheet/u_rastor_Definitions.h"

#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {

TRastor_ParentDef::TRastor_ParentDef(std::string name) : Name(std::move(name)) {}

TRastor_ParentDef::~TRastor_ParentDef() = default;

TRastor_ParentDef& TRastor_ParentDef::AddChild(std::unique_ptr<TRastor_ParentDef> node) {
    if (!node) throw Exception("Nelze přidat prázdnou definici sestavy");
    bool isAncestor = false;
    // Walks from this node up to the root. Accepting an ancestor would close a loop of nodes
    // owning each other, and FindDefinition would not end.
    for (const TRastor_ParentDef* up = this; up != nullptr && !isAncestor; up = up->parent_) isAncestor = up == node.get();
    if (node->parent_ != nullptr || isAncestor) {
        // The node belongs to a tree already (its parent's, or this very one above us): hand the pointer
        // back without freeing it, so the tree stays whole.
        TRastor_ParentDef* owned = node.release();
        throw ERastor_DuplicateDefinition(owned->ClassName());
    }
    node->parent_ = this;
    children_.push_back(std::move(node));
    // The reference stays valid when more children are added, since the list holds pointers and
    // not the nodes themselves.
    return *children_.back();
}

TRastor_TitleDef::TRastor_TitleDef(std::string name, std::string text)
    : TRastor_ParentDef(std::move(name)), Text(std::move(text)) {
    CellFormatName = "title";
}

TRastor_ColHeaderDef::TRastor_ColHeaderDef(std::string name, const TRastor_ColumnList* columns)
    : TRastor_ParentDef(std::move(name)), Columns(columns) {
    CellFormatName = "header";
}

TRastor_DetailDef::TRastor_DetailDef(std::string name, TMemTable* dataSet, const TRastor_ColumnList* columns)
    : TRastor_ParentDef(std::move(name)), DataSet(dataSet), Columns(columns) {
    CellFormatName = "default-border";
}

// If names repeat, the first match in sheet order is returned and later ones cannot be reached by
// name.
const TRastor_ParentDef* FindDefinition(const TRastor_ParentDef* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    if (node->Name == name) return node;
    for (const auto& child : node->GetChildren())
        if (const TRastor_ParentDef* found = FindDefinition(child.get(), name)) return found;
    return nullptr;
}

}  // namespace tulma
