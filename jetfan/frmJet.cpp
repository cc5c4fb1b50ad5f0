// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/frmJet.h"

#include "app/companion_file.h"
#include "app/finite_box.h"
#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/hint_line.h"
#include "app/jet_models.h"
#include "app/modPublic.h"
#include "app/stored_text.h"
#include "jetfan/curve_inputs.h"
#include "jetfan/frmSetJetPile.h"
#include "jetfan/jet_balance.h"
#include "jetfan/jet_file.h"
#include "jetfan/jet_group_list.h"
#include "jetfan/jet_helpers.h"
#include "jetfan/jet_layout.h"
#include "jetfan/modPublic_jet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/inputs_shown.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace {

using app::guarded;
using platform::Forms;
using platform::TextBox;

constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

constexpr const char* kExtension = ".jet";

constexpr const char* kErrorTitle = "出错！";

constexpr const char* kFileName = "射流风机通风方案文件";
constexpr const char* kPowerName = "风机功率(kW)";
constexpr const char* kRiseName = "升压力Δpj(Pa)";

/// Said after the name of an input of one fan that cannot be taken.
constexpr const char* kNoFanCount = "，无法确定所需风机台数！";
/// Said after a value of the main window or step 2 that the balance cannot take.
constexpr const char* kNoBalance = "，无法进行通风计算！";

/// What the balance and the fan count are computed with.
constexpr unsigned kBalanceInputs = ventparam::kStep2Case | ventparam::kStep2Qreq | ventparam::kStep2Lambda |
                                    ventparam::kStep2Vn | ventparam::kStep2Am | ventparam::kStep2Am2 |
                                    ventparam::kStep2Losses | ventparam::kTunnelBalance;

/// The message that tells why the balance gave no fan count.
std::string FanCountMessage(jetfan::FanCountFault fault) {
    switch (fault) {
    case jetfan::FanCountFault::NoFanModel:
        return "请选择射流风机型号！";
    case jetfan::FanCountFault::NoTunnelArea:
        return "隧道起点处断面面积为零，无法计算单台风机升压力，请检查断面数据！";
    case jetfan::FanCountFault::RiseNotPositive:
        return "单台射流风机升压力不大于零，无法确定所需风机台数，请检查风机参数与设计风速！";
    case jetfan::FanCountFault::TotalNotComputed:
        return "射流风机群总升压力无法计算，请检查断面数据！";
    case jetfan::FanCountFault::CountTooLarge:
        return "所需射流风机台数过多，请检查输入数据！";
    case jetfan::FanCountFault::None:
        break;
    }
    return {};
}

} // namespace

frmJet::frmJet() {
    // Tall enough for the two lines of hints below the section.
    platform::Layout::window(*this, "Step 3: 射流风机通风方式", 9900, 8475);
    buildControls();
    Image1.setInstalledPicture("jet_scheme.svg");
    Image2.setInstalledPicture("jet_section.svg");
    connectEvents();
}

// ---- Layout ----

void frmJet::buildControls() {
    using platform::Layout;
    MultiPage1.place(*this, 120, 120, 6900, 4500);
    platform::Page& fan = MultiPage1.AddPage("风机升压力计算");
    platform::Page& count = MultiPage1.AddPage("风机数量");
    platform::Page& groups = MultiPage1.AddPage("风机布置");

    // Data of one fan, the picture of its position beside it.
    const Layout::Column fanRows{
        .left = 120, .labelWidth = 1530, .boxWidth = 1950, .pitch = 450, .boxHeight = 315, .labelDrop = 40};
    jetfan::FanDataColumn(layout_, fan, fanRows, 240,
                          {cmbJetModel, txtFlow, txtDD_j, txtAA_j, txtvj, txtPower, txtdeltap_j});
    for (TextBox* box : {&txtFlow, &txtDD_j, &txtAA_j, &txtvj, &txtPower}) {
        box->setLocked(true);
    }
    // What the engineer chooses or types is light yellow; what the model and Z give keeps the default.
    Layout::inputs({&cmbJetModel, &txtdeltap_j, &txtZZ_j});
    Frame2.place(fan, 3700, 120, 3080, 3900);
    Image2.place(Frame2, 120, 240, 2880, 2200);
    Image2.setStretch(true);
    // The factor's caption keeps η on its line; the two boxes are narrower for it.
    layout_.column(
        Frame2,
        {.left = 120, .labelWidth = 2100, .boxWidth = 780, .pitch = 480, .boxHeight = 315, .labelDrop = 40},
        2580, {{"悬挂高度Z(m)", &txtZZ_j}, {"位置摩阻损失折减系数η", &txteta}});

    // Pressure balance.
    layout_.column(
        count,
        {.left = 600, .labelWidth = 3100, .boxWidth = 1800, .pitch = 480, .boxHeight = 315, .labelDrop = 40},
        240,
        {{"自然风阻力Δpm(Pa):", &txtdeltap_m},
         {"交通通风力Δpt(Pa):", &txtdeltap_t},
         {"通风阻抗力Δpr(Pa):", &txtdeltap_r},
         {"局部压力损失Δpl(Pa):", &txtdeltap_l},
         {"射流风机群总升压力ΣΔpj(Pa):", &txttotaldeltap_j},
         {"所需射流风机台数i:", &txti},
         {"总耗电功率(kw):", &txtTotalPower}});
    // What the balance writes no calculation reads back: a figure typed there would be printed as its.
    for (TextBox* box :
         {&txtdeltap_m, &txtdeltap_t, &txtdeltap_r, &txtdeltap_l, &txttotaldeltap_j, &txti, &txtTotalPower}) {
        box->setLocked(true);
    }

    // Fan groups.
    lstJet.place(groups, 120, 120, 3700, 3900);
    lstJet.setGridLines(true);
    layout_.column(
        groups,
        {.left = 4000, .labelWidth = 1350, .boxWidth = 1350, .pitch = 480, .boxHeight = 315, .labelDrop = 40},
        240, {{"桩号(m):", &txtPile}, {"本组台数(台):", &txtJetNumPerTeam}, {"升压力(Pa):", &txtPress}});
    Layout::buttons(groups, 4000, 1800, 1300, 400, 100, {{&cmdAdd, "添加"}, {&cmdDelete, "删除"}});
    Layout::buttons(groups, 4000, 2350, 1300, 400, 100, {{&cmdUpdate, "更新"}, {&cmdAutoLayout, "自动布置"}});

    // Beside the pages, top to bottom; the longitudinal section below them.
    Layout::buttonColumn(*this, 7200, 420, 2400, 450, 150,
                         {{&cmdCalculateJet, "计算"},
                          {&cmdReport, "计算书"},
                          {&cmdDrawPressCurve, "绘制曲线"},
                          {&cmdTable, "运营控制表"}});
    Image1.place(*this, 120, 4740, 6900, 2400);
    Image1.setStretch(true);
    Layout::buttons(*this, 7200, 6660, 2400, 450, 0, {{&cmdBack, "<-- 上一步"}});
    layout_.caption(*this, "提示信息:", 120, 7260, 1000);
    Layout::captioned(lblTip, *this, "", 1140, 7260, 8460, 510);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
}

void frmJet::connectEvents() {
    // An empty rise of one fan is the model's own, which 计算 gives: it is no input left out.
    // A fan's power is no input left out either: a model of no power is one of 0, written so. The model's
    // data are numbers wherever they come from: one of the file that is none is marked.
    platform::Layout::entries(
        {.optionalNumbers = {&txtdeltap_j},
         .refusedNumbers = {&txtPower},
         .numbers = {&txteta, &txtdeltap_t, &txtFlow, &txtDD_j, &txtAA_j, &txtvj},
         .aboveZero = {&txtFlow, &txtDD_j, &txtAA_j, &txtvj, &txtdeltap_j, &txtZZ_j, &txteta},
         .zeroOrAbove = {&txtPower},
         .anyValue = {&txtdeltap_t}});
    jetfan::DeclareGroupBoxes(groupBoxes());
    results_.setSteps({{"计算", {&txtdeltap_m, &txtdeltap_t, &txtdeltap_r, &txtdeltap_l, &txttotaldeltap_j}},
                       {"计算", {&txti, &txtTotalPower}},
                       {"绘制曲线", {}, {}, std::vector<int>{kBalance}}});
    results_.setHint(lblTip);
    results_.name(cmbJetModel, "射流风机型号");
    // One fan's data reach the count, not the terms of the balance.
    results_.feeds(kCount, {&cmbJetModel, &txtFlow, &txtDD_j, &txtAA_j, &txtvj, &txtPower, &txtdeltap_j,
                            &txtZZ_j, &txteta});
    // The groups are the engineer's and no result rests on their boxes: the curve reads the list as it
    // stands.
    results_.ignore({&txtPile, &txtJetNumPerTeam, &txtPress});
    // A pick from the list and a change of the text both choose the model.
    platform::Connect(cmbJetModel.Click, this, &frmJet::cmbJetModel_Change);
    platform::Connect(cmbJetModel.Change, this, &frmJet::cmbJetModel_Change);
    platform::Connect(txtDD_j.Change, this, &frmJet::txtDD_j_Change);
    platform::Connect(txtZZ_j.Change, this, &frmJet::txtZZ_j_Change);
    platform::Connect(txteta.Change, this, &frmJet::txteta_Change);
    platform::Connect(cmdCalculateJet.Click, this, &frmJet::cmdCalculateJet_Click);
    platform::Connect(lstJet.ItemClick, this, &frmJet::lstJet_ItemClick);
    platform::Connect(cmdAdd.Click, this, &frmJet::cmdAdd_Click);
    platform::Connect(cmdUpdate.Click, this, &frmJet::cmdUpdate_Click);
    platform::Connect(cmdDelete.Click, this, &frmJet::cmdDelete_Click);
    platform::Connect(cmdAutoLayout.Click, this, &frmJet::cmdAutoLayout_Click);
    platform::Connect(cmdDrawPressCurve.Click, this, &frmJet::cmdDrawPressCurve_Click);
    platform::Connect(cmdReport.Click, this, &frmJet::cmdReport_Click);
    platform::Connect(cmdTable.Click, this, &frmJet::cmdTable_Click);
    platform::Connect(cmdBack.Click, this, &frmJet::cmdBack_Click);
}

// ---- Lifecycle ----

void frmJet::UserForm_Initialize() {
    const app::OpeningNote opened(companion_, kExtension, [this] { return fileContents(); });
    guarded([this] {
        // Column widths of 80, 20 and 80 pixels.
        platform::Layout::headings(lstJet, {{"桩号", 80 * 15}, {"台数", 20 * 15}, {"升压力", 80 * 15}});
    });
    guarded([this] {
        cmbJetModel.Clear();
        jetfan::FillJetModelBox(cmbJetModel);
    });
    guarded([this] { OpenFile(); });
    // What the file put into the boxes is what their results were computed with.
    results_.opened();
}

void frmJet::UserForm_QueryClose() {
    guarded([this] { SaveFile(); });
}

void frmJet::cmdBack_Click() {
    guarded([this] { Forms::unload(*this); });
}

// ---- The .jet file ----

void frmJet::OpenFile() {
    if (modPublic::ProjectFile.empty()) {
        return;
    }
    const app::CompanionBytes file = app::ReadCompanionOrTemplateBytes(kExtension);
    const app::CompanionSource source = file.source;
    if (source == app::CompanionSource::None) {
        return;
    }
    jetfan::JetFileContents jet = jetfan::ReadJetBytes(file.bytes);
    if (!jet.Whole) {
        app::SayFileDamaged(kFileName, file.path, "空");
    }
    if (app::TemplateIsForAnotherTunnel(source)) {
        jetfan::KeepTemplateInputs(jet);
    }
    // The model name first: its handler fills the model's boxes, which the stored texts then replace, η
    // after Z, so that the window shows exactly what was stored; a field the file does not hold stays
    // blank, never the catalogue's value in its place.
    if (const auto& name = jet.Record2[jetfan::kJetName]) {
        guarded([&] { cmbJetModel.setText(*name); });
    }
    TextBox* const record2[jetfan::kRecord2Fields] = {nullptr, &txtvj,       &txtAA_j, &txtDD_j, &txtZZ_j,
                                                      &txteta, &txtdeltap_j, &txtFlow, &txtPower};
    for (int i = 1; i < jetfan::kRecord2Fields; ++i) {
        app::SetStoredText(*record2[i], jet.Record2[static_cast<std::size_t>(i)].value_or(""));
    }
    // A stored rise other than the model's own at the inputs it was kept under was typed by the engineer;
    // a template's for another tunnel, or one of a file that keeps no inputs, is taken as the window's.
    ownRise_ = txtdeltap_j.Text();
    if (!app::TemplateIsForAnotherTunnel(source) && jet.ComputedUnder) {
        if (const std::string own = ownRise(); !own.empty()) {
            ownRise_ = own;
        }
    }
    // A rise not known to be the engineer's, beside fan data that hold no value, was computed with none of
    // them: it is not shown as the fan's.
    if (Forms::isLoaded<frmVentParam>() && !riseIsEngineers()) {
        std::string refused;
        (void)oneFanInputs(refused);
        if (!refused.empty()) {
            showRise("");
        }
    }
    TextBox* const record4[jetfan::kRecord4Fields] = {
        &txtdeltap_m, &txtdeltap_t, &txtdeltap_r, &txtdeltap_l, &txttotaldeltap_j, &txti, &txtTotalPower};
    for (int i = 0; i < jetfan::kRecord4Fields; ++i) {
        app::SetStoredText(*record4[i], jet.Record4[static_cast<std::size_t>(i)].value_or(""));
    }
    const std::string step2Hint =
        resultsOfOtherInputs(jet.ComputedUnder, !app::TemplateIsForAnotherTunnel(source));
    if (jet.Groups) {
        lstJet.ListItems.Clear();
        for (const jetfan::JetGroupRow& group : *jet.Groups) {
            platform::ListItem& row = lstJet.ListItems.Add(group.Pile);
            row.setSubItems(1, group.Count);
            row.setSubItems(2, group.Press);
        }
    }
    judgeLayout();
    noteCatalogueChange();
    results_.emptiedElsewhere(kBalance, step2Hint);
    // A stored count beside one fan's data that holds no value was not computed with them.
    if (const std::optional<std::string> refused = storedCountRefusal()) {
        results_.emptiedElsewhere(kCount, app::EmptiedHint(*refused));
    }
}

std::optional<std::string> frmJet::storedCountRefusal() {
    {
        const platform::QuietReads looking;
        if (txti.Text().empty() && txtTotalPower.Text().empty()) {
            return std::nullopt;
        }
    }
    std::string refused;
    oneFanData(refused);
    if (refused.empty()) {
        if (const platform::Reading power = txtPower.number(); !power) {
            refused = power.named(kPowerName);
        }
    }
    if (refused.empty() && riseIsEngineers()) {
        if (const platform::Reading rise = txtdeltap_j.number(); !rise) {
            refused = rise.named(kRiseName);
        }
    }
    return refused.empty() ? std::nullopt : std::optional<std::string>(refused);
}

std::string frmJet::resultsOfOtherInputs(const std::optional<ventparam::ResultInputs>& stored,
                                         bool resultsShown) {
    computedUnder_ = stored;
    std::string hint = ventparam::ResultsOfOtherInputs(computedUnder_, kBalanceInputs, resultsShown);
    if (!hint.empty()) {
        // The fan's rise is of step 2's design speed too; the groups stay, they are the engineer's. The
        // balance goes before the groups are judged against it.
        results_.empty(kBalance);
        showRise("");
    }
    return hint;
}

void frmJet::noteCatalogueChange() {
    // The stored design is what the file was computed with and stays; the engineer learns that the office
    // has since changed the model it names, once, for as long as the boxes hold the model's old data.
    guarded([this] {
        // A look at the names, no reading of inputs for the balance.
        const platform::QuietReads looking;
        const std::optional<JetFanModel> now = jetfan::ChosenJetModel(cmbJetModel);
        const std::string note = modPublic::JetModelChangeHint(
            {{cmbJetModel.Text(),
              modPublic::KeptJetModelValues(now, txtFlow.Text(), txtDD_j.Text(), txtPower.Text())}});
        if (lblTip.Caption().find(note) == std::string::npos) {
            app::AppendHint(lblTip, note);
        }
    });
}

bool frmJet::SaveFile() {
    const std::string path = app::ProjectCompanionPath(kExtension);
    if (path.empty()) {
        return false;
    }
    return companion_.save(fileContents(), path, kFileName);
}

scheme::SchemeWriter frmJet::fileContents() {
    // The file keeps what the boxes show, an emptied figure as blank.
    const platform::ResultSteps::Printing printing;
    jetfan::JetFileContents jet;
    jet.Record2 = {cmbJetModel.Text(), txtvj.Text(),       txtAA_j.Text(), txtDD_j.Text(), txtZZ_j.Text(),
                   txteta.Text(),      txtdeltap_j.Text(), txtFlow.Text(), txtPower.Text()};
    jet.Record4 = {txtdeltap_m.Text(),      txtdeltap_t.Text(), txtdeltap_r.Text(),  txtdeltap_l.Text(),
                   txttotaldeltap_j.Text(), txti.Text(),        txtTotalPower.Text()};
    std::vector<jetfan::JetGroupRow> rows;
    for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
        platform::ListItem& item = lstJet.ListItems(i);
        rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2)});
    }
    jet.Groups = std::move(rows);
    jet.ComputedUnder = computedUnder_;
    return jetfan::WriteJetFile(jet);
}

// ---- Data of one fan ----

void frmJet::cmbJetModel_Change() {
    const std::optional<JetFanModel> chosen = jetfan::ChosenJetModel(cmbJetModel);
    if (!chosen) {
        return;
    }
    const JetFanModel& m = *chosen;
    guarded([&] { txtFlow.set(vb::CStr(m.Flow)); });
    guarded([&] { txtDD_j.set(vb::CStr(m.DD)); });
    guarded([&] { txtPower.set(vb::CStr(m.Power)); });
    guarded([this] {
        const platform::Reading dj = txtDD_j.number();
        txtAA_j.set(dj ? vb::Format(jetfan::JetOutletArea(*dj), "0.000") : std::string());
    });
    // The outlet speed is taken over the area as shown, rounded to three decimals.
    guarded([this] {
        const platform::Reading flow = txtFlow.number(), aj = txtAA_j.number();
        txtvj.set(flow && aj ? vb::Format(*flow / *aj, "0.000") : std::string());
    });
    // The rise beside the model's data is that model's, never the one picked before.
    showOwnRise();
    judgeLayout();
}

void frmJet::txteta_Change() {
    // The rise beside η is the one at this η, whether η was typed or follows Z.
    showOwnRise();
    judgeLayout();
}

jetfan::FanRiseInputs frmJet::oneFanData(std::string& refused) {
    jetfan::FanRiseInputs fan;
    refused.clear();
    for (const auto& [box, name, into] :
         {std::tuple{&txtvj, "出口风速vj(m/s)", &fan.vj}, std::tuple{&txtAA_j, "出口面积Aj(m^2)", &fan.Aj},
          std::tuple{&txteta, "位置摩阻损失折减系数η", &fan.eta}}) {
        const platform::Reading read = box->number();
        if (!read) {
            refused = read.named(name);
            return fan;
        }
        *into = *read;
    }
    return fan;
}

jetfan::FanRiseInputs frmJet::oneFanInputs(std::string& refused) {
    // A fan without any outlet data is a model not chosen: the count says so.
    {
        const platform::QuietReads looking;
        const auto blank = [](const TextBox& box) {
            return box.Text().find_first_not_of(" \t") == std::string::npos;
        };
        if (blank(txtvj) && blank(txtAA_j)) {
            refused = FanCountMessage(jetfan::FanCountFault::NoFanModel);
            return {};
        }
    }
    jetfan::FanRiseInputs fan = oneFanData(refused);
    if (!refused.empty()) {
        refused += kNoFanCount;
        return fan;
    }
    guarded([&] {
        const TextBox& box = Forms::instance<frmVentParam>().txtv_r;
        const platform::Reading vr = box.number();
        refused = jetfan::Step2Refusal({{"设计风速vr", box.Text(), false, platform::Domain::AboveZero, vr}});
        if (refused.empty()) {
            fan.vr = *vr;
        }
    });
    if (!refused.empty()) {
        return fan;
    }
    if (const std::optional<std::string> lacking = modPublic::LackingOf({&modPublic::rho})) {
        refused = *lacking + kNoBalance;
        return fan;
    }
    guarded([&] {
        frmReq& req = Forms::instance<frmReq>();
        const platform::Reading start = req.txtStartPile.number();
        if (!start) {
            refused = start.named("主窗口第2页的隧道起点桩号") + kNoBalance;
            return;
        }
        fan.Ar = req.GetAA_r(*start + jetfan::kFanAreaOffset);
    });
    return fan;
}

std::string frmJet::ownRise() {
    // Without step 2 there is no design speed to take the rise at; the balance gives it then.
    if (!Forms::isLoaded<frmVentParam>()) {
        return {};
    }
    // No rise is shown from an input that is none.
    std::string refused;
    const jetfan::FanRiseInputs fan = oneFanInputs(refused);
    if (!refused.empty()) {
        return {};
    }
    const double dpj = jetfan::JetPressureRise(fan.vj, modPublic::rho, fan.Aj, fan.Ar, fan.vr, fan.eta);
    return std::isfinite(dpj) ? vb::Format(dpj, "0.000") : std::string();
}

void frmJet::showOwnRise() {
    showRise(ownRise());
}

void frmJet::showRise(const std::string& rise) {
    guarded([&] { txtdeltap_j.set(rise); });
    ownRise_ = txtdeltap_j.Text();
}

bool frmJet::riseIsEngineers() {
    const platform::QuietReads looking;
    const std::string shown = txtdeltap_j.Text();
    return !shown.empty() && shown != ownRise_;
}

std::string frmJet::layoutJudgement() {
    const platform::QuietReads looking;
    std::vector<jetfan::GroupShown> groups;
    for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
        platform::ListItem& item = lstJet.ListItems(i);
        groups.push_back({0, item.Text(), item.SubItems(1), item.SubItems(2)});
    }
    return jetfan::LayoutJudgement({{"", txti.Text(), txtdeltap_j.Text()}}, groups);
}

void frmJet::judgeLayout() {
    guarded([this] { lblTip.setCaption(layoutJudgement()); });
    // Every balance with the model's old data still rests on them: the line keeps saying so.
    noteCatalogueChange();
    // So does the balance shown on a value step 2 left empty and it took as 0.
    app::AppendHint(lblTip, step2Note_);
    // And the change that emptied the results stays said until they are computed again.
    app::AppendHint(lblTip, results_.changes());
}

void frmJet::txtDD_j_Change() {
    guarded([this] {
        // η of a height or a diameter that is none is none either, never that of 0.
        const platform::Reading z = txtZZ_j.number(), d = txtDD_j.number();
        txteta.set(z && d ? vb::Format(modPublic::GetJetWallFactor(*z, *d), "0.000") : std::string());
    });
    // The rise beside η is the one at this η, never the one at the η before.
    showOwnRise();
    judgeLayout();
}

void frmJet::txtZZ_j_Change() {
    txtDD_j_Change();
}

// ---- Pressure balance and fan count ----

void frmJet::cmdCalculateJet_Click() {
    computedUnder_ = ventparam::InputsShown();
    double total = kNotComputed;
    // The count rests on the terms: refused with them, it is not shown beside terms it was not taken from.
    if (results_.run(kBalance, kErrorTitle, [&] { return balanceTerms(total); })) {
        results_.compute(kCount, [&] { return fanCount(total); });
    }
    // The groups are the engineer's; what they hold against this balance is said.
    judgeLayout();
}

void frmJet::sayBalanceFault(const std::string& fault) {
    if (quietBalance_) {
        quietFault_ = fault;
    } else {
        refusal_ = fault;
        platform::MsgBox(fault, platform::vbOKOnly, kErrorTitle);
    }
}

std::vector<jetfan::Step2Value> frmJet::step2Values() {
    using platform::Domain;
    std::vector<jetfan::Step2Value> values;
    guarded([&] {
        frmVentParam& step2 = Forms::instance<frmVentParam>();
        const auto value = [](const char* name, const TextBox& box, Domain domain) {
            return jetfan::Step2Value{name, box.Text(), domain != Domain::AboveZero, domain, box.number()};
        };
        values = {value("设计需风量Qreq", step2.txtQQ_req, Domain::AboveZero),
                  value("设计风速vr", step2.txtv_r, Domain::AboveZero),
                  value("隧道壁面摩阻系数λr", step2.txtlambda_r, Domain::AboveZero),
                  value("隧道内自然风速vn", step2.txtv_n, Domain::Any)};
    });
    return values;
}

std::optional<std::string> frmJet::sharedRefusal(const std::vector<jetfan::Step2Value>& taken) {
    // A natural wind left blank in step 2 is a still one, said beside the balance: that blank is all its
    // lacking state says.
    const bool stillWind = taken.size() == 4 && taken[3].Text.find_first_not_of(" \t") == std::string::npos;
    const jetfan::TrafficForceKind kind =
        jetfan::TrafficForceFor(Forms::instance<frmVentParam>().lstCase.ListIndex()).Kind;
    const double& vehicles =
        kind == jetfan::TrafficForceKind::TwoWay ? modPublic::AA_m_Bidirection : modPublic::AA_m;
    // Areas step 2 has not worked out yet from the traffic are worked out now, as step 2 would.
    guarded([] { ventparam::TakeResistanceAreas(); });
    if (const std::optional<std::string> lacking = modPublic::LackingOf(
            {&modPublic::rho, &modPublic::StartPile, &modPublic::EndPile, &modPublic::lambda_r,
             stillWind ? nullptr : &modPublic::v_n, &vehicles, &modPublic::DesignTraffic})) {
        return *lacking + kNoBalance;
    }
    if (kind == jetfan::TrafficForceKind::Block1km) {
        frmReq& req = Forms::instance<frmReq>();
        for (const auto& [box, name] :
             {std::pair{&req.txtBlockStartPile, "起始桩号"}, std::pair{&req.txtBlockEndPile, "终止桩号"}}) {
            if (const platform::Reading read = box->number(); !read) {
                return "主窗口第7页按规范1km阻滞需风量的" + read.named(name) + kNoBalance;
            }
        }
    }
    return std::nullopt;
}

bool frmJet::balanceTerms(double& total) {
    // An empty box of step 2 is no figure to size fans on; a still natural wind is one, and is said.
    const std::vector<jetfan::Step2Value> taken = step2Values();
    step2Note_.clear();
    if (const std::string refusal = jetfan::Step2Refusal(taken); !refusal.empty()) {
        sayBalanceFault(refusal);
        return false;
    }
    if (const std::optional<std::string> refusal = sharedRefusal(taken)) {
        sayBalanceFault(*refusal);
        return false;
    }
    step2Note_ = jetfan::Step2BlanksTakenAsZero(taken);
    frmReq& req = Forms::instance<frmReq>();
    frmVentParam& step2 = Forms::instance<frmVentParam>();
    const double start = modPublic::StartPile, end = modPublic::EndPile, rho = modPublic::rho;
    const double qreq = **taken.at(0).Read;
    // The first reason the balance cannot be trusted; shown once, at the end.
    std::string fault;
    auto noteIfNotFinite = [&fault](double value, const std::string& why) {
        if (!std::isfinite(value) && fault.empty()) {
            fault = why;
        }
    };

    double dpm = 0, dpr = 0;
    guarded([&] {
        const double qm = modPublic::v_n * req.GetAA_r(start + jetfan::kNaturalWindAreaOffset);
        dpm = req.GetYANCHENGDeltap_r_m(start, end, modPublic::lambda_r, rho, qm, 1,
                                        jetfan::kBalanceEntranceLoss, 0, 0);
    });
    guarded([&] {
        dpr = req.GetYANCHENGDeltap_r_m(start, end, modPublic::lambda_r, rho, qreq, 1,
                                        jetfan::kBalanceEntranceLoss, 0, 0);
    });
    guarded([&] { txtdeltap_m.set(vb::Format(dpm, "0.00")); });
    guarded([&] { txtdeltap_r.set(vb::Format(dpr, "0.00")); });
    noteIfNotFinite(dpm, "自然风阻力无法计算，请检查断面数据与自然风速！");
    noteIfNotFinite(dpr, "通风阻抗力无法计算，请检查断面数据与设计需风量！");

    double dpt = 0;
    guarded([&] {
        const jetfan::TrafficForceChoice choice = jetfan::TrafficForceFor(step2.lstCase.ListIndex());
        switch (choice.Kind) {
        case jetfan::TrafficForceKind::OneWay:
            dpt = req.GetYANCHENGDeltap_t1(start, end, qreq, modPublic::AA_m, jetfan::kTrafficForceDensity,
                                           choice.CaseID, false);
            break;
        case jetfan::TrafficForceKind::Block1km:
            dpt =
                req.GetYANCHENGDeltap_t1(*req.txtBlockStartPile.number(), *req.txtBlockEndPile.number(), qreq,
                                         modPublic::AA_m, jetfan::kTrafficForceDensity, choice.CaseID, false);
            break;
        case jetfan::TrafficForceKind::TwoWay:
            dpt = req.GetYANCHENGDeltap_t2(start, end, qreq, modPublic::AA_m_Bidirection,
                                           jetfan::kTrafficForceDensity, true);
            break;
        }
    });
    guarded([&] { txtdeltap_t.set(vb::Format(dpt, "0.00")); });
    noteIfNotFinite(dpt, "交通通风力无法计算，请检查断面与交通数据！");
    // The balance works with the traffic force as shown, rounded to two decimals.
    const double dptShown =
        std::isfinite(dpt) ? txtdeltap_t.number().value.value_or(kNotComputed) : kNotComputed;

    double dpl = 0;
    // A loss row of step 2 holding no number is named where the losses are summed, as one without a section.
    if (const std::optional<std::string> row = jetfan::StepTwoLocalLossRefusal()) {
        noteIfNotFinite(kNotComputed, *row + kNoBalance);
    }
    guarded([&] {
        std::vector<jetfan::LocalLossRow> rows;
        for (int i = 1; i <= step2.lstzeta.ListItems.Count(); ++i) {
            platform::ListItem& item = step2.lstzeta.ListItems(i);
            // A cell that is no number gives a loss that is none, and the fault above.
            const double station =
                platform::ReadNumber(item.Text(), platform::Domain::Any).value.value_or(kNotComputed);
            const double v = modPublic::GetStationVelocity(station, jetfan::kDesignDemandMarker);
            noteIfNotFinite(v, "局部压力损失桩号" + item.Text() +
                                   "处没有断面，无法计算局部压力损失，请检查断面数据！");
            rows.push_back({platform::ReadNumber(item.SubItems(1), platform::Domain::ZeroOrAbove)
                                .value.value_or(kNotComputed),
                            v});
        }
        dpl = jetfan::LocalLosses(rho, rows);
    });
    guarded([&] { txtdeltap_l.set(vb::Format(dpl, "0.00")); });

    total = jetfan::RequiredTotalRise(dpm, dpr, dpl, dptShown);
    guarded([&] { txttotaldeltap_j.set(vb::Format(total, "0.00")); });
    if (!fault.empty()) {
        sayBalanceFault(fault);
        return false;
    }
    return true;
}

bool frmJet::fanCount(double total) {
    // A rise the engineer set is the one the count is of, and the one the report prints; otherwise the
    // model's own at the design speed.
    std::string refused;
    const jetfan::FanRiseInputs fan = oneFanInputs(refused);
    const bool engineers = riseIsEngineers();
    double dpj = kNotComputed;
    if (refused.empty() && engineers) {
        const platform::Reading typed = txtdeltap_j.number();
        if (typed) {
            dpj = *typed;
        } else if (typed.why == "不大于0") {
            refused = FanCountMessage(jetfan::FanCountFault::RiseNotPositive);
        } else {
            refused = typed.named(kRiseName) + kNoFanCount;
        }
    } else if (refused.empty()) {
        dpj = jetfan::JetPressureRise(fan.vj, modPublic::rho, fan.Aj, fan.Ar, fan.vr, fan.eta);
    }
    // The rise is the fan's whatever its power: a power that is none refuses the count, not the rise.
    const bool riseWorkedOut = refused.empty();
    double power = 0;
    if (refused.empty()) {
        const platform::Reading read = txtPower.number();
        if (read) {
            power = *read;
        } else {
            refused = read.named(kPowerName) + kNoFanCount;
        }
    }
    if (!engineers) {
        showRise(riseWorkedOut ? vb::Format(dpj, "0.000") : std::string());
    }
    const jetfan::FanCountResult result =
        refused.empty() ? jetfan::FanCount(total, dpj, power, fan) : jetfan::FanCountResult{};
    if (refused.empty() && result.Fault == jetfan::FanCountFault::None) {
        guarded([&] { txti.set(vb::Format(result.Count, "0.0")); });
        guarded([&] { txtTotalPower.set(vb::Format(result.TotalPower, "0.00")); });
        return true;
    }
    // No count is shown rather than a count of 0 that would read as a result.
    guarded([&] { txti.set(""); });
    guarded([&] { txtTotalPower.set(""); });
    sayBalanceFault(refused.empty() ? FanCountMessage(result.Fault) : refused);
    return false;
}

// ---- Fan groups ----

jetfan::GroupBoxes frmJet::groupBoxes() {
    return {txtPile, txtJetNumPerTeam, txtPress};
}

void frmJet::lstJet_ItemClick(platform::ListItem& Item) {
    jetfan::ShowGroupRow(Item, groupBoxes());
}

bool frmJet::groupRowRefused(const char* action) {
    const std::optional<std::string> refused = jetfan::GroupRowRefusal(groupBoxes());
    if (refused) {
        platform::MsgBox(*refused + "，该组风机未" + action + "！",
                         platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
    }
    return refused.has_value();
}

void frmJet::cmdAdd_Click() {
    if (groupRowRefused("添加")) {
        return;
    }
    guarded([this] { jetfan::FillGroupRow(lstJet.ListItems.Add(), groupBoxes()); });
    judgeLayout();
}

void frmJet::cmdUpdate_Click() {
    // With no group chosen there is nothing to change, nor to refuse.
    if (lstJet.SelectedItem() != nullptr && groupRowRefused("更新")) {
        return;
    }
    guarded([this] { jetfan::UpdateSelectedGroup(lstJet, groupBoxes()); });
    judgeLayout();
}

void frmJet::cmdDelete_Click() {
    guarded([this] { jetfan::DeleteSelectedGroup(lstJet); });
    judgeLayout();
}

void frmJet::cmdAutoLayout_Click() {
    guarded([this] {
        frmSetJetPile& dialog = Forms::instance<frmSetJetPile>();
        dialog.ShowModal(this);
        if (Forms::isLoaded(dialog) && !dialog.bIsCancel) {
            // Every group takes one fan's rise: groups of no rise would be laid out from an emptied one.
            const platform::Reading rise = txtdeltap_j.number();
            std::optional<std::string> refused;
            if (rise.why == "未填") {
                refused = "单台射流风机升压力Δpj未计算，请先进行计算！";
            } else if (!rise) {
                refused = rise.named("升压力Δpj(Pa)") + "，无法布置！";
            } else if (const auto lacking =
                           modPublic::LackingOf({&modPublic::StartPile, &modPublic::EndPile})) {
                refused = *lacking + "，无法布置！";
            } else if (const auto asked = dialog.refusal()) {
                refused = *asked + "，无法布置！";
            }
            if (refused) {
                platform::MsgBox(*refused, platform::vbExclamation, kErrorTitle);
                return;
            }
            jetfan::JetLayoutSettings s;
            s.StartPile = modPublic::StartPile;
            s.EndPile = modPublic::EndPile;
            s.LeftLine = !Forms::instance<frmReq>().optRightLine.Value();
            s.N1 = vb::CInt(*dialog.txtTeamNum1.number()).value_or(0);
            s.N2 = vb::CInt(*dialog.txtTeamNum2.number()).value_or(0);
            s.S1 = *dialog.txtSpan1.number();
            s.S2 = *dialog.txtSpan2.number();
            s.D1 = *dialog.txtDist1.number();
            s.D2 = *dialog.txtDist2.number();
            // Every group has the rise of one fan as shown times the fans per group.
            const std::string fans = dialog.txtJetNumPerTeam.Text();
            const std::string groupRise = vb::Format(*rise * *dialog.txtJetNumPerTeam.number(), "0.00");
            lstJet.ListItems.Clear();
            for (double station : jetfan::JetLayoutStations(s)) {
                platform::ListItem& row = lstJet.ListItems.Add(vb::Format(station, "0.00"));
                row.setSubItems(1, fans);
                row.setSubItems(2, groupRise);
            }
            // A layout of other than the fans the balance asks for is no design on its own: say so.
            judgeLayout();
        }
    });
    guarded([] { Forms::unload<frmSetJetPile>(); });
}
