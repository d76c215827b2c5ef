// The definition tree of a spreadsheet report: a root with title, text lines, column headers, details
// over data sets and static rows, in the order they appear on the sheet. Parents own their children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/u_ObjectEx.h"
#include "reports/spreadsheet/u_rastor_ColumnSpec.h"
#include "reports/spreadsheet/u_rastor_RenderState.h"

namespace tulma {

class TMemTable;

class TRastor_ParentDef : public TObjectEx {
public:
    // Called before a header, static row or detail is rendered; clearing render skips the node.
    using TBeforeRender = std::function<void(TRastor_ParentDef& node, bool& render)>;

    explicit TRastor_ParentDef(std::string name);
    ~TRastor_ParentDef() override;

    // Appends node as the last child and makes this its parent, returning it. A node that already has a
    // parent, or that is this node or one above it, raises ERastor_DuplicateDefinition (message: its class
    // name) and stays where it is.
    TRastor_ParentDef& AddChild(std::unique_ptr<TRastor_ParentDef> node);
    // As AddChild, keeping the node's own type for the caller.
    template <class T>
    T& Add(std::unique_ptr<T> node) {
        T* raw = node.get();
        AddChild(std::unique_ptr<TRastor_ParentDef>(std::move(node)));
        return *raw;
    }

    virtual const std::vector<std::unique_ptr<TRastor_ParentDef>>& GetChildren() const { return children_; }
    TRastor_ParentDef* Parent() const { return parent_; }

    // The states a renderer recorded when it began and ended this node; null until rendered.
    const TRastor_RendererState* StartState() const { return startState_.get(); }
    const TRastor_RendererState* EndState() const { return endState_.get(); }
    void SetStartState(std::unique_ptr<TRastor_RendererState> state) { startState_ = std::move(state); }
    void SetEndState(std::unique_ptr<TRastor_RendererState> state) { endState_ = std::move(state); }

    std::string Name;
    std::string CellFormatName = "default";
    std::string DataFormatName = "default";
    TBeforeRender OnBeforeRender;

private:
    TRastor_ParentDef* parent_ = nullptr;
    std::unique_ptr<TRastor_RendererState> startState_;
    std::unique_ptr<TRastor_RendererState> endState_;
    std::vector<std::unique_ptr<TRastor_ParentDef>> children_;
};

// The root of a report. Option is kept for callers (every one passes 1); the renderer does not read it.
class TRastor_ReportDef : public TRastor_ParentDef {
public:
    explicit TRastor_ReportDef(std::string name, int option = 1) : TRastor_ParentDef(std::move(name)), Option(option) {}
    int Option;
};

// The report title, written with the "title" cell format.
class TRastor_TitleDef : public TRastor_ParentDef {
public:
    TRastor_TitleDef(std::string name, std::string text);
    std::string Text;
};

// A text line; its text children are written beside it (the first on the same row), one row each.
class TRastor_TextDef : public TRastor_ParentDef {
public:
    explicit TRastor_TextDef(std::string name, std::string text = {})
        : TRastor_ParentDef(std::move(name)), Text(std::move(text)) {}
    std::string Text;
};

// One row of fixed texts and formulas over a column list (not owned).
class TRastor_StaticRowDef : public TRastor_ParentDef {
public:
    TRastor_StaticRowDef(std::string name, const TRastor_ColumnList* columns)
        : TRastor_ParentDef(std::move(name)), Columns(columns) {}
    const TRastor_ColumnList* Columns;
    // The sheet column of each entry of Columns, set when the row is rendered (empty before), so
    // formulas can refer to the row's cells by column name.
    std::vector<int> PlacedColumns;
};

// The captions of a column list (not owned), written with the "header" cell format.
class TRastor_ColHeaderDef : public TRastor_ParentDef {
public:
    TRastor_ColHeaderDef(std::string name, const TRastor_ColumnList* columns);
    const TRastor_ColumnList* Columns;
};

// One row per record of a data set (not owned), from its first record to its end.
class TRastor_DetailDef : public TRastor_ParentDef {
public:
    TRastor_DetailDef(std::string name, TMemTable* dataSet, const TRastor_ColumnList* columns);
    TMemTable* DataSet;
    const TRastor_ColumnList* Columns;
    // Numeric zeros are written as empty cells.
    bool ZeroAsBlank = false;
};

// Depth-first search by Name (case-sensitive): node itself first, then each child's subtree in order;
// null when no node has that name.
const TRastor_ParentDef* FindDefinition(const TRastor_ParentDef* node, std::string_view name);

}  // namespace tulma
