// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/frmAxialFanDesign.h"

#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "jetfan/scheme_output.h"
#include "platform/close_box.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "tools/axial_fan_report.h"
#include "ventparam/duct_list.h"
#include "ventparam/duct_section_layout.h"
#include "ventparam/frmZeta.h"
#include "ventparam/loss_coefficients.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using app::guarded;
using platform::ListItem;
using platform::TextBox;

namespace {

constexpr const char* kCaption = "轴流风机动力设计";
constexpr int kButtonHeight = 360;
constexpr int kSectionCells = 7;
constexpr platform::Layout::Heading kPieceHeads[] = {{"长度(m)", 600}, {"渐扩|缩", 800}, {"Ar(m^2)", 800},
                                                     {"Pr(m)", 800},   {"Dr(m)", 800},   {"Δ(mm)", 800},
                                                     {"λ", 800},       {"备注", 2000}};

// The two columns are as wide as the lists in them need for their columns' headers.
constexpr int kLeftWidth = 5500;
constexpr int kRight = kLeftWidth + 240;
constexpr int kRightWidth = 12160;
constexpr int kHalfWidth = (kRightWidth - 60) / 2;

constexpr const char* kExtension = ".afd";

} // namespace

frmAxialFanDesign::frmAxialFanDesign() : DuctEditor({&txtlambdra, &txtSectionDisc}, {&txtZetaDisc}) {
    buildControls();
    connectEvents();
    txtRHO.setSilently("1.2");
    txtp_s.setSilently("300");
    // A fan alone loses nothing to parallel running; the engineer enters the factor of several fans.
    txtDisc.setSilently("1");
    txtt.setSilently("273");
    txtP.setSilently("101.32");
    txteta.setSilently("0.8");
    txtetam.setSilently("0.925");
    txtk.setSilently("1.15");
    optFanType1.setSilently(true);
    udN.setMin(1);
    udN.setMax(4);
    udN.setIncrement(1);
    udN.setSilently(1);
    txtN.setSilently("1");
}

void frmAxialFanDesign::buildControls() {
    using platform::Layout;
    Layout::window(*this, kCaption, kRight + kRightWidth + 200, 10400);

    Layout::frame(Frame1, *this, "选择轴流风机编号", 120, 60, kLeftWidth, 4200);
    lstFanNo.place(Frame1, 120, 300, kLeftWidth - 240, 2900);
    lstFanNo.setGridLines(true);
    layout_.column(
        Frame1,
        {.left = 120, .labelWidth = 1030, .boxWidth = kLeftWidth - 1270, .labelHeight = platform::kBoxHeight},
        3300, {{"风机编号:", &txtFanNo}});
    Layout::buttons(Frame1, 120, 3720, 1200, kButtonHeight, 280,
                    {{&cmdAddFan, "添加"}, {&cmdUpdateFan, "更新"}, {&cmdDeleteFan, "删除"}});

    Layout::frame(Frame2, *this, "基本参数", kRight, 60, kRightWidth, 1500);
    layout_.column(Frame2,
                   {.left = 120, .labelWidth = 1330, .boxWidth = 1100, .labelHeight = platform::kBoxHeight},
                   300, {{"流量(m^3/s):", &txtQ}});
    layout_.column(Frame2,
                   {.left = 2700, .labelWidth = 1400, .boxWidth = 700, .labelHeight = platform::kBoxHeight},
                   300, {{"风机数量(台):", &txtN}});
    udN.place(Frame2, 4800, 300, 255, platform::kBoxHeight);
    layout_.column(Frame2,
                   {.left = 5300, .labelWidth = 1700, .boxWidth = 900, .labelHeight = platform::kBoxHeight},
                   300, {{"空气密度(kg/m^3)", &txtRHO}});
    Layout::captioned(optFanType1, Frame2, "送风机", 8100, 300, 1000);
    Layout::captioned(optFanType2, Frame2, "排风机", 9200, 300, 1000);
    const Layout::Column flowRow{
        .left = 120, .labelWidth = 2030, .boxWidth = 1100, .labelHeight = platform::kBoxHeight};
    Layout::row(Frame2, flowRow, 750, lbl1, "送风口风速vb(m/s):", txtv);
    Layout::row(Frame2,
                {.left = 3500, .labelWidth = 2650, .boxWidth = 1100, .labelHeight = platform::kBoxHeight},
                750, lbltemp, "多台风机并列运行效率损失", txtDisc);

    Layout::frame(Frame3, *this, "沿程损失计算(含渐扩,渐缩管段)", kRight, 1620, kRightWidth, 3900);
    lstSection.place(Frame3, 4500, 300, kRightWidth - 4620, 3480);
    lstSection.setGridLines(true);
    layout_.column(Frame3,
                   {.left = 120, .labelWidth = 1330, .boxWidth = 1100, .labelHeight = platform::kBoxHeight},
                   300, {{"区段长度(m):", &txtSectionPile}});
    Layout::captioned(chkKS, Frame3, "渐扩,减缩管段", 2650, 300, 1700);
    Layout::frame(frmSectionData, Frame3, "直管段断面参数", 120, 700, 4250, 2640);
    const Layout::Column section{
        .left = 120, .labelWidth = 1730, .boxWidth = 1100, .pitch = 340, .labelHeight = platform::kBoxHeight};
    const int belowSection = ventparam::PlaceDuctSection(
        layout_,
        {frmSectionData, txtSectionArea, txtSectionPerimeter, txtSectionD, txtSectionDelta, cmdSectionDelta},
        section, 280);
    layout_.column(frmSectionData, section, belowSection,
                   {{"摩阻力λ:", &txtlambdra}, {"备注:", &txtSectionDisc}});
    txtSectionDisc.setWidth(2250);
    Layout::buttons(Frame3, 120, 3420, 950, kButtonHeight, 100,
                    {{&cmdAddSection, "添加"},
                     {&cmdInsertSection, "插入"},
                     {&cmdUpdateSection, "更新"},
                     {&cmdDeleteSection, "删除"}});

    Layout::frame(Frame4, *this, "局部损失计算", 120, 4320, kLeftWidth, 3300);
    lstzeta.place(Frame4, 120, 1800, kLeftWidth - 240, 1380);
    lstzeta.setGridLines(true);
    const Layout::Column loss{
        .left = 120, .labelWidth = 2030, .boxWidth = 1100, .pitch = 340, .labelHeight = platform::kBoxHeight};
    layout_.column(Frame4, loss, 300, {{"位置(距起点长度)(m):", &txtzetapile}, {"损失系数ξ:", &txtzeta}});
    Layout::captioned(cmdZeta, Frame4, ">>", 3300, 640, 450);
    layout_.column(Frame4, loss, 300 + 2 * 340, {{"备注:", &txtZetaDisc}});
    txtZetaDisc.setWidth(2100);
    Layout::buttons(Frame4, 120, 1360, 1200, kButtonHeight, 280,
                    {{&cmdAddZeta, "添加"}, {&cmdUpdateZeta, "更新"}, {&cmdDeleteZeta, "删除"}});

    Layout::frame(Frame5, *this, "设计风压计算", kRight, 5580, kRightWidth, 1380);
    const Layout::Column pressure{
        .left = 120, .labelWidth = 4430, .boxWidth = 1300, .pitch = 340, .labelHeight = platform::kBoxHeight};
    Layout::row(Frame5, pressure, 270, lbl2, "送风口,送风井及连接风道总压力损失pdb(Pa):", txtp_d);
    Layout::row(Frame5, pressure, 610, lbl3, "送风口处总升压力psb(Pa):", txtp_s);
    Layout::row(Frame5, pressure, 950, lbl4, "送风机设计风压ptotb(Pa):", txtp_tot);

    const Layout::Column power{
        .left = 120, .labelWidth = 2280, .pitch = 340, .labelHeight = platform::kBoxHeight};
    Layout::frame(Frame6, *this, "风机功率计算", kRight, 7020, kHalfWidth, 1750);
    // The pressure box holds kPa, which the power formula divides by 101.325.
    layout_.column(Frame6, power, 300,
                   {{"环境温度t1(K):", &txtt},
                    {"环境大气压p1(kPa):", &txtP},
                    {"风机效率η", &txteta},
                    {"风机功率Skw(kW)", &txtSSkw}});
    Layout::frame(Frame7, *this, "电机功率计算", kRight + kHalfWidth + 60, 7020, kHalfWidth, 1750);
    layout_.column(
        Frame7, power, 300,
        {{"效率ηm(0.90-0.95)", &txtetam}, {"容量安全系数k(1.15)", &txtk}, {"电机功率M1(kW)", &txtMM}});

    Layout::buttons(*this, 120, 7800, 1300, kButtonHeight, 180,
                    {{&cmdCalculate, "计算"}, {&cmdReport, "计算书"}, {&cmdClose, "完成"}});
    lblDuctNote.place(*this, 120, 7800 + kButtonHeight + 120, kLeftWidth, 960);
    lblDuctNote.setWordWrap(true);
    lblDuctNote.setForeColor(platform::vbRed);
    lblZetaNote.place(*this, 120, 7800 + kButtonHeight + 120 + 960, kLeftWidth, 600);
    lblZetaNote.setWordWrap(true);
    lblZetaNote.setForeColor(platform::vbRed);
    lblTip.place(*this, kRight, 8860, kRightWidth, 1100);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
    Layout::inputs({&txtFanNo, &txtQ, &txtN, &txtRHO, &txtv, &txtDisc, &txtSectionPile, &txtSectionArea,
                    &txtSectionPerimeter, &txtSectionDelta, &txtzetapile, &txtzeta, &txtp_s, &txtt, &txtP,
                    &txteta, &txtetam, &txtk});

    // Lies over the window below the "▼" button until it is asked for.
    lstWallMaterial.place(*this, kRight + 3460, 3800, 2900, 2300);
    ventparam::FillWallMaterials(lstWallMaterial);
    lstWallMaterial.setVisible(false);
}

void frmAxialFanDesign::connectEvents() {
    // A fan's number is its name ("1#"). A piece's roughness is read only where its λ is not given, and a
    // blank λ is taken from it. No fan moves air at no flow, speed, density or air pressure, nor is a motor
    // sized with no safety factor: the calculation refuses those boxes rather than take 0. A smooth wall
    // has a roughness of 0, a piece may be as short as 0; a local loss stands anywhere (one outside the
    // duct is named). A row's length, a loss's place and coefficient are typed, a 0 too: a blank cell is
    // none the calculation takes, from the editor or from the file.
    platform::Layout::entries(
        {.texts = {&txtFanNo},
         .optionalNumbers = {&txtSectionDelta, &txtlambdra},
         .refusedNumbers = {&txtQ, &txtRHO, &txtv, &txtP, &txtk, &txtN, &txteta, &txtt, &txtetam,
                            &txtSectionPile, &txtzetapile, &txtzeta},
         .numbers = {&txtp_d, &txtp_tot, &txtSSkw, &txtSectionD},
         .aboveZero = {&txtQ, &txtN, &txtRHO, &txtv, &txtDisc, &txtt, &txtP, &txteta, &txtetam, &txtk,
                       &txtSectionArea, &txtSectionPerimeter, &txtSectionD, &txtlambdra},
         .zeroOrAbove = {&txtp_s, &txtSectionPile, &txtSectionDelta, &txtzeta, &txtp_d},
         .anyValue = {&txtzetapile, &txtp_tot, &txtSSkw}});
    platform::Connect(lstFanNo.ItemClick, this, &frmAxialFanDesign::lstFanNo_ItemClick);
    platform::Connect(cmdAddFan.Click, this, &frmAxialFanDesign::cmdAddFan_Click);
    platform::Connect(cmdUpdateFan.Click, this, &frmAxialFanDesign::cmdUpdateFan_Click);
    platform::Connect(cmdDeleteFan.Click, this, &frmAxialFanDesign::cmdDeleteFan_Click);
    platform::Connect(cmdClose.Click, this, &frmAxialFanDesign::cmdClose_Click);
    platform::Connect(optFanType1.Click, this, &frmAxialFanDesign::optFanType1_Click);
    platform::Connect(optFanType2.Click, this, &frmAxialFanDesign::optFanType2_Click);
    connectDuctEditor();
    // A row takes no number its column cannot hold.
    platform::Connect(cmdAddSection.Click, this, &frmAxialFanDesign::cmdAddSection_Click);
    platform::Connect(cmdInsertSection.Click, this, &frmAxialFanDesign::cmdInsertSection_Click);
    platform::Connect(cmdAddZeta.Click, this, &frmAxialFanDesign::cmdAddZeta_Click);
    limitRows(tools::kMaxAxialFanRows);
    platform::Connect(udN.Change, this, &frmAxialFanDesign::udN_Change);
    platform::Connect(cmdCalculate.Click, this, &frmAxialFanDesign::cmdCalculate_Click);
    platform::Connect(cmdReport.Click, this, &frmAxialFanDesign::cmdReport_Click);
    declareSteps();
}

namespace {

enum Step { kDuctLoss, kDesignPressure, kShaftPower, kMotorPower };

} // namespace

void frmAxialFanDesign::declareSteps() {
    results_.setSteps({{"计算", {&txtp_d}}, {"计算", {&txtp_tot}}, {"计算", {&txtSSkw}}, {"计算", {&txtMM}}});
    results_.setHint(lblTip);
    // The duct's pieces and losses are the rows of the lists; the boxes above them only edit a row.
    results_.feeds(kDuctLoss, {&lstSection, &lstzeta});
    results_.feeds(kDesignPressure, {&txtv, &txtDisc, &txtp_s, &optFanType1});
    results_.feeds(kShaftPower, {&txtN, &txtt, &txtP, &txteta});
    results_.feeds(kMotorPower, {&txtetam, &txtk});
    results_.ignore({&txtFanNo, &udN, &txtSectionPile, &chkKS, &txtSectionArea, &txtSectionPerimeter,
                     &txtSectionD, &txtSectionDelta, &txtlambdra, &txtSectionDisc, &lstWallMaterial,
                     &txtzetapile, &txtzeta, &txtZetaDisc});
    results_.name(optFanType1, "风机类型");
    results_.name(lstSection, "沿程损失管段");
    results_.name(lstzeta, "局部损失");
}

void frmAxialFanDesign::Form_Load() {
    loadDuctEditor(kPieceHeads, Tables);
    lstzeta.ColumnHeaders.Add("备注", 2000);
    platform::Layout::headings(lstFanNo, {{"风机编号", 4000}});

    guarded([this] { modPublic::ReadTable("TabA03_1A", Tables.TabA03_1A); });
    guarded([this] { modPublic::ReadTable("TabA03_1B", Tables.TabA03_1B); });
    // A table not found is empty: the duct editor's three and the window's two alike.
    std::vector<std::string> missing;
    for (const char* key : tools::kAxialTableKeys) {
        if (tools::AxialTableOf(Tables, key)->empty()) {
            missing.emplace_back(key);
        }
    }
    if (!missing.empty()) {
        // As start-up names its tables; a duct that needs one is refused at 计算, not worked with a 0.
        app::SayTablesMissing(missing, "需要这些系数的风道压力损失将不予计算.");
    }

    for (const std::string& fanNo : modPublic::AxialFanList) {
        lstFanNo.ListItems.Add(fanNo);
    }
    optFanType1_Click();
    if (lstFanNo.ListItems.Count() > 0) {
        lstFanNo_ItemClick(lstFanNo.ListItems(1));
    }
    results_.opened();
}

void frmAxialFanDesign::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box leaves the project's fan list as it was; the shown fan's changes are neither dropped
    // nor written unasked.
    if (unloadMode != platform::vbFormControlMenu) {
        return;
    }
    guarded([&] {
        const std::string path = fanFilePath();
        const std::string bytes = path.empty() ? std::string() : tools::AxialFanFile(collect()).Bytes();
        if (!opened_.keepsFile(path, bytes) &&
            !platform::CloseBoxMayClose(path, bytes, [this] { return SaveFile(); })) {
            cancel = 1;
        }
    });
}

// ---- Fans ----

tools::AxialFanTexts frmAxialFanDesign::collect() {
    // The fan's file and report keep the boxes as they stand: an emptied result is kept blank, not
    // computed with.
    const platform::ResultSteps::Printing printing;
    tools::AxialFanTexts fan;
    fan.Q = txtQ.Text();
    fan.N = txtN.Text();
    fan.RHO = txtRHO.Text();
    fan.Supply = optFanType1.Value();
    fan.Exhaust = optFanType2.Value();
    fan.v = txtv.Text();
    fan.Disc = txtDisc.Text();
    for (int i = 1; i <= lstSection.ListItems.Count(); ++i) {
        ListItem& row = lstSection.ListItems(i);
        tools::AxialSectionTexts cells;
        cells[0] = row.Text();
        for (int c = 1; c <= kSectionCells; ++c) {
            cells[static_cast<std::size_t>(c)] = row.SubItems(c);
        }
        fan.Sections.push_back(cells);
    }
    for (int i = 1; i <= lstzeta.ListItems.Count(); ++i) {
        ListItem& row = lstzeta.ListItems(i);
        fan.Zetas.push_back({row.Text(), row.SubItems(1), row.SubItems(2)});
    }
    fan.p_d = txtp_d.Text();
    fan.p_s = txtp_s.Text();
    fan.p_tot = txtp_tot.Text();
    fan.t = txtt.Text();
    fan.P = txtP.Text();
    fan.eta = txteta.Text();
    fan.SSkw = txtSSkw.Text();
    fan.etam = txtetam.Text();
    fan.k = txtk.Text();
    fan.MM = txtMM.Text();
    return fan;
}

void frmAxialFanDesign::apply(const tools::AxialFanTexts& fan) {
    txtQ.set(fan.Q);
    txtN.set(fan.N);
    txtRHO.set(fan.RHO);
    if (fan.Supply.value_or(false)) {
        optFanType1.set(true);
    } else if (fan.Exhaust.value_or(false)) {
        optFanType2.set(true);
    }
    txtv.set(fan.v);
    txtDisc.set(fan.Disc);
    optFanType1_Click();
    lstSection.ListItems.Clear();
    for (const tools::AxialSectionTexts& cells : fan.Sections) {
        ListItem& row = lstSection.ListItems.Add(cells[0]);
        for (int c = 1; c <= kSectionCells; ++c) {
            row.setSubItems(c, cells[static_cast<std::size_t>(c)]);
        }
    }
    lstzeta.ListItems.Clear();
    for (const tools::AxialZetaTexts& cells : fan.Zetas) {
        ListItem& row = lstzeta.ListItems.Add(cells[0]);
        row.setSubItems(1, cells[1]);
        row.setSubItems(2, cells[2]);
    }
    txtp_d.set(fan.p_d);
    txtp_s.set(fan.p_s);
    txtp_tot.set(fan.p_tot);
    txtt.set(fan.t);
    txtP.set(fan.P);
    txteta.set(fan.eta);
    txtSSkw.set(fan.SSkw);
    txtetam.set(fan.etam);
    txtk.set(fan.k);
    txtMM.set(fan.MM);
    // The note belongs to the fan shown: a loaded fan's pieces say for themselves whether its stored
    // results could count every friction loss.
    std::vector<int> withoutLambda;
    const std::vector<tools::AxialDuctRow> rows = ductRows(&withoutLambda);
    markRowsWithoutLambda(withoutLambda);
    markLossesOutsideDuct(rows);
}

std::string frmAxialFanDesign::fanFilePath() const {
    // Only a shown fan has a file: the window's content never goes to a file of a number nobody chose.
    if (modPublic::ProjectFile.empty() || shownFanNo_.empty()) {
        return "";
    }
    const std::string name = tools::AxialFanFilePath(modPublic::ProjectFile, shownFanNo_);
    return name.empty() ? "" : platform::ResolvePath(name);
}

bool frmAxialFanDesign::SaveFile() {
    const std::string path = fanFilePath();
    if (path.empty()) {
        return true;
    }
    const scheme::SchemeWriter file = tools::AxialFanFile(collect());
    if (opened_.keepsFile(path, file.Bytes())) {
        return true;
    }
    if (!platform::ConfirmUnstorableTexts(file.UnstorableTexts())) {
        return false;
    }
    if (!textfile::WriteAtomically(path, file.Bytes())) {
        platform::MsgBox("风机文件未能写入：" + path, platform::vbExclamation, kCaption);
        return false;
    }
    return true;
}

void frmAxialFanDesign::OpenFile() {
    const std::string fanNo = txtFanNo.Text();
    std::optional<std::string> bytes;
    std::string path;
    if (!modPublic::ProjectFile.empty() && !tools::FanNoProblem(fanNo)) {
        const std::string name = tools::AxialFanFilePath(modPublic::ProjectFile, fanNo);
        if (!name.empty()) {
            path = platform::ResolvePath(name);
            bytes = textfile::ReadBytes(path);
        }
    }
    if (!bytes) {
        path = app::TemplateCompanionPath(kExtension);
        bytes = textfile::ReadBytes(path);
    }
    if (!bytes) {
        bytes.emplace();
    }
    const tools::AxialFanTexts fan = tools::ParseAxialFanFile(*bytes);
    {
        // The fan's file fills the window: its stored results belong to its stored inputs.
        const platform::ResultSteps::Quiet loading(results_);
        apply(fan);
    }
    results_.opened();
    // A stored result stands only where the inputs as they stand give it: from the first step whose figure
    // they do not give (a value blank, refused or other than it was computed with), the steps are emptied.
    const std::array<TextBox*, 4> figures{&txtp_d, &txtp_tot, &txtSSkw, &txtMM};
    const auto shown = [&] {
        const platform::QuietReads looking; // what the boxes show, no figure computed with
        std::array<std::string, 4> texts;
        std::ranges::transform(figures, texts.begin(), [](TextBox* box) { return box->Text(); });
        return texts;
    };
    const std::array<std::string, 4> stored = shown();
    {
        const platform::QuietReads opening; // no box is marked by a calculation the engineer did not ask for
        calculate(true);
    }
    const std::array<std::string, 4> given = shown();
    for (int step = kDuctLoss; step <= kMotorPower; ++step) {
        if (given[static_cast<std::size_t>(step)] != stored[static_cast<std::size_t>(step)]) {
            results_.empty(step);
            break;
        }
    }
    shownFanNo_ = tools::FanNoProblem(fanNo) ? "" : fanNo;
    if (fan.Refused) {
        platform::CountWithinLimit(fan.Refused->count, tools::kMaxAxialFanRows,
                                   fan.Refused->losses ? "局部损失" : "风道分段");
    } else if (fan.Damaged && namedDamage_ != std::pair{path, *bytes}) {
        // The report opens every fan in turn: a file is named once, not each time.
        app::SayFileDamaged("风机文件", path, "空");
        namedDamage_ = {path, *bytes};
    }
    // The file stays as it is until the engineer changes the fan: what opening made of it (a damaged file
    // read, results emptied beside a refused value) is no edit.
    guarded([this] {
        const std::string own = fanFilePath();
        opened_.noteOpened(own, own.empty() ? std::string() : tools::AxialFanFileBytes(collect()));
    });
}

void frmAxialFanDesign::lstFanNo_ItemClick(ListItem& item) {
    const std::string fanNo = item.Text();
    SaveFile();
    txtFanNo.set(fanNo);
    OpenFile();
}

bool frmAxialFanDesign::acceptFanNo(const std::string& fanNo, int except) {
    if (const auto problem = tools::FanNoProblem(fanNo)) {
        platform::MsgBox(*problem, platform::vbExclamation, kCaption);
        return false;
    }
    for (int i = 1; i <= lstFanNo.ListItems.Count(); ++i) {
        if (i != except && lstFanNo.ListItems(i).Text() == fanNo) {
            // Two fans of one number would share one file and overwrite each other's data.
            platform::MsgBox("风机编号" + fanNo + "已存在，请换一个编号。", platform::vbExclamation,
                             kCaption);
            return false;
        }
    }
    return true;
}

void frmAxialFanDesign::cmdAddFan_Click() {
    const std::string fanNo = txtFanNo.Text();
    if (!acceptFanNo(fanNo, 0)) {
        return;
    }
    // The shown fan keeps its edits in its own file; the new fan starts as a copy of them.
    SaveFile();
    lstFanNo.ListItems.Add(fanNo);
    lstFanNo.select(lstFanNo.ListItems.Count());
    shownFanNo_ = fanNo;
    SaveFile();
}

void frmAxialFanDesign::cmdUpdateFan_Click() {
    const int selected = lstFanNo.SelectedIndex();
    if (selected < 1) {
        return;
    }
    const std::string fanNo = txtFanNo.Text();
    if (!acceptFanNo(fanNo, selected)) {
        return;
    }
    lstFanNo.ListItems(selected).setText(fanNo);
    shownFanNo_ = fanNo;
    SaveFile();
}

void frmAxialFanDesign::cmdDeleteFan_Click() {
    const int selected = lstFanNo.SelectedIndex();
    if (selected >= 1) {
        lstFanNo.ListItems.Remove(selected);
    }
}

void frmAxialFanDesign::closeSteps() {
    guarded([this] { SaveFile(); });
    guarded([this] {
        // An emptied list empties the project's fan list: deleted fans must not come back.
        std::vector<std::string> fans;
        for (int i = 1; i <= lstFanNo.ListItems.Count(); ++i) {
            fans.push_back(lstFanNo.ListItems(i).Text());
        }
        modPublic::AxialFanList.items = std::move(fans);
    });
}

void frmAxialFanDesign::cmdClose_Click() {
    closeSteps();
    platform::Forms::unload(*this);
}

void frmAxialFanDesign::optFanType1_Click() {
    const tools::FanTypeCaptions& captions = tools::CaptionsOf(optFanType1.Value());
    lbl1.setCaption(captions[0]);
    lbl2.setCaption(captions[1]);
    lbl3.setCaption(captions[2]);
    lbl4.setCaption(captions[3]);
    // A change names the box by the caption it shows.
    const auto named = [](std::string caption) {
        if (caption.ends_with(":")) {
            caption.pop_back();
        }
        return caption;
    };
    results_.name(txtv, named(captions[0]));
    results_.name(txtp_s, named(captions[2]));
}

void frmAxialFanDesign::optFanType2_Click() {
    optFanType1_Click();
}

// ---- Duct pieces ----

namespace {

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

bool frmAxialFanDesign::rowTakes(bool piece, const char* done) {
    std::vector<std::pair<const TextBox*, const char*>> boxes;
    if (!piece) {
        boxes = {{&txtzetapile, "位置(距起点长度)"}, {&txtzeta, "损失系数ξ"}};
    } else if (chkKS.Value() == 1) {
        // A tapered piece keeps its length alone.
        boxes = {{&txtSectionPile, "区段长度"}};
    } else {
        boxes = {{&txtSectionPile, "区段长度"},        {&txtSectionArea, "面积"},
                 {&txtSectionPerimeter, "周长"},       {&txtSectionD, "当量直径"},
                 {&txtSectionDelta, "平均壁面粗糙度"}, {&txtlambdra, "摩阻力λ"}};
    }
    for (const auto& [box, name] : boxes) {
        const platform::Reading reading = box->number();
        // A blank λ is taken from the roughness, which is wanted only then.
        if (!reading && !(box->entry() == TextBox::Entry::OptionalNumber && isBlank(box->Text()))) {
            platform::MsgBox(name + reading.why + "，该行未" + done + "。", platform::vbExclamation,
                             kCaption);
            return false;
        }
    }
    return true;
}

// A full list says so before any box is looked at.
void frmAxialFanDesign::cmdAddSection_Click() {
    if (lstSection.ListItems.Count() >= tools::kMaxAxialFanRows || rowTakes(true, "添加")) {
        DuctEditor::cmdAddSection_Click();
    }
}

void frmAxialFanDesign::cmdInsertSection_Click() {
    if (lstSection.ListItems.Count() >= tools::kMaxAxialFanRows ||
        (lstSection.SelectedItem() != nullptr && rowTakes(true, "插入"))) {
        DuctEditor::cmdInsertSection_Click();
    }
}

void frmAxialFanDesign::cmdAddZeta_Click() {
    if (lstzeta.ListItems.Count() >= tools::kMaxAxialFanRows || rowTakes(false, "添加")) {
        DuctEditor::cmdAddZeta_Click();
    }
}

void frmAxialFanDesign::cmdUpdateSection_Click() {
    if (lstSection.SelectedItem() == nullptr || !rowTakes(true, "更新") || !pieceBoxes().UpdateRow()) {
        return;
    }
    // Only the shown fan is saved: a row edit never renames a fan of the list.
    SaveFile();
}

void frmAxialFanDesign::lstWallMaterial_Click() {
    const ventparam::WallMaterial* chosen = ventparam::WallMaterialAt(lstWallMaterial.ListIndex());
    if (chosen == nullptr) {
        return;
    }
    const ventparam::WallMaterial& material = *chosen;
    if (material.roughness) {
        txtSectionDelta.set(vb::CStr(*material.roughness));
    }
    // A λ that cannot be formed (no diameter, no roughness) is shown as none rather than as the old one.
    const platform::Reading delta = txtSectionDelta.number();
    const platform::Reading D = txtSectionD.number();
    const auto lambda = delta && D ? ventparam::RoughWallFrictionFactor(*delta, *D) : std::nullopt;
    txtlambdra.set(lambda ? vb::Format(*lambda, "0.000") : "");
    if (material.roughness) {
        ventparam::CloseWallMaterials(lstWallMaterial);
    }
}

// ---- Local losses ----

void frmAxialFanDesign::cmdUpdateZeta_Click() {
    if (lstzeta.SelectedItem() == nullptr || !rowTakes(false, "更新") ||
        !ventparam::UpdateRowOf(lstzeta, zetaBoxes())) {
        return;
    }
    SaveFile();
}

void frmAxialFanDesign::cmdZeta_Click() {
    frmZeta::ShowFor(txtzeta, nullptr);
}

void frmAxialFanDesign::udN_Change() {
    txtN.set(std::to_string(udN.Value()));
}

// ---- Calculation and report ----

std::vector<tools::AxialDuctRow> frmAxialFanDesign::ductRows(std::vector<int>* withoutLambda) {
    int index = 0;
    return ventparam::ReadDuctRows<tools::AxialDuctRow>(lstSection, [&](tools::AxialDuctRow& row,
                                                                        ListItem& item) {
        ++index;
        const platform::Reading lambda =
            platform::ReadNumber(item.SubItems(6), platform::Domain::AboveZero, false);
        if (lambda || row.Tapered) {
            row.Lambda = lambda.value.value_or(0);
            return;
        }
        // A blank λ is no frictionless duct: the row's roughness gives it, as choosing a wall would.
        const platform::Reading delta = platform::ReadNumber(item.SubItems(5), platform::Domain::ZeroOrAbove);
        if (const auto fromRoughness =
                tools::AxialLambdaFromRoughness(delta.value.value_or(0), row.Diameter)) {
            row.Lambda = *fromRoughness;
            row.LambdaFromRoughness = true;
        } else if (withoutLambda != nullptr) {
            withoutLambda->push_back(index);
        }
    });
}

double frmAxialFanDesign::GetSpeedAtPosition(double x) {
    const platform::Reading Q = txtQ.number();
    return Q ? tools::AxialSpeedAtPosition(ductRows(nullptr), *Q, x) : 0;
}

std::optional<std::string> frmAxialFanDesign::refusedCell() {
    using platform::Domain;
    struct Column {
        int cell; // 0 the row text, else its sub-item
        Domain domain;
        const char* name;
    };
    const auto outside = [](ListItem& row, const char* what, int i,
                            std::initializer_list<Column> columns) -> std::optional<std::string> {
        for (const Column& c : columns) {
            // A blank cell is none, also where 0 is a value: the editors take none, and one of a file is
            // no figure the duct was designed with. A blank roughness is a smooth wall, which gives no λ and
            // is named so.
            const platform::Reading r =
                platform::ReadNumber(c.cell == 0 ? row.Text() : row.SubItems(c.cell), c.domain, c.cell == 5);
            if (!r) {
                return std::string(what) + "第" + std::to_string(i) + "行的" + c.name + r.why;
            }
        }
        return std::nullopt;
    };
    for (int i = 1; i <= lstSection.ListItems.Count(); ++i) {
        ListItem& row = lstSection.ListItems(i);
        std::optional<std::string> why = outside(row, "沿程损失", i, {{0, Domain::ZeroOrAbove, "区段长度"}});
        // A tapered piece takes its sections from its neighbours; a straight one's roughness counts only
        // where its λ is blank.
        if (!why && vb::Val(row.SubItems(1)) != 1) {
            why = isBlank(row.SubItems(6)) ? outside(row, "沿程损失", i,
                                                     {{2, Domain::AboveZero, "面积"},
                                                      {4, Domain::AboveZero, "当量直径"},
                                                      {5, Domain::ZeroOrAbove, "平均壁面粗糙度"}})
                                           : outside(row, "沿程损失", i,
                                                     {{2, Domain::AboveZero, "面积"},
                                                      {4, Domain::AboveZero, "当量直径"},
                                                      {6, Domain::AboveZero, "摩阻力λ"}});
        }
        if (why) {
            return why;
        }
    }
    for (int i = 1; i <= lstzeta.ListItems.Count(); ++i) {
        if (auto why = outside(lstzeta.ListItems(i), "局部损失", i,
                               {{0, Domain::Any, "位置"}, {1, Domain::ZeroOrAbove, "损失系数ξ"}})) {
            return why;
        }
    }
    return std::nullopt;
}

void frmAxialFanDesign::markRowsWithoutLambda(const std::vector<int>& rows) {
    ventparam::MarkRowsRed(lstSection, rows);
    if (rows.empty()) {
        lblDuctNote.setCaption("");
        return;
    }
    std::string named;
    for (const int row : rows) {
        named += (named.empty() ? "第" : "、第") + std::to_string(row) + "行";
    }
    lblDuctNote.setCaption(
        "沿程损失" + named +
        "直管段既无摩阻力λ也无可用的平均壁面粗糙度，其摩擦损失未能计入：本次计算结果不能作为设计依据。");
}

void frmAxialFanDesign::markLossesOutsideDuct(const std::vector<tools::AxialDuctRow>& rows) {
    const std::vector<int> outside =
        tools::AxialLossesOutsideDuct(rows, ventparam::ReadLocalLosses<tools::AxialLocalLoss>(lstzeta));
    ventparam::MarkRowsRed(lstzeta, outside);
    lblZetaNote.setCaption(tools::AxialOutsideDuctNote(rows, outside));
}

std::vector<tools::AxialFrictionUsed> frmAxialFanDesign::frictionFromRoughness() {
    // A loss worked from a flow or density the duct step refused would be none.
    if (!results_.computed(kDuctLoss)) {
        return {};
    }
    const std::vector<tools::AxialDuctRow> rows = ductRows(nullptr);
    const double Q = *txtQ.number();
    const double rho = *txtRHO.number();
    std::vector<tools::AxialFrictionUsed> used;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].LambdaFromRoughness) {
            used.push_back({i, rows[i].Lambda, tools::AxialPieceLoss(rows, i, Q, rho, Tables)});
        }
    }
    return used;
}

namespace {

/// Why the number in `box` cannot be used, naming the box by `caption`: a fan's flow, speed, density, air
/// pressure or safety factor that is blank or 0 is none it can have ("不能为0或空"), nor is a text that is no
/// number or a number outside the box's domain. nullopt when it can.
std::optional<std::string> refusedNumber(const TextBox& box, const std::string& caption, const char* step) {
    const platform::Reading reading = box.number();
    if (reading) {
        return std::nullopt;
    }
    const bool zeroOrBlank = reading.why == "未填" || vb::StrictNumber(box.Text()) == 0.0;
    return caption + (zeroOrBlank ? std::string("不能为0或空") : reading.why) + "，" + step + "无法计算。";
}

/// The caption of a box's row as a message names it: without its unit and colon.
std::string named(std::string caption) {
    if (caption.ends_with(":")) {
        caption.pop_back();
    }
    if (const std::size_t unit = caption.find('('); unit != std::string::npos) {
        caption.erase(unit);
    }
    return caption;
}

} // namespace

void frmAxialFanDesign::calculate(bool quiet) {
    // Each step reads the one before back from its two-decimal box. A step that cannot be formed leaves
    // no result, and none after it, so that no earlier figure passes for a result of these inputs. Every
    // input is read through its box's domain: a step computes nothing from a value the box refuses.
    refusal_.clear();
    const auto refuse = [&](const std::string& why) {
        if (!quiet) {
            platform::MsgBox(why, platform::vbExclamation, kCaption);
        }
        refusal_ = why;
        return false;
    };
    // The first of `boxes` the step cannot take, refused by its name.
    const auto refusedOf = [&](std::initializer_list<std::pair<const TextBox*, std::string>> boxes,
                               const char* step) -> std::optional<std::string> {
        for (const auto& [box, caption] : boxes) {
            if (auto why = refusedNumber(*box, caption, step)) {
                return why;
            }
        }
        return std::nullopt;
    };
    double Q = 0, rho = 0, p_d = 0, p_tot = 0, Skw = 0;
    const bool duct = results_.compute(kDuctLoss, [&] {
        if (const auto why = refusedOf({{&txtQ, "流量"}, {&txtRHO, "空气密度"}}, "风道压力损失")) {
            return refuse(*why);
        }
        if (const auto why = refusedCell()) {
            return refuse(*why + "，风道压力损失无法计算。");
        }
        Q = *txtQ.number();
        rho = *txtRHO.number();
        const auto losses = ventparam::ReadLocalLosses<tools::AxialLocalLoss>(lstzeta);
        std::vector<int> withoutLambda;
        const std::vector<tools::AxialDuctRow> rows = ductRows(&withoutLambda);
        markRowsWithoutLambda(withoutLambda);
        markLossesOutsideDuct(rows);
        // A coefficient of a table not found would be 0: no loss of this duct is worked without it.
        if (const std::vector<std::string> lacking = tools::AxialTablesLacking(rows, Tables);
            !lacking.empty()) {
            return refuse("系数表文件中没有风道局部损失系数表 " + app::TableKeyList(lacking) +
                          "，风道压力损失无法计算。");
        }
        const std::string shown = vb::Format(tools::AxialDuctLoss(rows, losses, Q, rho, Tables), "0.00");
        txtp_d.set(shown);
        p_d = vb::Val(shown);
        return true;
    });

    const bool pressure = duct && results_.compute(kDesignPressure, [&] {
        if (const auto why = refusedOf({{&txtv, named(lbl1.Caption())},
                                        {&txtp_s, named(lbl3.Caption())},
                                        {&txtDisc, "多台风机并列运行效率损失"}},
                                       "设计风压")) {
            return refuse(*why);
        }
        const auto designed = tools::AxialDesignPressure(*txtv.number(), rho, p_d, *txtp_s.number(),
                                                         *txtDisc.number(), optFanType1.Value());
        if (!designed) {
            return refuse("设计风压无法计算。");
        }
        const std::string shown = vb::Format(*designed, "0.00");
        txtp_tot.set(shown);
        p_tot = vb::Val(shown);
        return true;
    });
    const bool power = pressure && results_.compute(kShaftPower, [&] {
        if (p_tot < 0) {
            // The opening's pressure already drives the air this way: a power worked from a negative
            // pressure would read as a fan to buy.
            return refuse("设计风压为负：风道在该方向不需要风机升压，不计算风机功率和电机功率。");
        }
        if (const auto why = refusedOf(
                {{&txtP, "环境大气压p1"}, {&txtN, "风机数量"}, {&txteta, "风机效率η"}, {&txtt, "环境温度t1"}},
                "风机功率")) {
            return refuse(*why);
        }
        const auto shaft = tools::AxialShaftPower(Q, *txtN.number(), p_tot, *txtt.number(), *txtP.number(),
                                                  *txteta.number());
        if (!shaft) {
            return refuse("风机功率无法计算。");
        }
        const std::string shown = vb::Format(*shaft, "0.00");
        txtSSkw.set(shown);
        Skw = vb::Val(shown);
        return true;
    });
    if (power) {
        results_.compute(kMotorPower, [&] {
            if (const auto why =
                    refusedOf({{&txtk, "容量安全系数k"}, {&txtetam, "电机效率ηm"}}, "电机功率")) {
                return refuse(*why);
            }
            const auto M1 = tools::AxialMotorPower(Skw, *txtk.number(), *txtetam.number());
            if (!M1) {
                return refuse("电机功率无法计算。");
            }
            txtMM.set(vb::Format(*M1, "0.00"));
            return true;
        });
    }
}

void frmAxialFanDesign::cmdCalculate_Click() {
    guarded([this] { calculate(false); });
}

void frmAxialFanDesign::cmdReport_Click() {
    guarded([this] {
        const auto path = jetfan::ProjectOutputPath(tools::kAxialFanReportName, ".rpt");
        if (!path) {
            return;
        }
        std::vector<tools::AxialFanReportFan> fans;
        const int count = lstFanNo.ListItems.Count();
        for (int i = 1; i <= count; ++i) {
            lstFanNo_ItemClick(lstFanNo.ListItems(i));
            // Each fan is recalculated, so that its results belong to the inputs printed beside them.
            calculate(true);
            tools::AxialFanTexts texts = collect();
            // A step these inputs could not form has no figure: the line says so rather than stand empty.
            const std::pair<TextBox*, std::string*> results[] = {{&txtp_d, &texts.p_d},
                                                                 {&txtp_tot, &texts.p_tot},
                                                                 {&txtSSkw, &texts.SSkw},
                                                                 {&txtMM, &texts.MM}};
            for (const auto& [box, result] : results) {
                const std::optional<std::string> figure = results_.shownResult(*box);
                *result = figure && !figure->empty() ? *figure : "未计算";
            }
            fans.push_back({txtFanNo.Text(), optFanType1.Value(), std::move(texts), lblDuctNote.Caption(),
                            lblZetaNote.Caption(), frictionFromRoughness(), refusal_});
        }
        if (count > 0) {
            // The highlighted fan is the one shown, so that "更新" renames the fan it shows.
            lstFanNo.select(count);
            SaveFile();
        }
        const std::string projectName = frmReq::ReportProjectName();
        jetfan::PublishSchemeText(*path, tools::AxialFanReportLines(projectName, fans), true, "计算书",
                                  kCaption);
    });
}

// ---- The main window's menu entry ----

void frmReq::mnuToolsmnuFanPowerAnalysis_Click() {
    platform::Forms::instance<frmAxialFanDesign>().ShowModal(this);
}
