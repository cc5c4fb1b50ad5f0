// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/frmJetDb.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/jet_models.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/file_names.h"
#include "platform/scheme_file.h"
#include "platform/vb.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr const char* kErrorTitle = "出错！";

// Both the read and the write use this one path, and every message about the file names it, so the
// engineer sees which file on disk is meant.
std::string jetDbPath() {
    return modPublic::InstallPath("ConfigFiles\\Jet.db");
}

// The error_code overload never throws: a path whose existence cannot be checked counts as absent
// here.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

frmJetDb::frmJetDb() {
    platform::Layout::window(*this, "射流风机数据库维护", 8100, 6600);
    buildControls();
    connectEvents();
}

// The list spans the top of the window; the five model boxes, the three list buttons and then OK
// are stacked below it in that order.
void frmJetDb::buildControls() {
    using platform::Layout;
    lstJet.place(*this, 120, 120, 7740, 2700);
    lstJet.setGridLines(true);
    layout_.column(*this,
                   {.left = 240,
                    .labelWidth = 2520,
                    .boxWidth = 2400,
                    .pitch = 360,
                    .labelDrop = 30,
                    .labelHeight = platform::kBoxHeight},
                   3000,
                   {{"型号", &txtJetName},
                    {"风机流量(m^3/s)", &txtFlow},
                    {"出口直径Dj(m)", &txtDD},
                    {"风机功率(kW)", &txtPower},
                    {"逆转效率折减系数", &txtDiscount}});
    Layout::inputs({&txtJetName, &txtFlow, &txtDD, &txtPower, &txtDiscount});
    Layout::buttons(*this, 1200, 4980, 1300, 375, 500,
                    {{&cmdAdd, "添加"}, {&cmdDelete, "删除"}, {&cmdUpdate, "更新"}});
    Layout::buttons(*this, 3000, 5520, 1300, 375, 0, {{&cmdOK, "确定"}});
}

void frmJetDb::connectEvents() {
    // A model without a flow or diameter would divide by zero in every jet-fan calculation; a model of no
    // power, or one that is not reversed, is written with 0.
    platform::Layout::entries({.texts = {&txtJetName},
                               .refusedNumbers = {&txtFlow, &txtDD, &txtPower, &txtDiscount},
                               .aboveZero = {&txtFlow, &txtDD},
                               .zeroOrAbove = {&txtPower, &txtDiscount}});
    platform::Connect(lstJet.ItemClick, this, &frmJetDb::lstJet_ItemClick);
    platform::Connect(cmdAdd.Click, this, &frmJetDb::cmdAdd_Click);
    platform::Connect(cmdDelete.Click, this, &frmJetDb::cmdDelete_Click);
    platform::Connect(cmdUpdate.Click, this, &frmJetDb::cmdUpdate_Click);
    platform::Connect(cmdOK.Click, this, &frmJetDb::cmdOK_Click);
}

void frmJetDb::Form_Load() {
    app::guarded([this] {
        // Each column shows its header and the longest shipped model name whole, and all of them fit
        // beside the scroll bar that a longer list brings.
        lstJet.ColumnHeaders.Add("型号", 1650);
        lstJet.ColumnHeaders.Add("风机流量(m^3/s)", 1470);
        lstJet.ColumnHeaders.Add("出口直径Dj(m)", 1470);
        lstJet.ColumnHeaders.Add("风机功率(kW)", 1230);
        lstJet.ColumnHeaders.Add("逆转效率折减系数", 1530);
    });
    app::guarded([this] {
        // The flag lets closing leave an unreadable file alone when nothing was edited; otherwise
        // the empty list would be written over it.
        if (!ReadJetDb()) {
            unreadableFile_ = true;
            platform::MsgBox("射流风机数据库无法读取：" + jetDbPath() +
                                 "\n不作修改而关闭时，该文件保持原样。",
                             platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        }
    });
}

// True for a file that reads and parses, and for a missing file; false when a file exists but
// cannot be opened, or opens but does not parse.
bool frmJetDb::ReadJetDb() {
    const std::string path = jetDbPath();
    scheme::SchemeReader reader;
    if (!reader.Open(path)) {
        // A missing file starts an empty list; saving creates it.
        return !fileExists(path);
    }
    std::optional<std::vector<modPublic::JetDbRow>> rows = modPublic::ParseJetDbRows(reader);
    // A parse failure returns before any row is added, so the list never shows part of a file.
    if (!rows) {
        return false;
    }
    // Each row's first cell is the model name, the item text; cells 1 to 4 fill the sub-items in
    // column order: flow, diameter, power, discount.
    for (const modPublic::JetDbRow& cells : *rows) {
        platform::ListItem& row = lstJet.ListItems.Add(cells[0]);
        for (int i = 1; i < 5; ++i) {
            row.setSubItems(i, cells[static_cast<std::size_t>(i)]);
        }
    }
    return true;
}

// List items are numbered from 1, so k runs 1..Count and the rows are written in the order the
// list shows them.
bool frmJetDb::WriteJetDb() {
    std::vector<modPublic::JetDbRow> rows;
    const int count = lstJet.ListItems.Count();
    rows.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        platform::ListItem& item = lstJet.ListItems(k);
        rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3), item.SubItems(4)});
    }
    return modPublic::WriteJetDbRows(jetDbPath(), rows);
}

// Copying the clicked row into the boxes is what Update then edits: Update writes the boxes back
// over the selected row.
void frmJetDb::lstJet_ItemClick(platform::ListItem& Item) {
    app::guarded([&] {
        txtJetName.set(Item.Text());
        txtFlow.set(Item.SubItems(1));
        txtDD.set(Item.SubItems(2));
        txtPower.set(Item.SubItems(3));
        txtDiscount.set(Item.SubItems(4));
    });
}

// The boxes are checked in screen order and only the first fault is said; a name of only spaces or
// tabs, such as "  ", counts as empty.
bool frmJetDb::boxesHoldModel() {
    std::string fault;
    // Each box's domain says what it may hold.
    const auto holds = [](const platform::TextBox& box) { return box.number().value.has_value(); };
    if (txtJetName.Text().find_first_not_of(" \t") == std::string::npos) {
        fault = "请输入射流风机型号";
    } else if (const auto note = platform::UnstorableTextNote("射流风机型号", txtJetName.Text())) {
        // The name is the model's key in every window and file: a "?" in its place would be another model.
        fault = "无法以GBK编码保存的字符，请改用其它字符：" + *note;
    } else if (!holds(txtFlow)) {
        fault = "风机流量(m^3/s)须为大于零的数值";
    } else if (!holds(txtDD)) {
        fault = "出口直径Dj(m)须为大于零的数值";
    } else if (!holds(txtPower)) {
        fault = "风机功率(kW)须为不小于零的数值";
    } else if (!holds(txtDiscount)) {
        fault = "逆转效率折减系数须为不小于零的数值";
    }
    if (fault.empty()) {
        return true;
    }
    platform::MsgBox(fault, platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
    return false;
}

// The boxes' texts are stored as typed, not reformatted numbers, so the file holds exactly what
// the list shows.
void frmJetDb::setRow(platform::ListItem& row) {
    row.setText(txtJetName.Text());
    row.setSubItems(1, txtFlow.Text());
    row.setSubItems(2, txtDD.Text());
    row.setSubItems(3, txtPower.Text());
    row.setSubItems(4, txtDiscount.Text());
    // Marking the list edited makes closing save it, even after a read that failed.
    edited_ = true;
}

void frmJetDb::cmdAdd_Click() {
    app::guarded([this] {
        if (!boxesHoldModel()) {
            return;
        }
        setRow(lstJet.ListItems.Add());
    });
}

void frmJetDb::cmdUpdate_Click() {
    app::guarded([this] {
        platform::ListItem* row = lstJet.SelectedItem();
        // With no row selected Update does nothing, rather than adding a row as Add would.
        if (lstJet.ListItems.Count() == 0 || row == nullptr) {
            return;
        }
        if (!boxesHoldModel()) {
            return;
        }
        setRow(*row);
    });
}

void frmJetDb::cmdDelete_Click() {
    app::guarded([this] {
        // Indices start at 1, so anything below 1 means no row is selected.
        const int selected = lstJet.SelectedIndex();
        if (selected < 1) {
            return;
        }
        lstJet.ListItems.Remove(selected);
        edited_ = true;
    });
}

// OK only unloads; the save happens in Form_QueryUnload, which every way of closing passes
// through.
void frmJetDb::cmdOK_Click() {
    platform::Forms::unload(*this);
}

// Cancel is never set, so the window always closes; a save that fails and is cancelled loses this
// session's edits.
void frmJetDb::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    app::guarded([this] {
        if (unreadableFile_ && !edited_) {
            return;
        }
        // Every way of closing saves; a failed save is said, and the old file and table stay whole.
        while (!WriteJetDb()) {
            const int answer = platform::MsgBox(
                "射流风机数据库未能写入：" + jetDbPath() + "\n选择“取消”则关闭窗口，本次修改不保存。",
                platform::vbRetryCancel + platform::vbExclamation, kErrorTitle);
            if (answer != platform::vbRetry) {
                return;
            }
        }
        // Reloading after a successful write lets the other windows' model lists show the saved
        // rows.
        modPublic::LoadJetModels();
    });
}

// The Tools menu's model editor, modal over the main window.
void frmReq::mnuToolsmnuJetDB_Click() {
    // The main window is the owner, so it waits until the editor closes and its models are
    // reloaded.
    platform::Forms::instance<frmJetDb>().ShowModal(this);
}
