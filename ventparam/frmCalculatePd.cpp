// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/frmCalculatePd.h"

#include "app/companion_file.h"
#include "app/guarded.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/number_domain.h"
#include "ventparam/dialog_value.h"
#include "platform/vb.h"
#include "ventparam/duct_list.h"
#include "ventparam/duct_section_layout.h"
#include "ventparam/frmZeta.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using app::guarded;
using platform::ListItem;
using platform::TextBox;

namespace {

// Every button row in the dialog uses this height, so buttons on the same row line up with each
// other.
constexpr int kButtonHeight = 360;
// The lists are as wide as their columns' headers: no column runs past a list's edge.
constexpr int kListLeft = 3900;
constexpr int kListWidth = 7290;
// Leaves room for the editor boxes left of the list and a margin after it: 3900 + 7290 + 140 =
// 11330. The window adds 360 to this.
constexpr int kFrameWidth = kListLeft + kListWidth + 140;
// The headings, in the order the cells are written: length as the row text, then tapered (cell 1),
// area (2), perimeter (3), diameter (4) and roughness (5). ReadDuctRows and ductPieces read these
// indices. The widths total 5200, within the list's 7290.
constexpr platform::Layout::Heading kPieceHeads[] = {{"区段长度(m)", 1200}, {"是否渐扩,渐缩段", 800},
                                                     {"面积(m^2)", 800},    {"周长(m)", 800},
                                                     {"当量直径(m)", 800},  {"平均壁面粗糙度(mm)", 800}};

} // namespace

// No further cells are passed to DuctEditor, so a piece row ends at the roughness and a loss row
// at ξ. Controls are built before events are connected, and only then is the density default
// written.
frmCalculatePd::frmCalculatePd() : DuctEditor({}, {}) {
    buildControls();
    connectEvents();
    txtRHO.setSilently("1.2");
}

// Frames stack down the window: basic parameters at 60, pieces at 900 (ending at 4600), local
// losses at 4700 (ending at 7100), then the calculate row at 7250 and the tip at 7720, inside a
// height of 8900.
void frmCalculatePd::buildControls() {
    using platform::Layout;
    Layout::window(*this, "风道压力损失计算", kFrameWidth + 360, 8900);

    Layout::frame(Frame6, *this, "基本参数", 120, 60, kFrameWidth, 720);
    layout_.column(Frame6,
                   {.left = 150, .labelWidth = 1350, .boxWidth = 1500, .labelHeight = platform::kBoxHeight},
                   300, {{"流量(m^3/s):", &txtQ}});
    layout_.column(Frame6, {.left = 3400, .labelWidth = 1800, .labelHeight = platform::kBoxHeight}, 300,
                   {{"空气密度(kg/m^3)", &txtRHO}});

    Layout::frame(Frame1, *this, "沿程损失计算(含渐扩,渐缩管段)", 120, 900, kFrameWidth, 3700);
    layout_.column(Frame1, {.left = 150, .labelWidth = 1350, .labelHeight = platform::kBoxHeight}, 300,
                   {{"区段长度(m):", &txtSectionPile}});
    // The tapered-piece box has a row of its own: beside the length it would run under the list.
    Layout::captioned(chkKS, Frame1, "渐扩,减缩管段", 150, 660, 2400);
    // Sits below the tapered box at 660 and ends at 2880, which leaves the button row at 3060
    // clear. It also ends at 3750, short of the list at 3900.
    Layout::frame(frmSectionData, Frame1, "直管段断面参数", 150, 1020, 3600, 1860);
    ventparam::PlaceDuctSection(
        layout_,
        {frmSectionData, txtSectionArea, txtSectionPerimeter, txtSectionD, txtSectionDelta, cmdSectionDelta},
        {.left = 120,
         .labelWidth = 1930,
         .boxWidth = 1050,
         .pitch = 360,
         .labelHeight = platform::kBoxHeight},
        300);
    // The order Add, Delete, Update, Insert sets the buttons' left-to-right positions.
    Layout::buttons(Frame1, 150, 3060, 820, kButtonHeight, 80,
                    {{&cmdAddSection, "添加"},
                     {&cmdDeleteSection, "删除"},
                     {&cmdUpdateSection, "更新"},
                     {&cmdInsertSection, "插入"}});
    lstSection.place(Frame1, kListLeft, 300, kListWidth, 3250);
    lstSection.setGridLines(true);

    Layout::frame(Frame2, *this, "局部损失计算", 120, 4700, kFrameWidth, 2400);
    layout_.column(Frame2,
                   {.left = 150, .labelWidth = 1950, .pitch = 390, .labelHeight = platform::kBoxHeight}, 300,
                   {{"位置(距起点长度)(m):", &txtzetapile}, {"损失系数ξ:", &txtzeta}});
    // Placed at 690, the second row of the column (300 + 390), so it sits beside the ξ box.
    Layout::captioned(cmdZeta, Frame2, ">>", 3350, 690, 450);
    Layout::buttons(Frame2, 150, 1200, 1000, kButtonHeight, 150,
                    {{&cmdAddZeta, "添加"}, {&cmdDeleteZeta, "删除"}, {&cmdUpdateZeta, "更新"}});
    lstzeta.place(Frame2, kListLeft, 300, kListWidth, 1950);
    lstzeta.setGridLines(true);
    // The note starts at 1650, below the button row at 1200 + 360.
    lblZetaNote.place(Frame2, 150, 1650, 3650, 650);
    lblZetaNote.setWordWrap(true);
    lblZetaNote.setForeColor(platform::vbRed);

    Layout::buttons(*this, 120, 7250, 1200, kButtonHeight, 0, {{&cmdCalculate, "计算"}});
    layout_.column(*this,
                   {.left = 1500, .labelWidth = 1850, .boxWidth = 1500, .labelHeight = platform::kBoxHeight},
                   7250, {{"总压力损失pde(Pa)", &txtp_d}});
    // The result only, handed to the caller: a figure typed there would pass for one computed.
    txtp_d.setLocked(true);
    // Right-aligned so that its right edge is 120 inside the frames' right edge.
    Layout::buttons(*this, kFrameWidth - 1080, 7250, 1200, kButtonHeight, 0, {{&cmdClose, "完成"}});
    Layout::captioned(lblTip, *this, "", 120, 7720, kFrameWidth, 600);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
    Layout::inputs({&txtQ, &txtRHO, &txtSectionPile, &txtSectionArea, &txtSectionPerimeter, &txtSectionDelta,
                    &txtzetapile, &txtzeta});

    // Lies over the dialog below the "▼" button until it is asked for.
    lstWallMaterial.place(*this, 2320, 3600, 2900, 2300);
    ventparam::FillWallMaterials(lstWallMaterial);
    lstWallMaterial.setVisible(false);
}

// The domains declared here are what the row check enabled below tests each box against.
// txtzetapile is both an optional number and any value, so it may be negative or past the duct.
// txtSectionD is not optional, since it is filled from the area and perimeter.
void frmCalculatePd::connectEvents() {
    // The boxes below the flow only edit a row: an empty one is named when the row is written.
    platform::Layout::entries(
        {.optionalNumbers = {&txtSectionPile, &txtSectionArea, &txtSectionPerimeter, &txtSectionDelta,
                             &txtzetapile, &txtzeta},
         .aboveZero = {&txtQ, &txtRHO, &txtSectionPile, &txtSectionArea, &txtSectionPerimeter, &txtSectionD},
         .zeroOrAbove = {&txtSectionDelta, &txtzeta},
         // A position outside the duct adds nothing and is named beside the total.
         .anyValue = {&txtzetapile}});
    connectDuctEditor();
    // From here on, Add, Insert and Update write no row whose box lies outside its domain.
    refuseRowsOutsideDomains();
    platform::Connect(cmdCalculate.Click, this, &frmCalculatePd::cmdCalculate_Click);
    platform::Connect(cmdClose.Click, this, &frmCalculatePd::cmdClose_Click);
    // Step 0 produces only txtp_d. A change to either list marks that total as stale in lblTip,
    // while edits in the ignored boxes do not, since they are not rows yet.
    results_.setSteps({{"计算", {&txtp_d}}});
    results_.setHint(lblTip);
    // The duct is its rows; the boxes above them only edit a row.
    results_.feeds(0, {&lstSection, &lstzeta});
    results_.name(lstSection, "沿程损失区段");
    results_.name(lstzeta, "局部损失");
    results_.ignore({&txtSectionPile, &chkKS, &txtSectionArea, &txtSectionPerimeter, &txtSectionD,
                     &txtSectionDelta, &lstWallMaterial, &txtzetapile, &txtzeta});
}

namespace {

/// The keys of the tapered pieces' tables that the table file did not give.
std::vector<std::string> missingTaperTables(const ventparam::DuctTables& t) {
    // Checks the three tapered-piece tables in a fixed order and counts an empty table as missing.
    // The result is empty when all three were given.
    std::vector<std::string> keys;
    for (const auto& [key, table] : {std::pair<const char*, const CoefTable*>{"TabA03_1", &t.TabA03_1},
                                     {"TabA03_2", &t.TabA03_2},
                                     {"TabA03_3", &t.TabA03_3}}) {
        if (table->empty()) {
            keys.emplace_back(key);
        }
    }
    return keys;
}

} // namespace

void frmCalculatePd::Form_Load() {
    // loadDuctEditor fills DuctTables, which the check below and every calculation read.
    loadDuctEditor(kPieceHeads, DuctTables);
    // As start-up names its tables; a duct with a tapered piece is refused, not worked with a 0.
    if (const std::vector<std::string> missing = missingTaperTables(DuctTables); !missing.empty()) {
        app::SayTablesMissing(missing, "需要这些系数的风道压力损失将不予计算.");
    }
    results_.opened();
}

void frmCalculatePd::cmdZeta_Click() {
    frmZeta::ShowFor(txtzeta, this);
}

// The shared reader takes the length, tapered flag, area and diameter; the callback adds the
// roughness from cell 5.
std::vector<ventparam::DuctPiece> frmCalculatePd::ductPieces() {
    return ventparam::ReadDuctRows<ventparam::DuctPiece>(
        lstSection,
        [](ventparam::DuctPiece& piece, ListItem& row) { piece.Roughness = vb::Val(row.SubItems(5)); });
}

// The lambda's result tells results_ whether step 0 produced a total. Refusals are checked in
// order: flow, then density, then the first bad cell of the rows. For example, a blank flow names
// "流量" and returns false before any row is read.
void frmCalculatePd::cmdCalculate_Click() {
    results_.run(0, "出错", [this] {
        bool computed = false;
        const platform::Reading q = txtQ.number();
        const platform::Reading rho = txtRHO.number();
        std::optional<std::string> refused = !q     ? q.named("流量")
                                             : !rho ? rho.named("空气密度")
                                                    : std::optional<std::string>();
        if (!refused) {
            refused = ventparam::DuctRowsRefusal(lstSection, lstzeta);
        }
        if (refused) {
            platform::MsgBox(*refused + "，风道压力损失无法计算。", platform::vbOKOnly, "出错");
            return false;
        }
        // computed is set only once the total and the outside note are written. Any earlier return
        // leaves the step uncomputed.
        guarded([&] {
            const auto losses = ventparam::ReadLocalLosses<ventparam::DuctLocalLoss>(lstzeta);
            const std::vector<ventparam::DuctPiece> pieces = ductPieces();
            // Missing tables refuse only a duct with a tapered piece; a duct made only of straight
            // pieces is still computed. The total box is cleared so that no earlier total stands
            // beside this duct.
            const std::vector<std::string> missing = missingTaperTables(DuctTables);
            if (!missing.empty() && std::any_of(pieces.begin(), pieces.end(),
                                                [](const ventparam::DuctPiece& p) { return p.Tapered; })) {
                txtp_d.set("");
                platform::MsgBox("系数表文件中没有渐变段的局部损失系数表 " + app::TableKeyList(missing) +
                                     "，风道压力损失无法计算。",
                                 platform::vbOKOnly, "出错");
                return;
            }
            const double total = ventparam::DuctPressureLoss(pieces, losses, *q, *rho, DuctTables);
            // Two decimals: a total of 123.456 is shown as "123.46".
            txtp_d.set(vb::Format(total, "0.00"));
            // A loss that adds nothing because it lies outside the duct is named, not passed over in silence.
            std::vector<double> positions;
            for (const ventparam::DuctLocalLoss& loss : losses) {
                positions.push_back(loss.Position);
            }
            const std::vector<int> outside = ventparam::DuctLossesOutside(pieces, positions);
            // Rows that now lie inside the duct go back to the text colour, so a mark from an
            // earlier calculation does not linger.
            ventparam::MarkRowsRed(lstzeta, outside);
            lblZetaNote.setCaption(ventparam::DuctOutsideNote(pieces, outside));
            computed = true;
        });
        return computed;
    });
}

void frmCalculatePd::cmdClose_Click() {
    // Hides rather than unloads; the exchange in ShowFor copies the total and unloads the dialog.
    Hide();
}

bool frmCalculatePd::ShowFor(platform::TextBox& target, platform::Form* owner) {
    // The member pointer names txtp_d as the box whose text is copied into `target`.
    return ventparam::TakeDialogValue(&frmCalculatePd::txtp_d, target, owner);
}

bool frmCalculatePd::ShowFor(const std::string& flow, platform::TextBox& target, platform::Form* owner) {
    // The flow is written into the dialog's single instance before it is shown, so the dialog
    // opens with the caller's flow.
    platform::Forms::instance<frmCalculatePd>().txtQ.set(flow);
    return ShowFor(target, owner);
}
