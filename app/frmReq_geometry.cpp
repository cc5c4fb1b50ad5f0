// SPDX-License-Identifier: GPL-3.0-or-later
// Page 2 (slopes, cross-sections, the segment table) and the congestion-block list of page 6.
#include "app/frmReq.h"
#include "app/geometry.h"

#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "reqair/congestion_demand.h"
#include "reqair/frmReq_inputs.h"
#include "reqair/stretch_demand.h"
#include "ventparam/station_lookup.h"

#include <optional>
#include <string>
#include <vector>

using platform::ListItem;

namespace {

// The station lists keep what the user typed: nothing is validated, sorted or selected here; every reader
// converts the cells as it needs them.
void appendRow(platform::ListView& list, const std::vector<std::string>& cells) {
    ListItem& row = list.ListItems.Add(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) {
        row.setSubItems(static_cast<int>(i), cells[i]);
    }
}

void updateSelectedRow(platform::ListView& list, const std::vector<std::string>& cells) {
    ListItem* row = list.SelectedItem();
    if (row == nullptr) {
        return;
    }
    row->setText(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) {
        row->setSubItems(static_cast<int>(i), cells[i]);
    }
}

void deleteSelectedRow(platform::ListView& list) {
    const int index = list.SelectedIndex();
    if (index < 1) {
        return;
    }
    list.ListItems.Remove(index);
}

// A row's station, area, perimeter and diameter cannot be 0: a row without one of them, or with a cell
// outside what it can hold, is not taken, and the message names the box. A slope's gradient can be 0, so an
// empty one is taken (and marked) as 0.
bool refusedRow(const std::vector<reqair::window::NeededBox>& boxes) {
    const std::optional<std::string> refusal = reqair::window::refusalFor(boxes, "");
    if (refusal) {
        platform::MsgBox(*refusal, platform::vbOKOnly, "出错");
    }
    return refusal.has_value();
}

// A second row at a station the list holds already ends no stretch: the row there is changed by 更新.
bool refusedStation(platform::ListView& list, const platform::TextBox& box, const char* name, bool updating) {
    const double station = *box.number();
    const int skipped = updating ? list.SelectedIndex() : 0;
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        const platform::Reading row =
            platform::ReadNumber(list.ListItems(i).Text(), platform::Domain::Any, false);
        if (i != skipped && row && *row == station) {
            platform::MsgBox(std::string(name) + "第" + std::to_string(i) + "行已在桩号" + box.Text() +
                                 ",请在第二个表单正确输入.",
                             platform::vbOKOnly, "出错");
            return true;
        }
    }
    return false;
}

bool refusedSlope(frmReq& w, bool updating) {
    return refusedRow({{&w.txtSlopePile, "坡度分段桩号", "二"}, {&w.txtSlopeRatio, "坡度分段坡度", "二"}}) ||
           refusedStation(w.lstSlope, w.txtSlopePile, "坡度分段", updating);
}

bool refusedSection(frmReq& w, bool updating) {
    return refusedRow({{&w.txtSectionPile, "横断面分段桩号", "二"},
                       {&w.txtSectionArea, "横断面分段面积", "二"},
                       {&w.txtSectionPerimeter, "横断面分段周长", "二"},
                       {&w.txtSectionD, "横断面分段当量直径", "二"}}) ||
           refusedStation(w.lstSection, w.txtSectionPile, "横断面分段", updating);
}

} // namespace

void frmReq::lstSlope_ItemClick(ListItem& Item) {
    txtSlopePile.set(Item.Text());
    txtSlopeRatio.set(Item.SubItems(1));
}

void frmReq::showTunnelLengthWarning() {
    const std::string text = app::tunnel_length_warning(GetTunnelLength());
    lblTunnelLength.setCaption(text);
    lblTunnelLength.setVisible(!text.empty());
}

void frmReq::cmdAddSlope_Click() {
    if (refusedSlope(*this, false)) {
        return;
    }
    dropLists();
    appendRow(lstSlope, {txtSlopePile.Text(), txtSlopeRatio.Text()});
    showTunnelLengthWarning();
}

void frmReq::cmdDeleteSlope_Click() {
    dropLists();
    deleteSelectedRow(lstSlope);
    showTunnelLengthWarning();
}

void frmReq::cmdUpdateSlope_Click() {
    if (lstSlope.SelectedItem() == nullptr || refusedSlope(*this, true)) {
        return;
    }
    dropLists();
    updateSelectedRow(lstSlope, {txtSlopePile.Text(), txtSlopeRatio.Text()});
    showTunnelLengthWarning();
}

void frmReq::lstSection_ItemClick(ListItem& Item) {
    txtSectionPile.set(Item.Text());
    // Area and perimeter each recompute the diameter box; the row's own diameter is written last, so a
    // diameter the user entered by hand survives the click.
    txtSectionArea.set(Item.SubItems(1));
    txtSectionPerimeter.set(Item.SubItems(2));
    txtSectionD.set(Item.SubItems(3));
}

void frmReq::cmdAddSection_Click() {
    if (refusedSection(*this, false)) {
        return;
    }
    dropLists();
    appendRow(lstSection,
              {txtSectionPile.Text(), txtSectionArea.Text(), txtSectionPerimeter.Text(), txtSectionD.Text()});
}

void frmReq::cmdDeleteSection_Click() {
    dropLists();
    deleteSelectedRow(lstSection);
}

void frmReq::cmdUpdateSection_Click() {
    if (lstSection.SelectedItem() == nullptr || refusedSection(*this, true)) {
        return;
    }
    dropLists();
    updateSelectedRow(lstSection, {txtSectionPile.Text(), txtSectionArea.Text(), txtSectionPerimeter.Text(),
                                   txtSectionD.Text()});
}

void frmReq::txtSectionArea_Change() {
    // Without a perimeter there is no diameter: the box is emptied rather than left showing the diameter
    // of the section edited before, which "添加" would otherwise store with the new row.
    // Nor is one worked out from an area or a perimeter the row would refuse.
    const platform::Reading area = txtSectionArea.number();
    const platform::Reading perimeter = txtSectionPerimeter.number();
    txtSectionD.set(area && perimeter
                        ? app::equivalent_diameter_text(txtSectionArea.Text(), txtSectionPerimeter.Text())
                        : std::string());
}

void frmReq::txtSectionPerimeter_Change() {
    txtSectionArea_Change();
}

void frmReq::dropLists() {
    heldLayout_.reset();
    heldStations_.reset();
    heldDemands_.reset();
}

void frmReq::cmdRefreshSegment_Click() {
    // No segment is cut at a station, or given a slope, a section or a speed, that is no value of its own.
    if (const std::optional<reqair::window::Refusal> refusal = reqair::window::segmentInputs(*this)) {
        platform::MsgBox(refusal->sentence("计算区段", "未划分"), platform::vbOKOnly, "出错");
        return;
    }
    app::SegmentTableInput in;
    in.StartPile = txtStartPile.Text();
    for (int i = 1; i <= lstSlope.ListItems.Count(); ++i) {
        ListItem& row = lstSlope.ListItems(i);
        in.Slopes.push_back({row.Text(), row.SubItems(1)});
    }
    for (int i = 1; i <= lstSection.ListItems.Count(); ++i) {
        ListItem& row = lstSection.ListItems(i);
        in.Sections.push_back({row.Text(), row.SubItems(1), row.SubItems(2), row.SubItems(3)});
    }
    in.DesignSpeed = cmbvt.Text();
    in.LeftLine = optLeftLine.Value();

    const std::vector<app::SegmentRowTexts> rows = app::build_segment_table(in);
    lstSegment.ListItems.Clear();
    for (const app::SegmentRowTexts& cells : rows) {
        appendRow(lstSegment, std::vector<std::string>(cells.begin(), cells.end()));
    }
}

void frmReq::lstblock_ItemClick(ListItem& Item) {
    txtBlockLen.set(Item.Text());
    txtBlockVt.setText(Item.SubItems(1));
    txtQQreq_CO_block.set(Item.SubItems(2));
    txtQQreq_VI_block.set(Item.SubItems(3));
    blockEditorRow_ = Item.Index();
}

namespace {

// A block is a length and a speed above 0, and lies in the tunnel: blocks follow one another from the tunnel
// start, so one that would begin at or past the tunnel end (the rows before `row` filling it) is no block of
// this tunnel.
bool refusedBlock(frmReq& w, int row) {
    if (refusedRow({{&w.txtBlockLen, "阻塞区段长度", "六"},
                    {&w.txtBlockVt, "阻塞区段车速", "六"},
                    {&w.txtStartPile, "隧道起点桩号", "二"}})) {
        return true;
    }
    const double length = w.GetTunnelLength();
    if (!(length > 0)) {
        return false;
    }
    double from = 0;
    for (int i = 1; i < row && i <= w.lstBlock.ListItems.Count(); ++i) {
        const platform::Reading before =
            platform::ReadNumber(w.lstBlock.ListItems(i).Text(), platform::Domain::AboveZero);
        from += before ? *before : 0;
    }
    if (from >= length - reqair::kBlockFitTolerance) {
        platform::MsgBox("阻塞区段第" + std::to_string(row) + "段在隧道以外(前" + std::to_string(row - 1) +
                             "段已有" + vb::CStr(from) + "m),请在第六个表单正确输入.",
                         platform::vbOKOnly, "出错");
        return true;
    }
    return false;
}

} // namespace

void frmReq::cmdAddBlock_Click() {
    if (refusedBlock(*this, lstBlock.ListItems.Count() + 1)) {
        return;
    }
    dropLists();
    // The demand columns are the congestion demand's to fill.
    appendRow(lstBlock, {txtBlockLen.Text(), txtBlockVt.Text()});
    blockEditorRow_ = lstBlock.ListItems.Count();
    blockRowsChanged();
    showBlockEditorDemand();
}

void frmReq::cmdDeleteBlock_Click() {
    dropLists();
    blockEditorRowRemoved(lstBlock.SelectedIndex());
    deleteSelectedRow(lstBlock);
    blockRowsChanged();
    showBlockEditorDemand();
}

void frmReq::cmdUpdateBlock_Click() {
    if (lstBlock.SelectedIndex() > 0 && refusedBlock(*this, lstBlock.SelectedIndex())) {
        return;
    }
    dropLists();
    // Only length and speed belong to the user; the demand columns keep their figures until the demand runs.
    updateSelectedRow(lstBlock, {txtBlockLen.Text(), txtBlockVt.Text()});
    blockEditorRow_ = lstBlock.SelectedIndex() > 0 ? lstBlock.SelectedIndex() : blockEditorRow_;
    blockRowsChanged();
    showBlockEditorDemand();
}

void frmReq::blockRowsChanged() {
    // The page's totals and its warning speak of the rows on it, not of those the demand last ran on.
    if (!recomputeOpenPage(6)) {
        showPage6Warning();
    }
}
