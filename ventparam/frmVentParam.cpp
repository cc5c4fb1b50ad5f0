// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/frmVentParam.h"

#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "app/stored_text.h"
#include "jetfan/frmJet.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmZeta.h"
#include "ventparam/named_reading.h"
#include "ventparam/par_file.h"
#include "ventparam/ventparam_formulas.h"

#include <optional>
#include <string>
#include <tuple>

using app::guarded;
using platform::Forms;
using platform::TextBox;

namespace {

constexpr int kPitch = 360;

// The order of these cases is relied on elsewhere. Position 0 is one-way traffic and position 1 is
// two-way traffic, in GetAA_m, showSpeedNote and the lateral scheme check. lstCase_Click picks the
// main window's demand boxes by position 0 to 3. The file and the shared module both store the
// position plus 1.
const char* const kCases[4] = {"单向正常交通", "双向交通", "单向全阻滞", "1km阻滞"};
// cmdNextStep_Click opens a scheme window by position in this array, and the file stores that
// position. A stored position is applied only if it is below the number of entries.
const char* const kSchemes[6] = {"射流风机通风方式",
                                 "集中送入通风方式",
                                 "竖井排出通风方式",
                                 "单竖井与射流风机组合通风方式",
                                 "多竖井与射流风机组合通风方式",
                                 "全(半)横向通风方式"};
// Shown in lblQreqTip when the air-change demand has replaced the design demand.
constexpr const char* kExchangeNote = "由换气次数要求需风量控制！";
// Shown in lblTip by ShowTip(1) while the mouse is over the design-speed box.
constexpr const char* kSpeedTip =
    "隧道设计风速横断面有变化的隧道中是变化的,本处值为第一个横断面对应的设计风速!";

// Passed both to ReadCompanionOrTemplateBytes and to ProjectCompanionPath, so the file read and
// the file written share one extension.
constexpr const char* kExtension = ".par";

using platform::Domain;
using platform::Reading;
using platform::ReadNumber;

/// A local loss lies in the tunnel as published; a station beyond any tunnel is a typo whatever the tunnel.
std::optional<std::string> lossStationProblem(double pile) {
    // The general station check comes first, so its message wins over the tunnel check.
    if (std::optional<std::string> far = app::station_range_problem(pile)) {
        return far;
    }
    // The tunnel bounds can refuse a station only when both the start and end stations are known;
    // if either is lacking, only the general check applies.
    if (!modPublic::LackingOf({&modPublic::StartPile, &modPublic::EndPile}) &&
        ventparam::OutsideTunnel(pile, modPublic::StartPile, modPublic::EndPile)) {
        return std::string("超过了隧道范围");
    }
    return std::nullopt;
}

/// Why a loss row of `pile` and `zeta` cannot be used: a blank is no row.
std::optional<std::string> lossRowProblem(const Reading& pile, const Reading& zeta, bool pileBlank,
                                          bool zetaBlank) {
    // The station is checked before the coefficient, and for each of them a blank is reported
    // before an unreadable value. For example, a blank station with a coefficient of "abc" gives
    // "桩号未填".
    for (const auto& [reading, blank, name] :
         {std::tuple{&pile, pileBlank, "桩号"}, std::tuple{&zeta, zetaBlank, "损失系数"}}) {
        if (blank) {
            return std::string(name) + "未填";
        }
        // A failed reading is turned into a message that carries the column name.
        if (!*reading) {
            return ventparam::NamedReading(*reading, name);
        }
    }
    return std::nullopt;
}

// An empty text, or one made only of spaces and tabs, counts as blank. Other whitespace, such as a
// newline, does not.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

// Events are connected after the controls are built, because connectEvents attaches handlers to
// the boxes and lists that buildControls places.
frmVentParam::frmVentParam() {
    buildControls();
    connectEvents();
}

void frmVentParam::buildControls() {
    using platform::Layout;
    Layout::window(*this, "Step 2: 通风分析参数设置", 9600, 7200);

    // Pressure balance and vehicles, left column.
    const int lx = 120;
    // Each pair is a caption with a box. Rows start at 150 and step down by kPitch in the listed
    // order, so the file's first field sits at the top.
    layout_.column(*this, {.left = lx, .labelWidth = 3000, .boxWidth = 1100, .pitch = kPitch}, 150,
                   {{"隧道入口损失系数ζe:", &txtzeta_e},
                    {"隧道壁面摩阻系数λr:", &txtlambda_r},
                    {"隧道内自然风速vn(m/s):", &txtv_n},
                    {"小型车正面投影面积Acs(m^2):", &txtAA_cs},
                    {"小型车空气阻力系数ξcs:", &txtxi_cs},
                    {"大型车正面投影面积Acl(m^2):", &txtAA_cl},
                    {"大型车空气阻力系数ξcl:", &txtxi_cl},
                    {"大型车混入率r1(单向交通):", &txtr_1},
                    {"车辆等效阻抗面积Am(单向,m^2):", &txtAA_m},
                    {"大型车混入率r1(双向交通):", &txtr_1_Bidirection},
                    {"车辆等效阻抗面积Am(双向,m^2):", &txtAA_m_Bidirection}});

    // Design case and demand, right column.
    const int rx = 4500;
    // The right column holds the case list first, then the demand and speed boxes below it from
    // 1660.
    layout_.caption(*this, "交通工况:", rx, 180, 1500);
    lstCase.place(*this, rx, 450, 2600, 1100);
    layout_.column(*this, {.left = rx, .labelWidth = 2800, .boxWidth = 1100, .pitch = kPitch}, 1660,
                   {{"设计需风量Qreq(m^3/s):", &txtQQ_req}, {"设计风速vr(m/s):", &txtv_r}});
    // This check box decides in lstCase_Click whether a larger air-change demand replaces the case
    // demand. It is also saved to the file.
    Layout::captioned(chkExchange, *this, "如果小于换气需风量，则按换气需风量控制", rx, 2380, 4900, 300);
    lblQreqTip.place(*this, rx, 2720, 4900, 255);
    lblQreqTip.setForeColor(platform::vbRed);
    lblSpeedTip.place(*this, rx, 2990, 4900, 255);
    lblSpeedTip.setForeColor(platform::vbRed);

    // Local losses along the tunnel.
    layout_.caption(*this, "局部压力损失:", rx, 3300, 2000);
    lstzeta.place(*this, rx, 3570, 2300, 1680);
    lstzeta.setGridLines(true);
    // These editor boxes sit beside the loss list. A clicked row fills them, and Add and Update
    // read them back.
    layout_.column(*this, {.left = rx + 2400, .labelWidth = 900, .boxWidth = 1000, .pitch = kPitch}, 3570,
                   {{"桩号:", &txtzetapile}, {"损失系数:", &txtzeta}});
    // The ">>" button opens the coefficient calculator for the coefficient box.
    Layout::buttons(*this, rx + 4360, 3930, 450, platform::kBoxHeight, 0, {{&cmdZeta, ">>"}});
    Layout::buttons(*this, rx + 2400, 4410, 760, 375, 60,
                    {{&cmdAdd, "添加"}, {&cmdDelete, "删除"}, {&cmdUpdate, "更新"}});

    // Scheme and leaving.
    layout_.column(*this, {.left = lx, .labelWidth = 1260, .boxWidth = 3600}, 5490,
                   {{"通风方式:", &cmbNextStep}});
    // A drop-down list style allows only the listed schemes to be chosen, so a ListIndex of -1 or
    // 0 to 5 is all that cmdNextStep_Click sees.
    cmbNextStep.setStyle(platform::ComboBox::DropdownList);
    lblTip.place(*this, lx, 5940, 9200, 255);
    Layout::buttons(*this, 5400, 6300, 1800, 420, 200,
                    {{&cmdReturn, "<-- 上一步"}, {&cmdNextStep, "下一步 -->"}});

    // The r1 and Am boxes are not in this list; GetAA_m fills them.
    Layout::inputs({&txtzeta_e, &txtlambda_r, &txtv_n, &txtAA_cs, &txtxi_cs, &txtAA_cl, &txtxi_cl, &lstCase,
                    &txtQQ_req, &txtv_r, &txtzetapile, &txtzeta, &cmbNextStep});
}

void frmVentParam::connectEvents() {
    // No scheme is balanced on a design flow or a wall friction that is not there: a blank is refused. A
    // still natural wind and a loss-free entrance are 0, and a blank is taken as 0.
    platform::Layout::entries({.optionalNumbers = {&txtzetapile, &txtzeta},
                               .refusedNumbers = {&txtlambda_r, &txtQQ_req},
                               .aboveZero = {&txtlambda_r, &txtQQ_req, &txtv_r, &txtAA_cs, &txtxi_cs,
                                             &txtAA_cl, &txtxi_cl, &txtAA_m, &txtAA_m_Bidirection},
                               .zeroOrAbove = {&txtzeta_e, &txtzeta, &txtr_1, &txtr_1_Bidirection},
                               .anyValue = {&txtv_n, &txtzetapile}});
    // The loss station box also gets a range check on top of its number rules, using the tunnel
    // bounds from lossStationProblem.
    txtzetapile.setRangeCheck(lossStationProblem);
    platform::Connect(lstCase.Click, this, &frmVentParam::lstCase_Click);
    // A change in any one of the four vehicle boxes recomputes r1 and Am for both kinds of
    // traffic.
    for (TextBox* box : {&txtAA_cs, &txtxi_cs, &txtAA_cl, &txtxi_cl}) {
        box->Change = [this] { GetAA_m(); };
    }
    platform::Connect(txtv_r.MouseMove, this, &frmVentParam::txtv_r_MouseMove);
    platform::Connect(lstzeta.ItemClick, this, &frmVentParam::lstzeta_ItemClick);
    platform::Connect(cmdNextStep.Click, this, &frmVentParam::cmdNextStep_Click);
    platform::Connect(cmdReturn.Click, this, &frmVentParam::cmdReturn_Click);
    platform::Connect(cmdZeta.Click, this, &frmVentParam::cmdZeta_Click);
    platform::Connect(cmdAdd.Click, this, &frmVentParam::cmdAdd_Click);
    platform::Connect(cmdUpdate.Click, this, &frmVentParam::cmdUpdate_Click);
    platform::Connect(cmdDelete.Click, this, &frmVentParam::cmdDelete_Click);
}

// ---- Start-up and closing ----

void frmVentParam::UserForm_Initialize() {
    // The two lists are filled before OpenFile runs, because applyParameters applies a stored
    // scheme only when it is below cmbNextStep's ListCount. An empty combo would drop it.
    guarded([this] {
        lstCase.Clear();
        platform::AddItems(lstCase, kCases);
    });
    guarded([this] {
        cmbNextStep.Clear();
        platform::Layout::choices(cmbNextStep, kSchemes);
    });
    // Am is computed before the file is applied, so the r1 and Am the file holds overwrite the
    // computed ones.
    guarded([this] { GetAA_m(); });
    guarded([this] {
        // Column widths of 60 and 40 pixels.
        platform::Layout::headings(lstzeta, {{"桩号", 60 * 15}, {"损失系数", 40 * 15}});
    });
    guarded([this] { OpenFile(); });
}

void frmVentParam::UserForm_QueryClose() {
    // However step 2 is left, the fire window and the tools beside the main window go on with what the
    // file now holds, as they would after the project is opened again.
    guarded([this] { PublishParameters(1); });
    // The parameters are published first and then the file is written, both from the same
    // controls.
    guarded([this] { SaveFile(); });
}

// ---- The .par file ----

void frmVentParam::OpenFile() {
    const app::CompanionBytes file = app::ReadCompanionOrTemplateBytes(kExtension);
    // The bytes come from the project's own file or from a fallback. Both are applied, but only a
    // project file reports damage and is remembered by the keeper.
    if (file.source != app::CompanionSource::None) {
        const ventparam::ParContents par = ventparam::ReadParFile(file.bytes);
        applyParameters(par);
        if (file.source == app::CompanionSource::Project) {
            if (par.damaged) {
                app::SayFileDamaged("通风参数文件", file.path, "空");
            }
            // Closed untouched, the window leaves the file as it is: a value it holds as no number, or one
            // it could not read, is not written over.
            keeper_.noteOpened(file.path, contents().Bytes());
        }
        return;
    }
    // Neither file: every field it would have given reads as empty text.
    ventparam::ParContents empty;
    empty.zeta_e = empty.lambda_r = empty.v_n = std::string();
    for (auto& field : empty.Record3) {
        field = std::string();
    }
    // An engaged but empty row set clears the loss list. An unset row set would leave the list
    // alone.
    empty.ZetaRows.emplace();
    empty.r_1_Bidirection = empty.AA_m_Bidirection = std::string();
    applyParameters(empty);
}

void frmVentParam::applyParameters(const ventparam::ParContents& par) {
    using namespace ventparam;
    app::SetStoredText(txtzeta_e, par.zeta_e);
    app::SetStoredText(txtlambda_r, par.lambda_r);
    app::SetStoredText(txtv_n, par.v_n);
    // The four vehicle boxes recompute r1 and Am as they change; the file's r1 and Am are put in after them.
    TextBox* const record3[kRecord3Fields] = {&txtQQ_req, &txtv_r,   &txtAA_cs, &txtxi_cs,
                                              &txtAA_cl,  &txtxi_cl, &txtr_1,   &txtAA_m};
    // The box order here must match the one in contents() and the file's Record3 order, with
    // demand first and Am last. A mismatch would put values into the wrong boxes.
    for (int i = 0; i < kRecord3Fields; ++i) {
        app::SetStoredText(*record3[i], par.Record3[static_cast<std::size_t>(i)]);
    }
    if (par.ZetaRows) {
        guarded([&] {
            lstzeta.ListItems.Clear();
            for (const ZetaRow& row : *par.ZetaRows) {
                // The station goes in the row text and the coefficient in sub-item 1. contents,
                // lstzeta_ItemClick and cmdNextStep_Click read the same columns.
                lstzeta.ListItems.Add(row.Pile).setSubItems(1, row.Zeta);
            }
        });
    }
    app::SetStoredText(txtr_1_Bidirection, par.r_1_Bidirection);
    app::SetStoredText(txtAA_m_Bidirection, par.AA_m_Bidirection);
    // A stored scheme outside 0 to ListCount-1 is ignored and the current choice stays. For
    // example, 7 with six schemes changes nothing.
    if (par.SchemeIndex && *par.SchemeIndex >= 0 && *par.SchemeIndex < cmbNextStep.ListCount()) {
        guarded([&] { cmbNextStep.setListIndex(static_cast<int>(*par.SchemeIndex)); });
    }
    if (par.Exchange) {
        guarded([&] { chkExchange.set(*par.Exchange ? 1 : 0); });
    }
}

void frmVentParam::SaveFile() {
    // An empty path means no project file can be named, and nothing is written.
    const std::string path = app::ProjectCompanionPath(kExtension);
    if (path.empty()) {
        return;
    }
    keeper_.save(contents(), path, "通风参数文件");
}

scheme::SchemeWriter frmVentParam::contents() {
    ventparam::ParContents par;
    // Every field is saved as the text the box holds, not as a parsed number, so an unreadable
    // entry is written as typed.
    par.zeta_e = txtzeta_e.Text();
    par.lambda_r = txtlambda_r.Text();
    par.v_n = txtv_n.Text();
    const TextBox* const record3[ventparam::kRecord3Fields] = {&txtQQ_req, &txtv_r,   &txtAA_cs, &txtxi_cs,
                                                               &txtAA_cl,  &txtxi_cl, &txtr_1,   &txtAA_m};
    for (int i = 0; i < ventparam::kRecord3Fields; ++i) {
        par.Record3[static_cast<std::size_t>(i)] = record3[i]->Text();
    }
    std::vector<ventparam::ZetaRow> rows;
    // ListItems is indexed from 1 through Count.
    for (int i = 1; i <= lstzeta.ListItems.Count(); ++i) {
        platform::ListItem& item = lstzeta.ListItems(i);
        rows.push_back({item.Text(), item.SubItems(1)});
    }
    par.ZetaRows = std::move(rows);
    par.r_1_Bidirection = txtr_1_Bidirection.Text();
    par.AA_m_Bidirection = txtAA_m_Bidirection.Text();
    // If no scheme is selected, the first scheme (0) is saved.
    par.SchemeIndex = cmbNextStep.ListIndex() < 0 ? 0 : cmbNextStep.ListIndex();
    par.Exchange = chkExchange.Value() == 1;
    // The case chosen is the project's: the windows beside the main window take it until step 2 is shown
    // again.
    if (lstCase.ListIndex() >= 0) {
        // The case is saved as 1 to 4, and is left out when nothing is selected.
        par.CaseIndex = lstCase.ListIndex() + 1;
    }
    return ventparam::WritePar(par);
}

// ---- Design case and vehicle resistance ----

double frmVentParam::GetAA_m() {
    // The main window supplies r1 for one-way traffic (1) and two-way traffic (2).
    frmReq& req = Forms::instance<frmReq>();
    // Three decimals are shown, so an r1 of 0.1234 is shown as 0.123.
    guarded([&] { txtr_1.set(vb::Format(req.Getr_1(1), "0.000")); });
    guarded([&] { txtr_1_Bidirection.set(vb::Format(req.Getr_1(2), "0.000")); });
    // r1 enters with the three decimals its box shows, as the windows that take Am from a file work it out.
    // A vehicle box refused leaves no area: the box is emptied rather than show one worked out from it.
    auto area = [this](const TextBox& share) {
        // r1 is read back from the box text, so Am is worked out from the rounded value shown. A
        // refused r1 empties Am.
        const Reading r1 = ReadNumber(share.Text(), Domain::ZeroOrAbove);
        return r1 ? ventparam::ShownResistanceArea(*r1, txtAA_cs.Text(), txtxi_cs.Text(), txtAA_cl.Text(),
                                                   txtxi_cl.Text())
                  : std::string();
    };
    guarded([&] { txtAA_m.set(area(txtr_1)); });
    guarded([&] { txtAA_m_Bidirection.set(area(txtr_1_Bidirection)); });
    // Position 1 is two-way traffic; every other position, including no selection, uses the
    // one-way Am.
    const TextBox& shown = lstCase.ListIndex() == 1 ? txtAA_m_Bidirection : txtAA_m;
    // An Am that is unreadable, or not above zero, returns 0.
    return ReadNumber(shown.Text(), Domain::AboveZero).value.value_or(0);
}

void frmVentParam::lstCase_Click() {
    // The steps run in this order: the case demand, then the air-change override, then the speed
    // from the final demand, then Am, then the speed note.
    frmReq& req = Forms::instance<frmReq>();
    guarded([&] {
        const TextBox* co = nullptr;
        const TextBox* vi = nullptr;
        // The positions follow kCases. With no selection the lambda returns early, so the demand
        // keeps its text while the later steps still run.
        switch (lstCase.ListIndex()) {
        case 0:
            co = &req.txtQQ_req_CO, vi = &req.txtQQ_req_VI;
            break;
        case 1:
            co = &req.txtQQ_req_CO_Bidirection, vi = &req.txtQQ_req_VI_Bidirection;
            break;
        case 2:
            co = &req.txtQQ_req_CO_block, vi = &req.txtQQ_req_VI_block;
            break;
        case 3:
            co = &req.txtQQ_req_CO_1kmblock, vi = &req.txtQQ_req_VI_1kmblock;
            break;
        default:
            return;
        }
        // A case whose demands the main window has not computed gives no design demand, not a 0.
        const Reading qco = ReadNumber(co->Text(), Domain::ZeroOrAbove, false);
        const Reading qvi = ReadNumber(vi->Text(), Domain::ZeroOrAbove, false);
        // The design demand is the larger of the two demands. For example, CO 120 and VI 150 give
        // 150.
        txtQQ_req.set(qco && qvi ? vb::CStr(modPublic::MaxOf(*qco, *qvi)) : std::string());
    });
    // This runs before the air-change demand box is read below.
    guarded([&] { req.CalQQ_req_exchange(-1); });
    guarded([&] {
        const Reading demand = ReadNumber(txtQQ_req.Text(), Domain::ZeroOrAbove, false);
        const Reading exchange = ReadNumber(req.txtQQ_req_exchange.Text(), Domain::AboveZero, false);
        // The air-change demand replaces the design demand only when the box is checked and both
        // values read. For example, a demand of 80 and an air-change demand of 95, checked, give
        // 95 and the note. Unchecked, they keep 80 and clear the note.
        if (demand && exchange && *demand < *exchange && chkExchange.Value() == 1) {
            txtQQ_req.set(req.txtQQ_req_exchange.Text());
            lblQreqTip.setCaption(kExchangeNote);
        } else {
            lblQreqTip.setCaption("");
        }
    });
    guarded([&] {
        // With no sections listed, the speed box is left as it was.
        if (req.lstSection.ListItems.Count() < 1) {
            return;
        }
        // No speed beside a demand it was not worked out from.
        const Reading demand = txtQQ_req.number();
        // The area is sub-item 1 of the first section, which is why kSpeedTip calls the speed the
        // first cross-section's.
        const Reading area = ReadNumber(req.lstSection.ListItems(1).SubItems(1), Domain::AboveZero, false);
        const auto v = demand && area ? ventparam::DesignAirSpeed(*demand, *area) : std::nullopt;
        // The speed is shown with three decimals, or as empty when the demand or the area is
        // missing.
        txtv_r.set(v ? vb::Format(*v, "0.000") : std::string());
    });
    // Am is refreshed for the chosen case; the returned value is not used here.
    guarded([this] { GetAA_m(); });
    // The note comes last so it compares against the final demand, after any air-change override.
    showSpeedNote();
}

void frmVentParam::SetGoverningSpeed(int caseIndex, double speed, double demand) {
    // Only positions 0 and 1 are stored; any other case index is ignored.
    if (caseIndex < 0 || caseIndex > 1) {
        return;
    }
    governing_[caseIndex] = {true, speed, demand};
    // The note is refreshed at once, so it appears immediately if that case is selected.
    showSpeedNote();
}

void frmVentParam::showSpeedNote() {
    // Step 2 designs for the demand it shows; a working speed that needs more air is named beside it so
    // that the engineer can go back and choose it on the page that holds the speed of the case.
    static const char* const kPageOfCase[2] = {"请回到第4页选择该工况车速。", "请回到第5页选择该工况车速。"};
    const int position = lstCase.ListIndex();
    std::string note;
    std::string tip;
    if (position == 0 || position == 1) {
        const GoverningSpeed& g = governing_[position];
        const Reading shown = ReadNumber(txtQQ_req.Text(), Domain::AboveZero, false);
        // A note appears only when the stored demand is strictly larger than the demand shown. For
        // example, 95 at 60 km/h against 80 shown names 60 km/h, and equal demands give no note.
        if (g.known && shown && g.demand > *shown) {
            note = "车速" + vb::CStr(g.speed) + "km/h时需风量更大:" + vb::CStr(g.demand) + "m^3/s！";
            tip = note + kPageOfCase[position];
        }
    }
    // An empty note clears both the label and its tooltip, for example for cases 2 and 3 or with
    // no selection.
    lblSpeedTip.setCaption(note);
    lblSpeedTip.setToolTipText(tip);
}

void frmVentParam::PublishParameters(int flag) {
    // Each call in this file passes 1.
    if (flag == 0) {
        return;
    }
    ventparam::ParameterTexts texts;
    texts.zeta_e = txtzeta_e.Text();
    texts.lambda_r = txtlambda_r.Text();
    texts.v_n = txtv_n.Text();
    texts.v_r = txtv_r.Text();
    texts.AA_m = txtAA_m.Text();
    texts.AA_m_Bidirection = txtAA_m_Bidirection.Text();
    texts.QQ_req = txtQQ_req.Text();
    texts.AA_cs = txtAA_cs.Text();
    texts.xi_cs = txtxi_cs.Text();
    texts.AA_cl = txtAA_cl.Text();
    texts.xi_cl = txtxi_cl.Text();
    // The case is sent as the position plus 1, so no selection (-1) gives 0 and one-way traffic
    // gives 1.
    ventparam::Publish(ventparam::PublishedFromTexts(texts), lstCase.ListIndex() + 1);
}

void ventparam::Publish(const PublishedParameters& v, int caseIndex) {
    // Each shared value is given its number, then its lacking flag and its note, both keyed by
    // that same variable.
    const auto publish = [](double& shared, const PublishedParameter& p) {
        shared = p.value;
        modPublic::SetLacking(shared, p.lacking);
        modPublic::SetNote(shared, p.note);
    };
    publish(modPublic::zeta_e, v.zeta_e);
    publish(modPublic::lambda_r, v.lambda_r);
    publish(modPublic::v_n, v.v_n);
    publish(modPublic::v_r, v.v_r);
    publish(modPublic::AA_m, v.AA_m);
    publish(modPublic::AA_m_Bidirection, v.AA_m_Bidirection);
    publish(modPublic::QQ_req, v.QQ_req);
    modPublic::CaseIndex = static_cast<vb::Integer>(caseIndex);
}

void frmVentParam::ShowTip(int index) {
    // Any other index leaves lblTip unchanged.
    if (index == 1) {
        lblTip.setCaption(kSpeedTip);
    }
}

void frmVentParam::txtv_r_MouseMove() {
    ShowTip(1);
}

// ---- Local losses ----

void frmVentParam::lstzeta_ItemClick(platform::ListItem& Item) {
    // Filling the editor from the clicked row lets Update write the edited values back to that
    // row.
    txtzetapile.set(Item.Text());
    txtzeta.set(Item.SubItems(1));
}

bool frmVentParam::refusedLossRow() {
    const Reading pile = txtzetapile.number();
    const Reading zeta = txtzeta.number();
    // Blankness is judged from the raw text, so an empty box is reported as not filled rather than
    // as an unreadable number.
    const std::optional<std::string> problem =
        lossRowProblem(pile, zeta, isBlank(txtzetapile.Text()), isBlank(txtzeta.Text()));
    if (problem) {
        // For example, this gives "局部压力损失的桩号未填, 请检查!".
        platform::MsgBox("局部压力损失的" + *problem + ", 请检查!");
    }
    return problem.has_value();
}

void frmVentParam::cmdAdd_Click() {
    if (refusedLossRow()) {
        return;
    }
    // A new row is appended at the end as typed text. It is not sorted, and a station already
    // listed gives another row.
    guarded([this] { lstzeta.ListItems.Add(txtzetapile.Text()).setSubItems(1, txtzeta.Text()); });
}

void frmVentParam::cmdUpdate_Click() {
    // With no row selected, nothing happens and the editor is not checked at all, because the
    // selection test comes first.
    if (lstzeta.SelectedItem() == nullptr || refusedLossRow()) {
        return;
    }
    guarded([this] {
        platform::ListItem* row = lstzeta.SelectedItem();
        row->setText(txtzetapile.Text());
        row->setSubItems(1, txtzeta.Text());
    });
}

void frmVentParam::cmdDelete_Click() {
    guarded([this] {
        const int i = lstzeta.SelectedIndex();
        // An index of 0 or below removes nothing.
        if (i > 0) {
            lstzeta.ListItems.Remove(i);
        }
    });
}

void frmVentParam::cmdZeta_Click() {
    // The calculator is tied to the coefficient box txtzeta.
    guarded([this] { frmZeta::ShowFor(txtzeta, this); });
}

// ---- Leaving ----

template <class T> void frmVentParam::showScheme() {
    guarded([this] {
        T& scheme = Forms::instance<T>();
        scheme.ShowModal(this);
        Forms::unload<T>();
    });
}

void frmVentParam::cmdNextStep_Click() {
    // Publishing happens before the rows are checked, so it happens even when a row then stops the
    // step.
    PublishParameters(1);
    // The scheme windows read the rows as they stand: a row with no value (a file edited by hand) opens none.
    for (int i = 1; i <= lstzeta.ListItems.Count(); ++i) {
        platform::ListItem& row = lstzeta.ListItems(i);
        const std::string pile = row.Text();
        // Blankness is passed as false, so an empty cell is reported through its failed reading
        // rather than as "未填".
        const Reading station = ReadNumber(pile, Domain::Any, false);
        const Reading zeta = ReadNumber(row.SubItems(1), Domain::ZeroOrAbove, false);
        if (const auto problem = lossRowProblem(station, zeta, false, false)) {
            // The row number is 1-based, and the first faulty row stops the step without opening a
            // scheme.
            platform::MsgBox("局部压力损失第" + std::to_string(i) + "行的" + *problem + ", 请检查!");
            return;
        }
        if (ventparam::OutsideTunnel(*station, modPublic::StartPile, modPublic::EndPile)) {
            platform::MsgBox("局部压力损失系数说对应的桩号" + pile + "超过了隧道范围, 请检查!");
            return;
        }
    }
    // The positions follow kSchemes; with no selection, nothing opens.
    switch (cmbNextStep.ListIndex()) {
    case 0:
        showScheme<frmJet>();
        break;
    case 1:
        showScheme<frmConcentrate>();
        break;
    case 2:
        showScheme<frmShaftEject>();
        break;
    case 3:
        showScheme<frmShaftAndJet>();
        break;
    case 4:
        showScheme<frmMultiShaftAndJet>();
        break;
    case 5:
        // The lateral scheme opens only for the two-way case, position 1.
        if (lstCase.ListIndex() == 1) {
            showScheme<frmLateral3>();
        } else {
            platform::MsgBox("全(半)横向通风方式计算仅适用于双向交通工况！");
        }
        break;
    default:
        break;
    }
}

void frmVentParam::cmdReturn_Click() {
    // The parameters are published before the window is unloaded.
    PublishParameters(1);
    guarded([this] { Forms::unload(*this); });
}
