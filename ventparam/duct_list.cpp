// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/duct_list.h"

#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/MsgBox.h"
#include "platform/number_domain.h"
#include "ventparam/loss_coefficients.h"

#include <algorithm>
#include <string>
#include <utility>

using platform::ListItem;
using platform::TextBox;

namespace ventparam {

namespace {

// Index order is the list order: FillWallMaterials adds every entry, separators too, so a list
// index is also an index here. The dashed rows carry no roughness and only divide concrete, cement
// mortar and ceramic groups.
const WallMaterial kWallMaterials[9] = {
    {"混凝土壁面(抹平度良好)", 0.5},
    {"混凝土壁面(抹平度一般)", 2.5},
    {"混凝土壁面(粗糙)", 6},
    {"----------------------", std::nullopt},
    {"水泥浆壁面(抹平度良好)", 0.5},
    {"水泥浆壁面(抹平度一般)", 1.5},
    {"水泥浆壁面(粗糙)", 4.7},
    {"--------------------", std::nullopt},
    {"陶瓷贴面", 1.4},
};

using platform::Domain;
using platform::Reading;

bool isBlank(const std::string& text) {
    // Only spaces and tabs count as blank space; an empty text is blank.
    return text.find_first_not_of(" \t") == std::string::npos;
}

/// An editor box with the name of its column, and whether the row may leave it blank.
struct EditorCell {
    TextBox* box;
    const char* name;
    // A blank cell is refused unless this is set.
    bool blankAllowed = false;
};

std::optional<std::string> editorRefusal(std::initializer_list<EditorCell> cells) {
    for (const EditorCell& cell : cells) {
        const Reading reading = cell.box->number();
        // Blankness is judged on the text before the reading: a blank cell that may stay blank
        // passes whatever number() says of it.
        if (isBlank(cell.box->Text())) {
            if (!cell.blankAllowed) {
                // The first refused cell in the given order is reported, e.g. "面积未填".
                return std::string(cell.name) + "未填";
            }
        } else if (!reading) {
            return reading.named(cell.name);
        }
    }
    return std::nullopt;
}

/// A cell of a row as a calculation reads it, named with its column.
struct RowCell {
    std::string text;
    const char* name;
    Domain domain;
    bool blankAllowed = false;
};

std::optional<std::string> rowRefusal(const char* list, int row, std::initializer_list<RowCell> cells) {
    for (const RowCell& cell : cells) {
        // A refusal reads like "沿程损失区段第2行的" followed by the cell's reason.
        if (const Reading r = platform::ReadNumber(cell.text, cell.domain, cell.blankAllowed); !r) {
            return std::string(list) + "第" + std::to_string(row) + "行的" + r.named(cell.name);
        }
    }
    return std::nullopt;
}

void copyRow(ListItem& from, ListItem& to, int cells) {
    // `cells` counts subitems only; the row's own text is copied besides.
    to.setText(from.Text());
    for (int c = 1; c <= cells; ++c) {
        to.setSubItems(c, from.SubItems(c));
    }
}

} // namespace

std::span<const WallMaterial> WallMaterials() {
    return kWallMaterials;
}

void FillWallMaterials(platform::ListBox& list) {
    // Separators are added too, so list indexes match kWallMaterials.
    for (const WallMaterial& m : kWallMaterials) {
        list.AddItem(m.entry);
    }
}

const WallMaterial* WallMaterialAt(int index) {
    // A list index of -1 (nothing selected) and any index past the nine entries give nullptr.
    if (index < 0 || index >= static_cast<int>(std::size(kWallMaterials))) {
        return nullptr;
    }
    return &kWallMaterials[index];
}

void CloseWallMaterials(platform::ListBox& list) {
    list.setVisible(false);
    // Cleared so the list opens next time with nothing selected.
    list.setListIndexSilently(-1);
}

void DuctPieceBoxes::FillRow(ListItem& row) const {
    row.setText(length.Text());
    // Column 1 holds the check box value as a number, 0, 1 or 2; only 1 counts as tapered.
    row.setSubItems(1, std::to_string(tapered.Value()));
    const bool isTapered = tapered.Value() == 1;
    int cell = 2;
    for (TextBox* box : {&area, &perimeter, &diameter, &roughness}) {
        // A tapered piece gets blank section cells in columns 2 to 5, and in every extra column
        // after them.
        row.setSubItems(cell++, isTapered ? "" : box->Text());
    }
    for (TextBox* box : more) {
        row.setSubItems(cell++, isTapered ? "" : box->Text());
    }
}

void DuctPieceBoxes::AddRow() const {
    FillRow(list.ListItems.Add());
}

void DuctPieceBoxes::InsertRow() const {
    const int selected = list.SelectedIndex();
    // Below 1 means no row is selected; nothing is added then.
    if (selected < 1) {
        return;
    }
    platform::ListItems& rows = list.ListItems;
    rows.Add();
    // Rows shift down from the bottom so none is overwritten: with 3 rows and row 2 selected, row
    // 4 is added, 3 is copied to 4, 2 to 3, then row 2 is filled.
    for (int k = rows.Count(); k > selected; --k) {
        copyRow(rows(k - 1), rows(k), Cells());
    }
    FillRow(rows(selected));
}

bool DuctPieceBoxes::UpdateRow() const {
    ListItem* row = list.SelectedItem();
    if (row == nullptr) {
        return false;
    }
    FillRow(*row);
    return true;
}

void DuctPieceBoxes::ShowRow(ListItem& item) const {
    // Read everything first: the boxes' own events must not see a half-copied row.
    const std::string text = item.Text();
    std::vector<std::string> cells;
    for (int c = 1; c <= Cells(); ++c) {
        cells.push_back(item.SubItems(c));
    }
    length.set(text);
    // cells[0] is subitem 1; a value that is no integer from 0 to 2 leaves the check box as it is.
    if (const auto value = vb::CInt(vb::Val(cells[0])); value && *value >= 0 && *value <= 2) {
        tapered.set(*value);
    }
    std::size_t cell = 1;
    // Relies on Cells() counting the tapered column, the four section cells and every extra box,
    // or cells[cell] runs past the end.
    for (TextBox* box : {&area, &perimeter, &diameter, &roughness}) {
        box->set(cells[cell++]);
    }
    for (TextBox* box : more) {
        box->set(cells[cell++]);
    }
}

void DuctPieceBoxes::UpdateDiameter() const {
    // A typo or a 0 gives no diameter: the box keeps what it holds, a diameter the engineer may have typed.
    const Reading a = platform::ReadNumber(area.Text(), Domain::AboveZero);
    const Reading p = platform::ReadNumber(perimeter.Text(), Domain::AboveZero);
    // Both readings must be above zero and EquivalentDiameter must give a value; otherwise the box
    // is left alone.
    if (const auto d = a && p ? EquivalentDiameter(*a, *p) : std::nullopt) {
        diameter.set(vb::Format(*d, "0.000"));
    }
}

void RemoveSelectedRow(platform::ListView& list) {
    const int selected = list.SelectedIndex();
    // With nothing selected nothing is removed.
    if (selected >= 1) {
        list.ListItems.Remove(selected);
    }
}

void AddRowOf(platform::ListView& list, const std::vector<TextBox*>& boxes) {
    auto box = boxes.begin();
    // `boxes` must not be empty: the first box becomes the row's text, the rest subitems 1, 2 and
    // so on.
    ListItem& row = list.ListItems.Add((*box)->Text());
    int cell = 1;
    for (++box; box != boxes.end(); ++box) {
        row.setSubItems(cell++, (*box)->Text());
    }
}

bool UpdateRowOf(platform::ListView& list, const std::vector<TextBox*>& boxes) {
    ListItem* row = list.SelectedItem();
    if (row == nullptr) {
        return false;
    }
    auto box = boxes.begin();
    row->setText((*box)->Text());
    int cell = 1;
    for (++box; box != boxes.end(); ++box) {
        row->setSubItems(cell++, (*box)->Text());
    }
    return true;
}

void ShowRowIn(ListItem& item, const std::vector<TextBox*>& boxes) {
    // Read everything first: the boxes' own events must not see a half-copied row.
    std::vector<std::string> texts{item.Text()};
    // Reads one subitem fewer than there are boxes, the first box taking the row's text.
    for (int c = 1; c < static_cast<int>(boxes.size()); ++c) {
        texts.push_back(item.SubItems(c));
    }
    std::size_t k = 0;
    for (TextBox* box : boxes) {
        box->set(texts[k++]);
    }
}

DuctEditor::DuctEditor(std::vector<TextBox*> morePieceCells, std::vector<TextBox*> moreZetaCells)
    : morePieceCells_(std::move(morePieceCells)), moreZetaCells_(std::move(moreZetaCells)) {}

void DuctEditor::connectDuctEditor() {
    platform::Connect(txtSectionArea.Change, this, &DuctEditor::txtSectionArea_Change);
    platform::Connect(txtSectionPerimeter.Change, this, &DuctEditor::txtSectionPerimeter_Change);
    platform::Connect(chkKS.Click, this, &DuctEditor::chkKS_Click);
    platform::Connect(cmdSectionDelta.Click, this, &DuctEditor::cmdSectionDelta_Click);
    platform::Connect(cmdAddSection.Click, this, &DuctEditor::cmdAddSection_Click);
    platform::Connect(cmdInsertSection.Click, this, &DuctEditor::cmdInsertSection_Click);
    platform::Connect(cmdDeleteSection.Click, this, &DuctEditor::cmdDeleteSection_Click);
    platform::Connect(lstSection.ItemClick, this, &DuctEditor::lstSection_ItemClick);
    platform::Connect(cmdAddZeta.Click, this, &DuctEditor::cmdAddZeta_Click);
    platform::Connect(cmdDeleteZeta.Click, this, &DuctEditor::cmdDeleteZeta_Click);
    platform::Connect(lstzeta.ItemClick, this, &DuctEditor::lstzeta_ItemClick);
    platform::Connect(cmdUpdateSection.Click, this, &DuctEditor::cmdUpdateSection_Click);
    platform::Connect(cmdUpdateZeta.Click, this, &DuctEditor::cmdUpdateZeta_Click);
    platform::Connect(lstWallMaterial.Click, this, &DuctEditor::lstWallMaterial_Click);
    platform::Connect(cmdZeta.Click, this, &DuctEditor::cmdZeta_Click);
}

// Each table is read in its own guarded call. The loss list always gets two headed columns; extra
// zeta cells get none here.
void DuctEditor::loadDuctEditor(std::span<const platform::Layout::Heading> pieceHeads, DuctTables& tables) {
    platform::Layout::headings(lstSection, pieceHeads);
    platform::Layout::headings(lstzeta, {{"位置(距起点长度)(m)", 2000}, {"损失系数ξ:", 1200}});
    app::guarded([&] { modPublic::ReadTable("TabA03_1", tables.TabA03_1); });
    app::guarded([&] { modPublic::ReadTable("TabA03_2", tables.TabA03_2); });
    app::guarded([&] { modPublic::ReadTable("TabA03_3", tables.TabA03_3); });
}

DuctPieceBoxes DuctEditor::pieceBoxes() {
    // Built anew on each call from the current controls and the extra piece boxes.
    return {lstSection,          txtSectionPile, chkKS,           txtSectionArea,
            txtSectionPerimeter, txtSectionD,    txtSectionDelta, morePieceCells_};
}

std::vector<TextBox*> DuctEditor::zetaBoxes() {
    // The order must match rows: position as the row text, ξ as subitem 1, extras after.
    std::vector<TextBox*> boxes{&txtzetapile, &txtzeta};
    boxes.insert(boxes.end(), moreZetaCells_.begin(), moreZetaCells_.end());
    return boxes;
}

void DuctEditor::txtSectionArea_Change() {
    pieceBoxes().UpdateDiameter();
}

void DuctEditor::txtSectionPerimeter_Change() {
    pieceBoxes().UpdateDiameter();
}

void DuctEditor::chkKS_Click() {
    // A tapered piece has no section of its own: it takes its neighbours'.
    frmSectionData.setEnabled(chkKS.Value() != 1);
}

void DuctEditor::cmdSectionDelta_Click() {
    lstWallMaterial.setVisible(true);
}

bool DuctEditor::roomIn(const platform::ListView& list, const char* what) const {
    // A limit of 0 or below means no limit is checked.
    return rowLimit_ <= 0 || platform::RoomForAnotherRow(list.ListItems.Count(), rowLimit_, what);
}

bool DuctEditor::refusedEditorRow(bool piece) {
    // With row checks off, every editor row is accepted.
    if (!checkRows_) {
        return false;
    }
    std::optional<std::string> why;
    if (!piece) {
        why = editorRefusal({{&txtzetapile, "位置"}, {&txtzeta, "损失系数ξ"}});
    } else if (chkKS.Value() == 1) {
        why = editorRefusal({{&txtSectionPile, "区段长度"}});
    } else {
        why = editorRefusal({{&txtSectionPile, "区段长度"},
                             {&txtSectionArea, "面积"},
                             {&txtSectionPerimeter, "周长", true},
                             {&txtSectionD, "当量直径"},
                             {&txtSectionDelta, "平均壁面粗糙度", true}});
    }
    if (why) {
        // A refusal shows, for example, "风道分段的面积未填, 请检查!".
        platform::MsgBox(std::string(piece ? "风道分段的" : "局部损失的") + *why + ", 请检查!",
                         platform::vbOKOnly, "出错");
    }
    return why.has_value();
}

void DuctEditor::cmdAddSection_Click() {
    if (!refusedEditorRow(true) && roomIn(lstSection, "风道分段")) {
        pieceBoxes().AddRow();
    }
}

void DuctEditor::cmdInsertSection_Click() {
    // The selection is checked first, so no message appears when no row is selected.
    if (lstSection.SelectedIndex() >= 1 && !refusedEditorRow(true) && roomIn(lstSection, "风道分段")) {
        pieceBoxes().InsertRow();
    }
}

void DuctEditor::cmdDeleteSection_Click() {
    RemoveSelectedRow(lstSection);
}

void DuctEditor::lstSection_ItemClick(ListItem& item) {
    pieceBoxes().ShowRow(item);
}

void DuctEditor::cmdAddZeta_Click() {
    if (!refusedEditorRow(false) && roomIn(lstzeta, "局部损失")) {
        AddRowOf(lstzeta, zetaBoxes());
    }
}

void DuctEditor::cmdDeleteZeta_Click() {
    RemoveSelectedRow(lstzeta);
}

void DuctEditor::lstzeta_ItemClick(ListItem& item) {
    ShowRowIn(item, zetaBoxes());
}

void DuctEditor::cmdUpdateSection_Click() {
    if (lstSection.SelectedItem() != nullptr && !refusedEditorRow(true)) {
        pieceBoxes().UpdateRow();
    }
}

void DuctEditor::cmdUpdateZeta_Click() {
    if (lstzeta.SelectedItem() != nullptr && !refusedEditorRow(false)) {
        UpdateRowOf(lstzeta, zetaBoxes());
    }
}

void DuctEditor::lstWallMaterial_Click() {
    const WallMaterial* material = WallMaterialAt(lstWallMaterial.ListIndex());
    // A separator row or no selection leaves the list open and the roughness box unchanged.
    if (material == nullptr || !material->roughness) {
        return;
    }
    txtSectionDelta.set(vb::CStr(*material->roughness));
    CloseWallMaterials(lstWallMaterial);
}

std::optional<std::string> DuctRowsRefusal(platform::ListView& pieces, platform::ListView& losses) {
    // Pieces are checked before losses, and the first refused row ends the check.
    for (int i = 1; i <= pieces.ListItems.Count(); ++i) {
        ListItem& row = pieces.ListItems(i);
        // Tapered rows are checked for their length only; perimeter (column 3) is never checked,
        // and roughness may be blank or zero.
        const bool tapered = vb::Val(row.SubItems(1)) == 1;
        std::optional<std::string> why =
            tapered ? rowRefusal("沿程损失区段", i, {{row.Text(), "区段长度", Domain::AboveZero}})
                    : rowRefusal("沿程损失区段", i,
                                 {{row.Text(), "区段长度", Domain::AboveZero},
                                  {row.SubItems(2), "面积", Domain::AboveZero},
                                  {row.SubItems(4), "当量直径", Domain::AboveZero},
                                  {row.SubItems(5), "平均壁面粗糙度", Domain::ZeroOrAbove, true}});
        if (why) {
            return why;
        }
    }
    for (int i = 1; i <= losses.ListItems.Count(); ++i) {
        ListItem& row = losses.ListItems(i);
        // A position outside the duct is named beside the total; only one that is no number is refused.
        if (auto why = rowRefusal(
                "局部损失", i,
                {{row.Text(), "位置", Domain::Any}, {row.SubItems(1), "损失系数ξ", Domain::ZeroOrAbove}})) {
            return why;
        }
    }
    return std::nullopt;
}

void MarkRowsRed(platform::ListView& list, const std::vector<int>& rows) {
    // One pass over the rows: a long list with many rows marked must not cost rows × marked lookups.
    const int count = list.ListItems.Count();
    // Entry 0 is unused so row numbers index directly; numbers outside 1 to count are ignored and
    // duplicates mark the same row.
    std::vector<bool> red(static_cast<std::size_t>(count) + 1, false);
    for (const int row : rows) {
        if (row >= 1 && row <= count) {
            red[static_cast<std::size_t>(row)] = true;
        }
    }
    // Every row is set, so a row no longer listed loses its red.
    for (int i = 1; i <= count; ++i) {
        list.ListItems(i).setForeColor(red[static_cast<std::size_t>(i)] ? platform::vbRed
                                                                        : platform::vbWindowText);
    }
}

} // namespace ventparam
