// SPDX-License-Identifier: GPL-3.0-or-later
#include "multishaft/frmMultiShaftAndJet.h"

#include "app/change_hint.h"
#include "app/hint_line.h"
#include "app/finite_box.h"
#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "app/companion_file.h"
#include "app/modPublic.h"
#include "jetfan/CPressionCurve.h"
#include "jetfan/jet_group_list.h"
#include "multishaft/multishaft.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "shaft/box_numbers.h"
#include "shaft/stored_results.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/inputs_shown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

using app::guarded;
using platform::ComboBox;
using platform::Forms;
using platform::ListItem;
using platform::TextBox;

constexpr int kHeaderWidth = 80 * 15; // 80 pixels
constexpr int kLastSectionWidth = 40 * 15;
constexpr int kNarrowWidth = 60 * 15;
constexpr int kWideWidth = 130 * 15;

const char* const kShaftHeaders[multishaft::kShaftFields] = {"桩号(m)",
                                                             "排风量Qe(m^3/s)",
                                                             "面积Ae(m^2)",
                                                             "风速ve(m/s)",
                                                             "升压动量系数Ke",
                                                             "升压力Δpe(Pa)",
                                                             "总压力损失pde(Pa)",
                                                             "总升压力pse(Pa)",
                                                             "设计风压ptote(Pa)",
                                                             "风机处环境温度t1(℃)",
                                                             "风机环境大气压p1(kPa)",
                                                             "风机效率η",
                                                             "风机功率Skw(kW)",
                                                             "电机效率ηm",
                                                             "电机容量安全系数k",
                                                             "电机功率M1(kW)",
                                                             "分叉损失系数",
                                                             "送风量Qb(m^3/s)",
                                                             "面积Ab(m^2)",
                                                             "风速vb(m/s)",
                                                             "升压动量系数Kb",
                                                             "喷流角β(度)",
                                                             "升压力Δpb(Pa)",
                                                             "总压力损失pdb(Pa)",
                                                             "总升压力psb(Pa)",
                                                             "送风机设计风压ptotb(Pa)",
                                                             "风机处环境温度t1(℃)",
                                                             "风机环境大气压p1(kPa)",
                                                             "风机效率η",
                                                             "风机功率Skw(kW)",
                                                             "电机效率ηm",
                                                             "电机容量安全系数k(1.5)",
                                                             "电机功率M1(kW)",
                                                             "合流损失系数",
                                                             "短道长度ds(m)",
                                                             "每台排风机排量(m^3/s)",
                                                             "排风机数量",
                                                             "每台送风机排量(m^3/s)",
                                                             "送风机数量"};

const char* const kSectionHeaders[multishaft::kSectionFields] = {
    "起始桩号(m)",         "终止桩号(m)",     "需风量Qreq(m^3/s)",  "设计风量Qr(m^3/s)",
    "新鲜空气两Qf(m^3/s)", "设计风速vr(m/s)", "起点浓度C1",         "终点浓度C2",
    "起点压强P1",          "终点压强P2",      "通风阻抗力Δpr(Pa)",  "自然风阻力Δpm(Pa)",
    "交通通风力Δpt(Pa)",   "射流风机型号",    "射流风机升压力(Pa)", "射流风机台数(台)"};

/// A box of page 1 that mirrors a column of lstShaft: a text box or one of the fan-count combos.
struct ShaftBox {
    TextBox* text = nullptr;
    ComboBox* combo = nullptr;
    std::string get() const { return text != nullptr ? text->Text() : combo->Text(); }
    void set(const std::string& value) const {
        if (text != nullptr) {
            text->set(value);
        } else {
            combo->setText(value);
        }
    }
};

constexpr const char* kExtension = ".msj";

/// What the sections' demands, flows and pressures, the openings and the fans are computed with: step 2's
/// inputs (its local losses by the pressure curve the shaft fans are designed on), and of the main window the
/// stations (the sections run from its start to its end), the density, the section and slope rows the
/// stretch resistances and traffic forces are cut at, the 1 km window and the demands each section took
/// from it.
constexpr unsigned kResultsInputs =
    ventparam::kStep2Case | ventparam::kStep2Exchange | ventparam::kStep2ZetaE | ventparam::kStep2Lambda |
    ventparam::kStep2Vn | ventparam::kStep2Am | ventparam::kStep2Am2 | ventparam::kTunnelBalance |
    ventparam::kStep2Losses | ventparam::kTunnelSlopes | ventparam::kTunnelDemands;

frmReq& mainWindow() {
    return Forms::instance<frmReq>();
}

/// Rows as the record reads a list: a row's cells by ",", the rows by line.
template <class Rows> std::string listValue(const Rows& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            text += (c > 0 ? "," : r > 0 ? "\n" : "") + rows[r][c];
        }
    }
    return text;
}

frmVentParam& step2() {
    return Forms::instance<frmVentParam>();
}

bool inCatalogue(const std::string& name) {
    return std::any_of(modPublic::JetModels.begin(), modPublic::JetModels.end(),
                       [&name](const JetFanModel& m) { return m.JetName == name; });
}

/// The data typed for the models the catalogue lacks, by name, as the rows' data computed with them give
/// them: a later row of the same name gives its own.
std::map<std::string, std::array<std::string, 3>>
typedInRows(const std::vector<std::array<std::string, multishaft::kSectionFields>>& sections,
            const std::vector<std::array<std::string, 3>>& models) {
    std::map<std::string, std::array<std::string, 3>> typed;
    for (std::size_t r = 0; r < sections.size() && r < models.size(); ++r) {
        const std::string& name = sections[r][13];
        if (!name.empty() && !inCatalogue(name) && multishaft::HoldsModelData(models[r])) {
            typed[name] = models[r];
        }
    }
    return typed;
}

} // namespace

frmMultiShaftAndJet::frmMultiShaftAndJet() {
    platform::Layout::window(*this, "Step 3: 多竖井送排式与射流风机组合通风方式", 15600, 10400);
    buildControls();
    imgJet.setInstalledPicture("jet_section_wide.svg");
    imgScheme.setInstalledPicture("multishaft_scheme.svg");
    connectEvents();
    // The typed values a new shaft starts from, until a shaft row is clicked. The boxes a shaft's flows
    // and fan design fill stay empty: no shaft has been computed into them yet.
    const std::pair<TextBox*, const char*> initial[] = {{&txtv_e, "6"},
                                                        {&txtKK_e, "0.9"},
                                                        {&txtetam_e, "0.925"},
                                                        {&txtk_e, "1.15"},
                                                        {&txtZeta_fencha, "0.28"},
                                                        {&txtv_b, "25"},
                                                        {&txtKK_b, "1"},
                                                        {&txtbeta, "5"},
                                                        {&txtetam_b, "0.925"},
                                                        {&txtk_b, "1.15"},
                                                        {&txtZeta_heliu, "0.7"},
                                                        {&txtds, "60"},
                                                        {&txtQe, "120"},
                                                        {&txtQb, "120"}};
    for (const auto& [box, text] : initial) {
        box->setSilently(text);
    }
}

frmMultiShaftAndJet::~frmMultiShaftAndJet() = default;

// ---- Layout ----

void frmMultiShaftAndJet::buildControls() {
    using platform::Layout;
    const Layout::Column rows{.pitch = 330, .labelDrop = 30};

    pgMain.place(*this, 120, 120, 15240, 9000);
    platform::Page& shaftPage = pgMain.AddPage("竖井及风机信息");
    platform::Page& sectionPage = pgMain.AddPage("通风区段");
    platform::Page& layoutPage = pgMain.AddPage("射流风机布置");

    Layout::buttons(*this, 120, 9240, 1800, 420, 0, {{&cmdBack, "<-- 上一步"}});
    Layout::buttons(*this, 11400, 9240, 1800, 420, 120,
                    {{&cmdDrawPressCurve, "绘制曲线"}, {&cmdReport, "计算报告书"}});
    // Three lines beside the buttons: the groups' words, a changed catalogue's and the inputs changed since
    // the results can stand together.
    Layout::captioned(lblTip, *this, "", 2040, 9120, 9240, 760);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);

    // ---- Page 1: shafts and their fans ----
    lstShaft.place(shaftPage, 120, 120, 10800, 2300);
    lstShaft.setGridLines(true);
    layout_.column(shaftPage, rows.at(11040, 1700, 1000), 120,
                   {{"竖井中心桩号(m)", &txtShaftPile}, {"短道长度ds(m)", &txtds}});
    Layout::buttons(shaftPage, 11040, 840, 1000, 360, 60,
                    {{&cmdAddShaft, "添加"}, {&cmdDeleteShaft, "删除"}, {&cmdUpdateShaft, "更新"}});
    Layout::buttons(shaftPage, 11040, 1320, 3120, 420, 0, {{&cmdShaftSection, "形成通风区段"}});

    // Right of each opening's rise: its design pressure, fan power and motor power, laid out alike.
    struct OpeningGroups {
        platform::Frame* side;
        const char *lossCaption, *riseCaption, *totalCaption, *motorCaption;
        TextBox *loss, *rise, *total;
        platform::CommandButton* calculate;
        TextBox *t1, *p1, *eta, *fanPower, *etam, *k, *motorPower;
    };
    const auto openingGroups = [&](const OpeningGroups& o) {
        platform::Frame& design = layout_.group(*o.side, "设计风压计算", 3900, 240, 3420, 2300);
        // The loss caption is too long for one line: it takes two, and its box sits beside the second.
        layout_.caption(design, o.lossCaption, 100, 260, 2100, 540);
        o.loss->place(design, 2200, 440, 800, platform::kBoxHeight);
        // The duct-loss button beside its box, next on the keyboard.
        Layout::buttons(design, 3020, 440, 330, platform::kBoxHeight, 0, {{o.calculate, "..."}});
        layout_.column(design, rows.at(100, 2100, 800), 260 + 540,
                       {{o.riseCaption, o.rise}, {o.totalCaption, o.total}});
        platform::Frame& fan = layout_.group(*o.side, "风机功率计算", 3900, 2600, 3420, 1640);
        layout_.column(fan, rows.at(100, 2100, 1000), 260,
                       {{"环境温度t1(℃)", o.t1},
                        {"环境大气压p1(kPa)", o.p1},
                        {"风机效率η", o.eta},
                        {"风机功率Skw(kW)", o.fanPower}});
        platform::Frame& motor = layout_.group(*o.side, "电机功率计算", 3900, 4300, 3420, 1340);
        layout_.column(motor, rows.at(100, 2100, 1000), 260,
                       {{"电机效率ηm(0.90-0.95)", o.etam},
                        {"电机容量安全系数k(1.5)", o.k},
                        {o.motorCaption, o.motorPower}});
    };

    const int sideTop = 2520, sideHeight = 5900, sideWidth = 7440;
    Layout::frame(fraExhaust, shaftPage, "排风", 120, sideTop, sideWidth, sideHeight);
    platform::Frame& riseE = layout_.group(fraExhaust, "升压力计算", 120, 240, 3700, 3000);
    layout_.column(riseE, rows.at(100, 2300, 1100), 260,
                   {{"每台风机排风量Qe(m^3/s):", &txtQe},
                    {"风机台数(台):", &cmbCounte},
                    {"总排风量Qe(m^3/s):", &txtQQ_e},
                    {"面积Ae(m^2)", &txtAA_e},
                    {"风速ve(m/s)", &txtv_e},
                    {"升压动量系数Ke", &txtKK_e},
                    {"升压力Δpe(Pa)", &txtdeltap_e},
                    {"分叉损失系数", &txtZeta_fencha}});
    openingGroups({&fraExhaust, "排风口,排风井及连接风道总压力损失pde(Pa)", "排风口处总升压力pse(Pa)",
                   "排风机设计风压ptote(Pa)", "电机功率M1(kW):", &txtp_de, &txtp_se, &txtp_tote, &cmdCalpde,
                   &txtt1_e, &txtp1_e, &txteta_e, &txtSSkw_e, &txtetam_e, &txtk_e, &txtMM1_e});
    Layout::buttons(fraExhaust, 120, 3400, 3700, 420, 0, {{&cmdAxialFanDesign, "轴流风机动力设计"}});

    Layout::frame(fraSupply, shaftPage, "送风", 7680, sideTop, sideWidth, sideHeight);
    platform::Frame& riseB = layout_.group(fraSupply, "升压力计算", 120, 240, 3700, 3400);
    layout_.column(riseB, rows.at(100, 2300, 1100), 260,
                   {{"每台风机送风量Qb(m^3/s):", &txtQb},
                    {"风机台数(台):", &cmbCountb},
                    {"总送风量Qb(m^3/s):", &txtQQ_b},
                    {"面积Ab(m^2)", &txtAA_b},
                    {"风速vb(m/s)", &txtv_b},
                    {"升压动量系数Kb", &txtKK_b},
                    {"喷流角β(度)", &txtbeta},
                    {"升压力Δpb(Pa)", &txtdeltap_b},
                    {"合流损失系数", &txtZeta_heliu}});
    openingGroups({&fraSupply, "送风口,送风井及连接风道总压力损失pdb(Pa)", "送风口处总升压力psb(Pa)",
                   "送风机设计风压ptotb(Pa):", "电机功率M1(kW)", &txtp_db, &txtp_sb, &txtp_totb, &cmdCalpdb,
                   &txtt1_b, &txtp1_b, &txteta_b, &txtSSkw_b, &txtetam_b, &txtk_b, &txtMM1_b});
    Layout::frame(fraPassage, fraSupply, "短道回流", 120, 3720, 3700, 1000);
    layout_.column(fraPassage, rows.at(100, 1600, 1100), 260,
                   {{"Qe/Qr1≤1.0", &txtratio_Qe_Qr1}, {"Qb/Qr2≤1.0", &txtratio_Qb_Qr2}});

    // ---- Page 2: sections ----
    lstShaftSection.place(sectionPage, 120, 120, 15000, 2600);
    lstShaftSection.setGridLines(true);
    const int left = 120;
    layout_.column(sectionPage, rows.at(left, 1800, 1100), 2840,
                   {{"起始桩号:", &txtPile1},
                    {"终止桩号:", &txtPile2},
                    {"需风量Qreq(m^3/s):", &txtQQ_req},
                    {"设计风量Qr(m^3/s):", &txtQQ_r},
                    {"新鲜空气量Qf(m^3/s)", &txtQQ_f},
                    {"设计风速vr(m/s):", &txtv_r},
                    {"起点浓度C1:", &txtCC_1}});
    layout_.column(sectionPage, rows.at(left + 3000, 1800, 1100), 2840,
                   {{"终点浓度C2:", &txtCC_2},
                    {"起点压力P1(Pa):", &txtPP_1},
                    {"终点压力P2(Pa):", &txtPP_2},
                    {"通风阻抗力Δpr(Pa):", &txtdeltap_r},
                    {"自然风阻力Δpm(Pa):", &txtdeltap_m},
                    {"交通通风力Δpt(Pa):", &txtdeltap_t}});
    Layout::captioned(chkKnowQr1, sectionPage, "第I区段设计风量已知", left, 5300, 2700);
    txtCertanQr1.place(sectionPage, left + 2800, 5300, 1100, platform::kBoxHeight);
    layout_.column(sectionPage, rows.at(left, 2700, 1100), 5800, {{"该工况总耗电功率(kW):", &txtTotalPower}});

    Layout::frame(fraJet, sectionPage, "射流风机配置", 6300, 2760, 8820, 5400);
    const int fanBottom =
        jetfan::FanDataColumn(layout_, fraJet, rows.at(120, 1800, 2200), 300,
                              {cmbJetModel, txtFlow, txtDD_j, txtAA_j, txtvj, txtPower, txtdeltap_j});
    layout_.column(fraJet, rows.at(120, 1800, 2200), fanBottom, {{"风机数量(台)", &txtjetcount}});
    lblJetNote.place(fraJet, 120, 3400, 8500, 300);
    lblJetNote.setForeColor(platform::vbRed);
    Layout::frame(fraJetPosition, fraJet, "", 4300, 240, 4400, 3000);
    layout_.column(fraJetPosition, rows.at(120, 2300, 1000), 240,
                   {{"悬挂高度Z(m)", &txtZZ_j}, {"位置摩阻损失折减系数η", &txteta}});
    imgJet.place(fraJetPosition, 120, 960, 4100, 1900);

    // ---- Page 3: jet-fan groups ----
    lstJet.place(layoutPage, 120, 120, 4200, 5000);
    lstJet.setGridLines(true);
    layout_.column(
        layoutPage, rows.at(4440, 1500, 1200), 120,
        {{"桩号(m):", &txtPile}, {"本组台数(台):", &txtJetNumPerTeam}, {"升压力(Pa):", &txtPress}});
    Layout::buttonColumn(layoutPage, 4440, 1260, 2700, 400, 80,
                         {{&cmdAdd, "添加"},
                          {&cmdDelete, "删除"},
                          {&cmdUpdate, "更新"},
                          {&cmdAutoLayout, "自动布置"},
                          {&cmdClearAll, "全部清除"}});
    imgScheme.place(layoutPage, 7400, 120, 7700, 5000);

    Layout::inputs({&txtShaftPile, &txtds,          &txtQe,    &cmbCounte,   &txtQb,   &cmbCountb, &txtv_e,
                    &txtKK_e,      &txtZeta_fencha, &txtv_b,   &txtKK_b,     &txtbeta, &txtp_de,   &txtp_db,
                    &txtt1_e,      &txtp1_e,        &txteta_e, &txtetam_e,   &txtk_e,  &txtt1_b,   &txtp1_b,
                    &txteta_b,     &txtetam_b,      &txtk_b,   &cmbJetModel, &txtZZ_j});
    // Until a model the catalogue lacks is shown, its data are the catalogue's.
    openModelData(false);
    // What forming the sections, sizing a section's jet fans and designing the shaft fans write takes no
    // typing: each run puts its own figure back, and a typed one would be printed, or go into a shaft's
    // row through "更新", beside results that never used it. The tunnel pressure at an opening is the
    // curve's, whatever was typed there.
    for (TextBox* box :
         {&txtAA_e,         &txtdeltap_e,     &txtp_se,     &txtp_tote,     &txtSSkw_e, &txtMM1_e,
          &txtAA_b,         &txtdeltap_b,     &txtp_sb,     &txtp_totb,     &txtSSkw_b, &txtMM1_b,
          &txtratio_Qe_Qr1, &txtratio_Qb_Qr2, &txtPile1,    &txtPile2,      &txtQQ_req, &txtQQ_r,
          &txtQQ_f,         &txtv_r,          &txtCC_1,     &txtCC_2,       &txtPP_1,   &txtPP_2,
          &txtdeltap_r,     &txtdeltap_m,     &txtdeltap_t, &txtTotalPower, &txtAA_j,   &txtvj,
          &txteta,          &txtdeltap_j,     &txtjetcount}) {
        box->setLocked(true);
    }
}

void frmMultiShaftAndJet::connectEvents() {
    // The shaft editor starts empty and is filled by a click on a shaft. A fan's efficiency and air
    // pressure have no 0: the fan design refuses them empty.
    platform::Layout::entries({.optionalNumbers = {&txtShaftPile, &txtp_se, &txtp_sb},
                               .refusedNumbers = {&txtp1_e, &txteta_e, &txtp1_b, &txteta_b},
                               .numberLists = {&cmbCounte, &cmbCountb}});
    // What the window computes into the shaft editor goes into the shaft's row as it stands, and the
    // jet-group editor is typed into outside the input colour; both editors start empty.
    const std::vector<TextBox*> editors = {&txtQQ_e,   &txtAA_e,  &txtdeltap_e,  &txtp_tote,   &txtSSkw_e,
                                           &txtMM1_e,  &txtQQ_b,  &txtAA_b,      &txtdeltap_b, &txtp_totb,
                                           &txtSSkw_b, &txtMM1_b, &txtZeta_heliu};
    platform::Layout::entries({.optionalNumbers = editors, .numbers = editors});
    // What each number may hold; a shaft row's column holds what its box may. A group is no group without
    // its station, its fans and its rise: 添加 and 更新 refuse a blank.
    platform::Layout::entries(
        {.refusedNumbers = {&txtPile, &txtJetNumPerTeam, &txtPress},
         .numbers = {&txtPile, &txtJetNumPerTeam, &txtPress},
         .aboveZero = {&txtQe,     &txtQb,     &txtv_e,   &txtv_b,       &txtKK_e,
                       &txtKK_b,   &txtp1_e,   &txtp1_b,  &txteta_e,     &txteta_b,
                       &txtetam_e, &txtetam_b, &txtk_e,   &txtk_b,       &txtZZ_j,
                       &txtFlow,   &txtDD_j,   &txtPower, &txtCertanQr1, &txtJetNumPerTeam,
                       &txtPress},
         .zeroOrAbove = {&txtds, &cmbCounte, &cmbCountb, &txtQQ_e, &txtQQ_b, &txtAA_e, &txtAA_b, &txtSSkw_e,
                         &txtSSkw_b, &txtMM1_e, &txtMM1_b, &txtp_de, &txtp_db, &txtbeta, &txtZeta_fencha,
                         &txtZeta_heliu},
         .anyValue = {&txtShaftPile, &txtPile, &txtt1_e, &txtt1_b, &txtdeltap_e, &txtdeltap_b, &txtp_se,
                      &txtp_sb, &txtp_tote, &txtp_totb}});
    // A station far beyond any tunnel is a typo: marked where it is typed.
    for (platform::TextBox* box : {&txtShaftPile, &txtPile}) {
        box->setRangeCheck(app::station_range_problem);
    }
    platform::Connect(cmdBack.Click, this, &frmMultiShaftAndJet::cmdBack_Click);
    platform::Connect(cmdDrawPressCurve.Click, this, &frmMultiShaftAndJet::cmdDrawPressCurve_Click);
    platform::Connect(cmdReport.Click, this, &frmMultiShaftAndJet::cmdReport_Click);
    platform::Connect(txtQe.Change, this, &frmMultiShaftAndJet::txtQe_Change);
    platform::Connect(txtQb.Change, this, &frmMultiShaftAndJet::txtQb_Change);
    platform::Connect(cmbCounte.Change, this, &frmMultiShaftAndJet::cmbCounte_Change);
    platform::Connect(cmbCountb.Change, this, &frmMultiShaftAndJet::cmbCountb_Change);
    // A pick from the list is a change of the count as much as a typed one.
    platform::Connect(cmbCounte.Click, this, &frmMultiShaftAndJet::cmbCounte_Change);
    platform::Connect(cmbCountb.Click, this, &frmMultiShaftAndJet::cmbCountb_Change);
    platform::Connect(cmdAddShaft.Click, this, &frmMultiShaftAndJet::cmdAddShaft_Click);
    platform::Connect(cmdUpdateShaft.Click, this, &frmMultiShaftAndJet::cmdUpdateShaft_Click);
    platform::Connect(cmdDeleteShaft.Click, this, &frmMultiShaftAndJet::cmdDeleteShaft_Click);
    platform::Connect(lstShaft.ItemClick, this, &frmMultiShaftAndJet::lstShaft_ItemClick);
    platform::Connect(cmdShaftSection.Click, this, &frmMultiShaftAndJet::cmdShaftSection_Click);
    platform::Connect(cmdAxialFanDesign.Click, this, &frmMultiShaftAndJet::cmdAxialFanDesign_Click);
    platform::Connect(cmdCalpde.Click, this, &frmMultiShaftAndJet::cmdCalpde_Click);
    platform::Connect(cmdCalpdb.Click, this, &frmMultiShaftAndJet::cmdCalpdb_Click);
    platform::Connect(lstShaftSection.ItemClick, this, &frmMultiShaftAndJet::lstShaftSection_ItemClick);
    platform::Connect(cmbJetModel.Change, this, &frmMultiShaftAndJet::cmbJetModel_Change);
    // A model picked from the list is chosen as much as a typed one.
    platform::Connect(cmbJetModel.Click, this, &frmMultiShaftAndJet::cmbJetModel_Change);
    platform::Connect(txtZZ_j.Change, this, &frmMultiShaftAndJet::hangingHeightChanged);
    for (TextBox* box : {&txtFlow, &txtDD_j, &txtPower}) {
        platform::Connect(box->Change, this, &frmMultiShaftAndJet::modelDataChanged);
    }
    platform::Connect(lstJet.ItemClick, this, &frmMultiShaftAndJet::lstJet_ItemClick);
    platform::Connect(cmdAdd.Click, this, &frmMultiShaftAndJet::cmdAdd_Click);
    platform::Connect(cmdUpdate.Click, this, &frmMultiShaftAndJet::cmdUpdate_Click);
    platform::Connect(cmdDelete.Click, this, &frmMultiShaftAndJet::cmdDelete_Click);
    platform::Connect(cmdClearAll.Click, this, &frmMultiShaftAndJet::cmdClearAll_Click);
    platform::Connect(cmdAutoLayout.Click, this, &frmMultiShaftAndJet::cmdAutoLayout_Click);
    declareResults();
}

// ---- Lifecycle ----

void frmMultiShaftAndJet::UserForm_Initialize() {
    const app::OpeningNote opened(companion_, kExtension, [this] { return fileContents(); });
    // A group's rise and a section's model are listed whole: the rise as the layout computes it, to 15
    // digits ("28.4427288827322"), the model by its full name. The fan count needs less.
    guarded([this] {
        lstJet.ColumnHeaders.Clear();
        lstJet.ColumnHeaders.Add("桩号", kHeaderWidth);
        lstJet.ColumnHeaders.Add("台数", kNarrowWidth);
        lstJet.ColumnHeaders.Add("升压力", kWideWidth);
    });
    guarded([this] {
        lstShaft.ColumnHeaders.Clear();
        for (const char* text : kShaftHeaders) {
            lstShaft.ColumnHeaders.Add(text, kHeaderWidth);
        }
    });
    guarded([this] {
        lstShaftSection.ColumnHeaders.Clear();
        for (int k = 0; k < multishaft::kSectionFields; ++k) {
            lstShaftSection.ColumnHeaders.Add(kSectionHeaders[k], k + 1 == multishaft::kSectionFields
                                                                      ? kLastSectionWidth
                                                                  : k == 13 ? kWideWidth
                                                                            : kHeaderWidth);
        }
    });
    guarded([this] {
        for (int i = 0; i <= 4; ++i) {
            cmbCounte.AddItem(std::to_string(i));
            cmbCountb.AddItem(std::to_string(i));
        }
    });
    guarded([this] { jetfan::FillJetModelBox(cmbJetModel); });
    guarded([this] { OpenFile(); });
    guarded([this] { ShowStoredSection(); });
    guarded([this] {
        results_.opened();
        showGroupsTip();
        // Results of a file computed under other inputs than those it opens under are not shown.
        results_.emptiedElsewhere(0, openingStep2Hint_);
        // Nor those of other shafts: the results emptied when a shaft changed are named by that change.
        // Results a file shows without saying which rows they were computed from are those of its rows.
        if (!shaftsComputed_ && results_.computed(0)) {
            shaftsComputed_ = rowsOf(lstShaft, multishaft::kShaftFields);
        }
        if (shaftsComputed_) {
            results_.computedWith(lstShaft, listValue(*shaftsComputed_));
        }
        // The other inputs the file's results were computed with are named as the shafts are.
        if (inputsComputed_) {
            const multishaft::ComputedInputs& was = *inputsComputed_;
            results_.computedWith(chkKnowQr1, was.Boxes[0]);
            results_.computedWith(txtCertanQr1, was.Boxes[1]);
            results_.computedWith(txtZZ_j, was.Boxes[2]);
            results_.computedWith(lstJet, listValue(was.Groups));
            // A section's model is picked in the frame, not typed into the rows: named as a pick names it.
            // Rows of other sections than those computed are named by the shafts' change.
            const std::vector<std::string> models = inputsNow().Models;
            std::string change;
            for (std::size_t r = 0; r < models.size() && models.size() == was.Models.size(); ++r) {
                if (models[r] != was.Models[r]) {
                    app::AddChange(change, "区段" + std::to_string(r + 1) + "射流风机型号",
                                   app::OrBlank(was.Models[r]), app::OrBlank(models[r]));
                }
            }
            if (!change.empty()) {
                results_.emptiedElsewhere(kFansStep, app::EmptiedHint(change));
            }
        } else {
            inputsComputed_ = inputsNow();
        }
        // A stored result is shown only beside the inputs it was computed with: one the file leaves blank or
        // holds as no number empties the results resting on it, named as a change would be. The fan design
        // shows in the shaft rows as well as in the total.
        bool fansShown = false;
        for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
            for (const int column : multishaft::kFanDesignColumns) {
                fansShown = fansShown || !lstShaft.ListItems(i).SubItems(column).empty();
            }
        }
        shaft::EmptyRefusedStoredResults(
            results_, kFansStep + 1,
            [&](int step) { return results_.computed(step) || (step == kFansStep && fansShown); },
            [this](int step) { return storedRefusal(step); });
    });
}

std::string frmMultiShaftAndJet::storedRefusal(int step) {
    const platform::QuietReads looking;
    if (std::string why = shaft::StoredResultNoNumber(results_, step); !why.empty()) {
        return why;
    }
    const std::vector<int> sectionColumns = step == 0   ? std::vector<int>{0, 1, 2}
                                            : step == 1 ? std::vector<int>{3, 4, 5, 6, 7, 10, 11, 12, 14, 15}
                                                        : std::vector<int>{};
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        const ListItem& row = lstShaftSection.ListItems(r);
        for (const int column : sectionColumns) {
            const std::string text = column == 0 ? row.Text() : row.SubItems(column);
            if (!text.empty() && !vb::StrictNumber(text)) {
                return "区段" + std::to_string(r) + kSectionHeaders[column] + "不是数";
            }
        }
        // Jet fans were sized with a model and its data: a row that keeps them without is no row they were
        // sized for, nor one whose model has no data.
        const std::string& model = row.SubItems(13);
        const auto index = static_cast<std::size_t>(r) - 1;
        const bool data =
            inCatalogue(model) || typedModels_.count(model) != 0 ||
            (index < sectionModels_.size() && multishaft::HoldsModelData(sectionModels_[index]));
        if (step == kFlowsStep && model.empty() && !row.SubItems(15).empty() && r % 2 == 1) {
            return "区段" + std::to_string(r) + "射流风机型号未选";
        }
        if (step == kFlowsStep && !model.empty() && !data) {
            return "区段" + std::to_string(r) + "射流风机型号" + model + "无风机数据";
        }
    }
    for (int i = 1; i <= lstShaft.ListItems.Count() && step > 0; ++i) {
        const ListItem& row = lstShaft.ListItems(i);
        for (int column = 1; column < multishaft::kShaftFields; ++column) {
            const bool flows = column == 5 || column == 22;
            if (multishaft::IsShaftResultColumn(column) && flows == (step == kFlowsStep) &&
                !row.SubItems(column).empty() && !vb::StrictNumber(row.SubItems(column))) {
                return "第" + std::to_string(i) + "个竖井(桩号" + row.Text() + ")" + ShaftColumnName(column) +
                       "不是数";
            }
        }
    }
    if (std::string why = shaftRowsRefusal(step, true); !why.empty()) {
        return why;
    }
    if (step == kFlowsStep && chkKnowQr1.Value() == 1) {
        if (const platform::Reading given = txtCertanQr1.number(); !given) {
            return given.named("第I区段设计风量");
        }
    }
    // The jet fans of every section are sized at the hanging height.
    if (const platform::Reading z = txtZZ_j.number(); step == kFlowsStep && !z) {
        return z.named("悬挂高度Z");
    }
    if (step == kFansStep && groupsUnread_) {
        return "射流风机布置未能从文件读入";
    }
    return step == kFansStep ? shaft::GroupRowsRefusal(groupRows()) : std::string();
}

void frmMultiShaftAndJet::UserForm_QueryClose() {
    guarded([this] { SaveFile(); });
    results_.closed();
}

void frmMultiShaftAndJet::cmdBack_Click() {
    guarded([this] { SaveFile(); });
    results_.closed();
    Hide();
}

// ---- The scheme file ----

void frmMultiShaftAndJet::OpenFile() {
    const std::string projectPath = app::ProjectCompanionPath(kExtension);
    const std::string templatePath = app::TemplateCompanionPath(kExtension);
    scheme::SchemeReader in;
    const app::CompanionSource source = app::OpenCompanionOrTemplateFrom(in, projectPath, templatePath);
    if (source == app::CompanionSource::None) {
        return;
    }
    const std::string path = source == app::CompanionSource::Project ? projectPath : templatePath;
    const std::optional<std::string> bytes = textfile::ReadBytes(path);
    multishaft::MsjFile msj = bytes ? multishaft::ReadMsjBytes(*bytes) : multishaft::ReadMsjFile(in);
    // A file cut short is named, not read as a changed tunnel or changed shafts; unless the engineer
    // changes something, closing leaves it as it is.
    if (!msj.Whole) {
        app::SayFileDamaged("多竖井通风方案文件", path);
    }
    // The data a model the catalogue lacks was sized with are the data typed for it, unless typed anew
    // since.
    for (const auto& [name, data] : typedInRows(msj.Sections, msj.SectionModels)) {
        typedModels_[name] = data;
    }
    for (const auto& [name, data] : msj.TypedModels) {
        typedModels_[name] = data;
    }
    // The template's shafts, sections and groups stand at the stations of the template's tunnel, and its
    // results were computed for that tunnel: another tunnel takes what was typed, and no figure of them.
    if (app::TemplateIsForAnotherTunnel(source)) {
        OpenTemplateInputs(msj);
        return;
    }
    const std::string step2Hint = resultsOfOtherInputs(msj, !app::TemplateIsForAnotherTunnel(source));
    for (const auto& cells : msj.Shafts) {
        guarded([&] {
            ListItem& item = lstShaft.ListItems.Add(cells[0]);
            for (int k = 1; k < multishaft::kShaftFields; ++k) {
                item.setSubItems(k, cells[static_cast<std::size_t>(k)]);
            }
        });
    }
    for (const auto& cells : msj.Sections) {
        guarded([&] {
            ListItem& item = lstShaftSection.ListItems.Add(cells[0]);
            for (int k = 1; k < multishaft::kSectionFields; ++k) {
                item.setSubItems(k, cells[static_cast<std::size_t>(k)]);
            }
        });
    }
    if (msj.HasBoxes) {
        guarded([&] { txtZZ_j.set(msj.ZZ_j); });
        guarded([&] { txtTotalPower.set(msj.TotalPower); });
    }
    if (msj.HasKnownFlow) {
        guarded([&] { chkKnowQr1.set(msj.KnowQr1 ? 1 : 0); });
        guarded([&] { txtCertanQr1.set(msj.CertanQr1); });
    }
    if (msj.HasJetBoxes) {
        guarded([&] { txtdeltap_j.set(msj.Deltap_j); });
        guarded([&] { txtjetcount.set(msj.JetCount); });
    }
    if (msj.HasGroups) {
        guarded([&] {
            lstJet.ListItems.Clear();
            for (const auto& cells : msj.Groups) {
                ListItem& item = lstJet.ListItems.Add(cells[0]);
                item.setSubItems(1, cells[1]);
                item.setSubItems(2, cells[2]);
            }
        });
    }
    // The shaft fans rest on the groups: none can stand beside groups the file does not give.
    groupsUnread_ = !msj.HasGroups;
    storedSection_ = msj.ShownSection;
    sectionModels_ = msj.SectionModels;
    inputsComputed_ = msj.InputsComputed;
    if (msj.ShaftsComputed) {
        shaftsComputed_.emplace();
        for (const auto& row : *msj.ShaftsComputed) {
            shaftsComputed_->emplace_back(row.begin(), row.end());
        }
    }
    openingStep2Hint_ = step2Hint;
}

std::string frmMultiShaftAndJet::resultsOfOtherInputs(const multishaft::MsjFile& msj, bool resultsShown) {
    computedUnder_ = msj.ComputedUnder;
    // The demands the stored sections would take now, for the stretches they were formed for. Sections
    // emptied before the file was written have no stretch to take a demand for: what emptied them names
    // itself.
    const bool formed = !msj.Sections.empty() &&
                        std::all_of(msj.Sections.begin(), msj.Sections.end(),
                                    [](const auto& cells) { return !cells[0].empty() && !cells[1].empty(); });
    const ventparam::DemandsNow demandsNow = [this, &msj] {
        std::vector<multishaft::Stretch> stretches;
        for (const auto& cells : msj.Sections) {
            stretches.push_back({vb::Val(cells[0]), vb::Val(cells[1])});
        }
        std::vector<ventparam::NamedDemand> named;
        for (const double q : DemandsOf(stretches).Rows) {
            named.push_back({"区段" + std::to_string(named.size() + 1) + "需风量", DemandText(q)});
        }
        return named;
    };
    return ventparam::ResultsOfOtherInputs(computedUnder_, kResultsInputs, resultsShown,
                                           formed ? demandsNow : ventparam::DemandsNow{});
}

bool frmMultiShaftAndJet::SaveFile() {
    const std::string path = app::ProjectCompanionPath(kExtension);
    if (path.empty()) {
        return false;
    }
    return companion_.save(fileContents(), path, "多竖井通风方案文件");
}

scheme::SchemeWriter frmMultiShaftAndJet::fileContents() {
    // The file keeps what the boxes show: an emptied figure is saved blank, as it stands, not computed
    // with.
    const platform::ResultSteps::Printing printing;
    multishaft::MsjFile msj;
    for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
        ListItem& item = lstShaft.ListItems(i);
        std::array<std::string, multishaft::kShaftFields> cells;
        cells[0] = item.Text();
        for (int k = 1; k < multishaft::kShaftFields; ++k) {
            cells[static_cast<std::size_t>(k)] = item.SubItems(k);
        }
        msj.Shafts.push_back(std::move(cells));
    }
    for (int i = 1; i <= lstShaftSection.ListItems.Count(); ++i) {
        ListItem& item = lstShaftSection.ListItems(i);
        std::array<std::string, multishaft::kSectionFields> cells;
        cells[0] = item.Text();
        for (int k = 1; k < multishaft::kSectionFields; ++k) {
            cells[static_cast<std::size_t>(k)] = item.SubItems(k);
        }
        msj.Sections.push_back(std::move(cells));
    }
    msj.ZZ_j = txtZZ_j.Text();
    msj.TotalPower = txtTotalPower.Text();
    msj.KnowQr1 = chkKnowQr1.Value() == 1;
    msj.CertanQr1 = txtCertanQr1.Text();
    msj.Deltap_j = txtdeltap_j.Text();
    msj.JetCount = txtjetcount.Text();
    for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
        ListItem& item = lstJet.ListItems(i);
        msj.Groups.push_back({item.Text(), item.SubItems(1), item.SubItems(2)});
    }
    msj.ShownSection = lstShaftSection.SelectedIndex();
    msj.ComputedUnder = computedUnder_;
    msj.SectionModels = sectionModels_;
    msj.SectionModels.resize(msj.Sections.size());
    // Data typed for a model the catalogue lacks are kept whatever the results: those the rows' data no
    // longer give (the flows emptied since) are written on their own, so that a file whose results stand
    // is written as before.
    const std::map<std::string, std::array<std::string, 3>> inRows =
        typedInRows(msj.Sections, msj.SectionModels);
    for (const auto& cells : msj.Sections) {
        const std::string& name = cells[13];
        const auto typed = typedModels_.find(name);
        const bool written = std::any_of(msj.TypedModels.begin(), msj.TypedModels.end(),
                                         [&name](const auto& entry) { return entry.first == name; });
        if (typed == typedModels_.end() || written || inCatalogue(name) ||
            !multishaft::HoldsModelData(typed->second)) {
            continue;
        }
        const auto kept = inRows.find(name);
        if (kept == inRows.end() || kept->second != typed->second) {
            msj.TypedModels.push_back(*typed);
        }
    }
    // Only results emptied since need the rows they were computed from: a file whose results all stand
    // (the templates among them) is written as before.
    const bool allShown =
        results_.computed(0) && results_.computed(kFlowsStep) && results_.computed(kFansStep);
    if (shaftsComputed_ && !allShown) {
        msj.ShaftsComputed.emplace();
        for (const auto& row : *shaftsComputed_) {
            std::array<std::string, multishaft::kShaftFields> cells;
            std::copy_n(row.begin(), std::min(row.size(), cells.size()), cells.begin());
            msj.ShaftsComputed->push_back(std::move(cells));
        }
    }
    if (shaftsComputed_ && !allShown) {
        msj.InputsComputed = inputsComputed_;
    }
    return multishaft::WriteMsjFile(msj);
}

// ---- Shaft list editing ----

void frmMultiShaftAndJet::txtQe_Change() {
    app::SetProductBox(txtQQ_e, txtQe, cmbCounte);
}

void frmMultiShaftAndJet::txtQb_Change() {
    app::SetProductBox(txtQQ_b, txtQb, cmbCountb);
}

void frmMultiShaftAndJet::cmbCounte_Change() {
    txtQe_Change();
}

void frmMultiShaftAndJet::cmbCountb_Change() {
    txtQb_Change();
}

namespace {

/// The boxes of page 1 in the column order of lstShaft, columns 1 to 38.
std::vector<ShaftBox> shaftBoxes(frmMultiShaftAndJet& w) {
    std::vector<ShaftBox> boxes;
    for (TextBox* box :
         {&w.txtQQ_e,   &w.txtAA_e,   &w.txtv_e,        &w.txtKK_e,        &w.txtdeltap_e, &w.txtp_de,
          &w.txtp_se,   &w.txtp_tote, &w.txtt1_e,       &w.txtp1_e,        &w.txteta_e,    &w.txtSSkw_e,
          &w.txtetam_e, &w.txtk_e,    &w.txtMM1_e,      &w.txtZeta_fencha, &w.txtQQ_b,     &w.txtAA_b,
          &w.txtv_b,    &w.txtKK_b,   &w.txtbeta,       &w.txtdeltap_b,    &w.txtp_db,     &w.txtp_sb,
          &w.txtp_totb, &w.txtt1_b,   &w.txtp1_b,       &w.txteta_b,       &w.txtSSkw_b,   &w.txtetam_b,
          &w.txtk_b,    &w.txtMM1_b,  &w.txtZeta_heliu, &w.txtds,          &w.txtQe}) {
        boxes.push_back({box, nullptr});
    }
    boxes.push_back({nullptr, &w.cmbCounte});
    boxes.push_back({&w.txtQb, nullptr});
    boxes.push_back({nullptr, &w.cmbCountb});
    return boxes;
}

} // namespace

multishaft::ComputedInputs frmMultiShaftAndJet::inputsNow() {
    multishaft::ComputedInputs now;
    now.Boxes = {platform::ResultSteps::ValueOf(chkKnowQr1), platform::ResultSteps::ValueOf(txtCertanQr1),
                 platform::ResultSteps::ValueOf(txtZZ_j)};
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        now.Models.push_back(lstShaftSection.ListItems(r).SubItems(13));
    }
    for (const std::vector<std::string>& row : rowsOf(lstJet, multishaft::kGroupFields)) {
        now.Groups.push_back({row[0], row[1], row[2]});
    }
    return now;
}

void frmMultiShaftAndJet::noteComputed() {
    // As the record takes them: every step computed rests on the inputs as they stand then.
    inputsComputed_ = inputsNow();
}

std::vector<TextBox*> frmMultiShaftAndJet::fanDesignBoxes() {
    const std::vector<ShaftBox> boxes = shaftBoxes(*this);
    std::vector<TextBox*> design;
    for (const int column : multishaft::kFanDesignColumns) {
        design.push_back(boxes[static_cast<std::size_t>(column) - 1].text);
    }
    return design;
}

void frmMultiShaftAndJet::declareResults() {
    // The sections' stations and demands, then their flows, pressures, rises and jet fans (both formed by
    // "形成通风区段"), the shaft fans with the total power, and the curve drawn from the flows.
    results_.setSteps(
        {{"形成通风区段", {&txtPile1, &txtPile2, &txtQQ_req}, [this] { EmptySectionRows(); }},
         {"形成通风区段",
          {&txtQQ_r, &txtQQ_f, &txtv_r, &txtCC_1, &txtCC_2, &txtdeltap_r, &txtdeltap_m, &txtdeltap_t,
           &txtdeltap_j, &txtjetcount, &lblJetNote, &txtratio_Qe_Qr1, &txtratio_Qb_Qr2},
          [this] { EmptySectionFlows(); }},
         {"轴流风机动力设计", {&txtTotalPower}, [this] { ClearFanDesign(); }},
         {"绘制曲线", {}, {}, std::vector<int>{kFlowsStep}}});
    results_.setHint(lblTip);
    results_.feeds(kFlowsStep, {&chkKnowQr1, &txtCertanQr1, &txtFlow, &txtDD_j, &txtPower});
    // A shaft row's station or ds moves the sections, a flow or coefficient their flows, the fan data the
    // fan design only; what the steps write into a row is no input.
    std::vector<platform::ResultSteps::Column> shaftColumns;
    for (int column = 0; column < multishaft::kShaftFields; ++column) {
        shaftColumns.push_back(
            {multishaft::ShaftColumnStep(column), column == 0 ? "桩号" : kShaftHeaders[column]});
    }
    results_.feedsColumns(lstShaft, "竖井", "个", std::move(shaftColumns));
    // The jet-fan groups, which the curve and so the shaft fans rest on.
    results_.feedsColumns(lstJet, "射流风机组", "组",
                          {{kFansStep, "桩号"}, {kFansStep, "台数"}, {kFansStep, "升压力"}});
    // The known flow's caption is its tick's, beside it rather than on its row.
    results_.name(txtCertanQr1, "第I区段设计风量");
    // A new hanging height sizes every section's fans again at once (txtZZ_j_Change): the total power
    // counted the fans they had.
    results_.feeds(kFansStep, {&txtZZ_j});
    // The shaft and group editors are no inputs: their rows are, changed through the buttons, and every
    // calculation reads a shaft from its row. A section's model sizes its fans as it is
    // picked, which names it too. The jet fan's derived boxes follow what is named; the pressures P1, P2
    // are read by no calculation.
    std::vector<platform::Control*> notInputs = ShaftEditor();
    notInputs.insert(notInputs.end(), {&txtPile, &txtJetNumPerTeam, &txtPress, &cmbJetModel, &txteta,
                                       &txtAA_j, &txtvj, &txtPP_1, &txtPP_2});
    results_.ignore(notInputs);
}

std::vector<platform::Control*> frmMultiShaftAndJet::ShaftEditor() {
    std::vector<platform::Control*> editor = {&txtShaftPile};
    for (const ShaftBox& box : shaftBoxes(*this)) {
        editor.push_back(box.text != nullptr ? static_cast<platform::Control*>(box.text) : box.combo);
    }
    return editor;
}

void frmMultiShaftAndJet::EmptySectionRows() {
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        ListItem& row = lstShaftSection.ListItems(r);
        guarded([&] { row.setText(""); });
        guarded([&] { row.setSubItems(1, ""); });
        guarded([&] { row.setSubItems(2, ""); });
    }
}

void frmMultiShaftAndJet::EmptySectionFlows() {
    const bool keepTrial = std::exchange(keepTrial_, false);
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        ListItem& row = lstShaftSection.ListItems(r);
        for (const int column : {3, 4, 5, 6, 7, 10, 11, 12, 14, 15}) {
            if (!(keepTrial && column <= 7)) {
                guarded([&] { row.setSubItems(column, ""); });
            }
        }
    }
    if (!keepTrial) {
        for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
            for (const int column : {5, 22}) {
                guarded([&] { lstShaft.ListItems(i).setSubItems(column, ""); });
            }
        }
    }
    // The shaft shown in the boxes shows its rises no more either.
    app::EmptyBoxes({&txtdeltap_e, &txtdeltap_b});
    sectionModels_.clear();
    // The groups' line judged them against the fans of these sections.
    emptyingFlows_ = true;
    guarded([this] { showGroupsTip(); });
    emptyingFlows_ = false;
}

void frmMultiShaftAndJet::OpenTemplateInputs(const multishaft::MsjFile& msj) {
    if (!msj.Shafts.empty()) {
        const auto& cells = msj.Shafts.front();
        const std::vector<ShaftBox> boxes = shaftBoxes(*this);
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const int column = static_cast<int>(k) + 1;
            const bool typed = !multishaft::IsShaftResultColumn(column) && column != 1 && column != 17;
            guarded([&] { boxes[k].set(typed ? cells[k + 1] : ""); });
        }
        txtQe_Change();
        txtQb_Change();
    }
    if (msj.HasBoxes) {
        guarded([&] { txtZZ_j.set(msj.ZZ_j); });
    }
    if (msj.HasKnownFlow) {
        guarded([&] { chkKnowQr1.set(msj.KnowQr1 ? 1 : 0); });
        guarded([&] { txtCertanQr1.set(msj.CertanQr1); });
    }
    for (const auto& cells : msj.Sections) {
        if (!cells[13].empty()) {
            guarded([&] { cmbJetModel.setTextSilently(cells[13]); });
            ShowJetModelData();
            break;
        }
    }
    modelsFromFrame_ = true;
}

void frmMultiShaftAndJet::shaftRowFromBoxes(ListItem& row) {
    guarded([&] { row.setText(txtShaftPile.Text()); });
    const std::vector<ShaftBox> boxes = shaftBoxes(*this);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        guarded([&] { row.setSubItems(static_cast<int>(k) + 1, boxes[k].get()); });
    }
}

std::string frmMultiShaftAndJet::ShaftColumnName(int column) {
    if (column == 0) {
        return "竖井中心桩号";
    }
    std::string heading = kShaftHeaders[column];
    // A usual value beside the name ("k(1.5)") is no part of it.
    if (const std::size_t open = heading.rfind('(');
        open != std::string::npos && heading.back() == ')' &&
        vb::StrictNumber(heading.substr(open + 1, heading.size() - open - 2))) {
        heading.erase(open);
    }
    const bool supply = (column >= 17 && column <= 33) || column >= 37;
    // The two sides share the fans' headings: a refusal names the side.
    if (heading.starts_with("风机")) {
        return (supply ? "送" : "排") + heading;
    }
    if (heading.starts_with("电机")) {
        return (supply ? "送风机" : "排风机") + heading;
    }
    return heading;
}

platform::Reading frmMultiShaftAndJet::ShaftCell(int column) {
    if (column == 0) {
        return txtShaftPile.number();
    }
    const ShaftBox box = shaftBoxes(*this)[static_cast<std::size_t>(column) - 1];
    return box.text != nullptr ? box.text->number() : box.combo->number();
}

std::string frmMultiShaftAndJet::shaftEditorRefusal() {
    // A text that is no number, or a number its column cannot hold, is kept out of the list; a blank
    // stays the engineer's to fill, and the calculation that reads it says so.
    for (int column = 0; column < multishaft::kShaftFields; ++column) {
        if (multishaft::ShaftColumnStep(column) < 0) {
            continue;
        }
        const platform::Reading cell = ShaftCell(column);
        if (!cell && cell.why != "未填") {
            return cell.named(ShaftColumnName(column));
        }
    }
    return {};
}

void frmMultiShaftAndJet::cmdAddShaft_Click() {
    if (const std::string why = shaftEditorRefusal(); !why.empty()) {
        platform::MsgBox(why + "，该竖井未添加！", platform::vbOKOnly + platform::vbExclamation, "出错！");
        return;
    }
    guarded([this] { shaftRowFromBoxes(lstShaft.ListItems.Add(txtShaftPile.Text())); });
}

void frmMultiShaftAndJet::cmdUpdateShaft_Click() {
    if (lstShaft.SelectedItem() == nullptr) {
        return;
    }
    if (const std::string why = shaftEditorRefusal(); !why.empty()) {
        platform::MsgBox(why + "，所选竖井未更新！", platform::vbOKOnly + platform::vbExclamation, "出错！");
        return;
    }
    guarded([this] {
        if (ListItem* row = lstShaft.SelectedItem()) {
            shaftRowFromBoxes(*row);
        }
    });
}

void frmMultiShaftAndJet::cmdDeleteShaft_Click() {
    guarded([this] {
        const int i = lstShaft.SelectedIndex();
        if (i >= 1 && i <= lstShaft.ListItems.Count()) {
            lstShaft.ListItems.Remove(i);
        }
    });
}

std::vector<std::vector<std::string>> frmMultiShaftAndJet::rowsOf(platform::ListView& list, int cells) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        const ListItem& item = list.ListItems(i);
        std::vector<std::string> row{item.Text()};
        for (int k = 1; k < cells; ++k) {
            row.push_back(item.SubItems(k));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void frmMultiShaftAndJet::lstShaft_ItemClick(ListItem& Item) {
    guarded([&] { txtShaftPile.set(Item.Text()); });
    const std::vector<ShaftBox> boxes = shaftBoxes(*this);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        guarded([&] { boxes[k].set(Item.SubItems(static_cast<int>(k) + 1)); });
    }
    guarded([&] {
        const bool leftLine = mainWindow().optLeftLine.Value();
        const auto [before, after] = multishaft::PassageRatioRows(Item.Index(), leftLine);
        auto ratio = [this](TextBox& box, const TextBox& flow, int r) {
            if (r < 1 || r > lstShaftSection.ListItems.Count()) {
                return;
            }
            // Flows emptied, or a failed search's last trial, give no ratio; nor does another shaft's stay.
            if (!results_.computed(kFlowsStep)) {
                box.set("");
                return;
            }
            // No flow beside the shaft gives no ratio either, nor a shaft's flow that is none.
            const double qr = vb::Val(lstShaftSection.ListItems(r).SubItems(3));
            const platform::Reading q =
                platform::ReadNumber(flow.Text(), platform::Domain::ZeroOrAbove, false);
            if (qr == 0 || !q || !app::SetFiniteBox(box, *q / qr)) {
                box.set("");
            }
        };
        ratio(txtratio_Qe_Qr1, txtQQ_e, before);
        ratio(txtratio_Qb_Qr2, txtQQ_b, after);
    });
}

// ---- Sections and their air demand ----

void frmMultiShaftAndJet::cmdShaftSection_Click() {
    struct Forming {
        bool& flag;
        explicit Forming(bool& f) : flag(f) { flag = true; }
        ~Forming() { flag = false; }
        Forming(const Forming&) = delete;
        Forming& operator=(const Forming&) = delete;
    } forming(formingSections_);
    std::vector<std::string> models;
    double total = 0;
    if (results_.run(0, "出错！", [&] { return FormSectionRows(models, total); })) {
        shaftsComputed_ = rowsOf(lstShaft, multishaft::kShaftFields);
        noteComputed();
        if (results_.run(kFlowsStep, "出错！", [&] { return ComputeSections(models, total); })) {
            noteComputed();
        }
    }
}

platform::Reading frmMultiShaftAndJet::ShaftRowCell(const ListItem& row, int column) {
    const std::string text = column == 0 ? row.Text() : row.SubItems(column);
    const ShaftBox box = column == 0 ? ShaftBox{&txtShaftPile, nullptr}
                                     : shaftBoxes(*this)[static_cast<std::size_t>(column) - 1];
    // A cell carries no mark to say it was read as 0: a blank one is refused. The duct losses and the fans'
    // temperatures are read as their boxes read them, as the fan design shows the shaft with those marked.
    const bool marked = column == 6 || column == 9 || column == 23 || column == 26;
    if (box.text != nullptr) {
        return platform::ReadNumber(text, box.text->domain(),
                                    marked && box.text->entry() != TextBox::Entry::RefusedNumber);
    }
    return platform::ReadNumber(text, box.combo->domain(), false);
}

std::string frmMultiShaftAndJet::shaftRowsRefusal(int lastStep, bool byDuty) {
    // A fan whose row shows a design pressure not above zero has no duty: none of its own data is read.
    const auto withoutDuty = [](const ListItem& row, int column) {
        const bool exhaust = column == 9 || column == 10 || column == 11 || column == 13 || column == 14;
        const bool supply = column == 26 || column == 27 || column == 28 || column == 30 || column == 31;
        const std::optional<double> ptot =
            exhaust || supply ? vb::StrictNumber(row.SubItems(exhaust ? 8 : 25)) : std::nullopt;
        return ptot && !(*ptot > 0);
    };
    for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
        const ListItem& row = lstShaft.ListItems(i);
        for (int column = 0; column < multishaft::kShaftFields; ++column) {
            const int step = multishaft::ShaftColumnStep(column);
            if (step < 0 || step > lastStep || (byDuty && (step < lastStep || withoutDuty(row, column)))) {
                continue;
            }
            // A negative passage has its own sentence where the sections are formed.
            const platform::Reading cell = ShaftRowCell(row, column);
            if (!cell && !(column == multishaft::kColumnDs && cell.why == "小于0")) {
                return "第" + std::to_string(i) + "个竖井(桩号" + row.Text() + ")" +
                       cell.named(ShaftColumnName(column));
            }
        }
    }
    return {};
}

bool frmMultiShaftAndJet::FormSectionRows(std::vector<std::string>& models, double& total) {
    // No section is formed from a station or a passage that is none.
    if (const std::string why = shaftRowsRefusal(0); !why.empty()) {
        platform::MsgBox(why + "，无法形成通风区段！", platform::vbOKOnly + platform::vbExclamation,
                         "出错！");
        return false;
    }
    guarded([&] { models = RememberSectionModels(); });
    bool formed = false;
    guarded([&] { formed = FormSections(); });
    if (!formed) {
        return false;
    }
    if (models.empty() && modelsFromFrame_) {
        // Written into the rows at once, so that a search that fails below does not lose them.
        for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
            models.push_back(r % 2 == 1 ? cmbJetModel.Text() : "");
            guarded([&] { lstShaftSection.ListItems(r).setSubItems(13, models.back()); });
        }
    }
    guarded([this] { DropGroupsOutsideSections(); });
    guarded([&] { total = SectionDemands(); });
    // The rows hold the demands from here on, also when the search below fails.
    std::vector<std::string> demands;
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        demands.push_back(lstShaftSection.ListItems(r).SubItems(2));
    }
    computedUnder_ = ventparam::InputsShown(demands);
    return true;
}

bool frmMultiShaftAndJet::ComputeSections(const std::vector<std::string>& models, double total) {
    // No section is balanced on a friction or density step 2 or the main window does not hold.
    if (const auto lacking =
            modPublic::LackingOf({&modPublic::lambda_r, &modPublic::rho, &modPublic::DesignTraffic})) {
        platform::MsgBox(*lacking + "，无法计算！", platform::vbOKOnly + platform::vbExclamation, "出错！");
        return false;
    }
    // Nor on a shaft's flow, speed or coefficient that is none, or a given first flow that is none.
    std::string refusal = shaftRowsRefusal(kFlowsStep);
    if (const platform::Reading given = txtCertanQr1.number();
        refusal.empty() && chkKnowQr1.Value() == 1 && !given) {
        refusal = given.named("第I区段设计风量");
    }
    if (!refusal.empty()) {
        // The rows formed anew keep each its model, as the fans would have been sized with it.
        for (int r = 1;
             r <= lstShaftSection.ListItems.Count() && static_cast<std::size_t>(r) <= models.size(); ++r) {
            guarded([&] {
                lstShaftSection.ListItems(r).setSubItems(13, models[static_cast<std::size_t>(r) - 1]);
            });
        }
        platform::MsgBox(refusal + "，无法计算！", platform::vbOKOnly + platform::vbExclamation, "出错！");
        return false;
    }
    bool found = false;
    guarded([&] { found = FindDesignFlow(total); });
    if (!found) {
        // The rows keep the last trial's flows, which show why; nothing after them is computed.
        keepTrial_ = true;
        return false;
    }
    guarded([this] { SectionPressures(); });
    guarded([this] { OpeningRises(); });
    guarded([&] { SectionJetFans(models); });
    // The section boxes show the row sized last whole, not the demand and flows of a row shown before.
    guarded([this] {
        if (const ListItem* row = lstShaftSection.SelectedItem()) {
            ShowSectionRow(*row);
        }
    });
    return true;
}

bool frmMultiShaftAndJet::FormSections() {
    std::vector<multishaft::Shaft> shafts;
    for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
        ListItem& item = lstShaft.ListItems(i);
        shafts.push_back({vb::Val(item.Text()), vb::Val(item.SubItems(multishaft::kColumnDs))});
    }
    frmReq& req = mainWindow();
    const double start = vb::Val(req.txtStartPile.Text());
    const double length = req.GetTunnelLength();
    // Sections of shafts out of order, overlapping or outside the tunnel end before they start and every
    // later pressure would rest on them: the shaft is named and the earlier sections stay.
    if (const auto problem = multishaft::CheckShafts(start, start + length, shafts)) {
        platform::MsgBox(multishaft::ShaftProblemText(*problem), platform::vbOKOnly, "出错！");
        return false;
    }
    lstShaftSection.ListItems.Clear();
    sectionModels_.clear();
    for (const multishaft::Stretch& stretch : multishaft::FormStretches(start, length, shafts)) {
        guarded([&] {
            ListItem& item = lstShaftSection.ListItems.Add(vb::CStr(stretch.Start));
            item.setSubItems(1, vb::CStr(stretch.End));
        });
    }
    return true;
}

frmMultiShaftAndJet::Demands
frmMultiShaftAndJet::DemandsOf(const std::vector<multishaft::Stretch>& stretches) {
    frmReq& req = mainWindow();
    vb::Integer caseId = 1;
    guarded([&] {
        const int position = step2().lstCase.ListIndex();
        if (position >= 0 && position <= 3) {
            caseId = static_cast<vb::Integer>(position + 1);
        }
    });
    Demands d;
    d.Rows.assign(stretches.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t r = 0; r < stretches.size(); ++r) {
        guarded([&] {
            d.Rows[r] = req.GetSectionQreq(stretches[r].Start, stretches[r].End, caseId);
            d.Total += d.Rows[r];
        });
    }
    double tunnelExchange = 0;
    guarded([&] { tunnelExchange = req.GetExchangeSectionQreq(modPublic::StartPile, modPublic::EndPile); });
    bool exchangeSwitch = false;
    guarded([&] { exchangeSwitch = step2().chkExchange.Value() == 1; });
    if (multishaft::ExchangeGoverns(exchangeSwitch, d.Total, tunnelExchange)) {
        d.Total = 0;
        for (std::size_t r = 0; r < stretches.size(); ++r) {
            guarded([&] {
                d.Rows[r] = req.GetExchangeSectionQreq(stretches[r].Start, stretches[r].End);
                d.Total += d.Rows[r];
            });
        }
    }
    return d;
}

std::string frmMultiShaftAndJet::DemandText(double q) {
    return std::isfinite(q) ? vb::Format(q, "0.00") : std::string();
}

double frmMultiShaftAndJet::SectionDemands() {
    std::vector<multishaft::Stretch> stretches;
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        ListItem& item = lstShaftSection.ListItems(r);
        stretches.push_back({vb::Val(item.Text()), vb::Val(item.SubItems(1))});
    }
    const Demands d = DemandsOf(stretches);
    for (std::size_t r = 0; r < d.Rows.size(); ++r) {
        // A demand that is not a number leaves the cell as it was.
        if (std::isfinite(d.Rows[r])) {
            guarded([&] {
                lstShaftSection.ListItems(static_cast<int>(r) + 1).setSubItems(2, DemandText(d.Rows[r]));
            });
        }
    }
    return d.Total;
}
