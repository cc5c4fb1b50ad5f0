// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/frmConstructionVent.h"

#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "jetfan/scheme_output.h"
#include "platform/close_box.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/scheme_file.h"
#include "platform/vb.h"
#include "tools/cvt_file.h"
#include "tools/frmSelectP.h"

#include <utility>
#include <vector>

using app::guarded;
using platform::Forms;
using platform::TextBox;

namespace {

constexpr int kPitch = 360;
// The caption of the explosive's gas yield is too long to stand beside its box: it takes a line of its own
// above the box, across the frame, and the rows below move down by that line. The box's red unit note
// stands left of the box, where a caption would.
constexpr int kSecondLine = 240;
constexpr const char* kGasYield = "炸药爆炸时的有害气体产量b(L/kg)";
// Said in red beside a gas-yield box whose number is below 1: a yield typed in m³/kg gives a demand a
// thousand times too small.
constexpr const char* kGasYieldNote = "b以L/kg计,常取40";
constexpr int kGasYieldNoteWidth = 1700;
constexpr int kGasYieldLeft = 120, kGasYieldCaptionWidth = 3600, kGasYieldBoxLeft = 2720,
              kGasYieldBoxWidth = 1100;
constexpr const char* kTitle = "施工通风计算";

struct Gas {
    const char* name;
    const char* limit;
};
constexpr Gas kGases[6] = {{"二氧化碳(CO2)", "0.05"},    {"一氧化碳(CO)", "0.0024"},
                           {"二氧化氮(NO2)", "0.00025"}, {"二氧化硫(SO2)", "0.00052"},
                           {"硫化氢(H2S)", "0.00066"},   {"甲烷(CH4)", "1"}};

/// Rows of captioned boxes one pitch apart, captions from the frame's left edge.
constexpr platform::Layout::Column rowsOf(int labelWidth, int boxWidth) {
    return {.left = 120,
            .labelWidth = labelWidth,
            .boxWidth = boxWidth,
            .pitch = kPitch,
            .labelHeight = platform::kBoxHeight};
}

/// A gas-yield row from `top` (the box's top): its caption on the line above, across the frame.
void gasYieldRow(platform::Container& frame, int top, platform::Label& caption, platform::TextBox& box) {
    caption.place(frame, kGasYieldLeft, top - kSecondLine - 30, kGasYieldCaptionWidth, 255);
    box.place(frame, kGasYieldBoxLeft, top, kGasYieldBoxWidth, platform::kBoxHeight);
}

const char* const kMethods[5] = {"方法一", "方法二", "方法三", "方法四", "方法五"};

// The common place of the three ventilation-type frames inside Frame1, under Frame7.
constexpr int kTypeLeft = 120, kTypeTop = 1680, kTypeWidth = 3975, kTypeHeight = 5175;
// The middle column is as wide as the diesel-equipment list needs to show all its columns.
constexpr int kMidWidth = 7680;

constexpr const char* kExtension = ".cvt";
constexpr const char* kFileName = "施工通风数据文件";

} // namespace

frmConstructionVent::frmConstructionVent() {
    buildControls();
    connectEvents();
}

void frmConstructionVent::buildControls() {
    using platform::Layout;
    const int mid = 4440;
    const int right = mid + kMidWidth + 100;
    // Tall enough below the buttons for a hint that names several changed inputs.
    Layout::window(*this, kTitle, right + 4360, 10380);

    // Left column: tunnel and duct, blasting.
    Layout::frame(Frame9, *this, "隧道及风管基本参数", 120, 60, 4215, 1440);
    layout_.column(
        Frame9, rowsOf(2400, 1500), 300,
        {{"隧道开挖面积A(m^2):", &txtA}, {"通风区段长度(m):", &txtTunnelL}, {"空气密度(kg/m^3)", &txtRHO}});

    Layout::frame(Frame1, *this, "按同一时间内爆破的最大炸药量计算", 120, 1560, 4215, 7800);
    Layout::frame(Frame7, Frame1, "选择通风方式", 120, 240, 3975, 600);
    const char* const typeCaptions[3] = {"压入式", "排出式", "混合式"};
    for (int i = 0; i < 3; ++i) {
        platform::OptionButton& o = optType.add(i);
        o.place(Frame7, 120 + i * 1300, 240, 1200, platform::kBoxHeight);
        o.setCaption(typeCaptions[i]);
    }
    layout_.column(Frame1, rowsOf(2700, 1200), 900, {{"一次爆炸的最大炸药量G(kg):", &txtG}});
    Layout::row(Frame1, rowsOf(2700, 1200), 900 + kPitch, lblt, "通风时间t(min):", txtt);

    const char* const frameCaptions[3] = {"压入式通风", "排出式通风", "混合式通风"};
    for (int i = 0; i < 3; ++i) {
        platform::Frame& f = frmtype.add(i);
        Layout::frame(f, Frame1, frameCaptions[i], kTypeLeft, kTypeTop + i * 60, kTypeWidth, kTypeHeight);
        f.setVisible(i == 0);
    }
    for (int i = 0; i < 6; ++i) {
        txtQ.add(i);
    }
    layout_.column(Frame1, rowsOf(2700, 1200), kTypeTop + kTypeHeight + 240,
                   {{"需风量Q1(m^3/min):", &txtQ(0)}});

    // Forced ventilation.
    platform::Frame& forced = frmtype(0);
    Layout::frame(Frame10, forced, "选择计算方法", 120, 240, 3735, 1500);
    lstMethod1.place(Frame10, 120, 240, 1000, 1140);
    picMethod1.place(Frame10, 1200, 240, 2415, 1140);
    picMethod1.setStretch(true);
    txtPHI.add(0);
    txtPHI.add(1);
    txtb.add(0);
    txtb.add(1);
    txtb.add(2);
    txtL.add(0);
    txtL.add(1);
    layout_.column(forced, rowsOf(2600, 1100), 1860, {{"淋湿系数Φ", &txtPHI(0)}});
    gasYieldRow(forced, 1860 + kPitch + kSecondLine, layout_.caption(forced, kGasYield, 0, 0, 0), txtb(0));
    const int forcedBelow = 1860 + kSecondLine;
    layout_.column(forced, rowsOf(2600, 1100), forcedBelow + 2 * kPitch, {{"紊流扩散系数k:", &txtk}});
    layout_.column(forced, rowsOf(2100, 1100), forcedBelow + 3 * kPitch, {{"百米漏风率P100", &txtLF}});
    Layout::buttons(forced, 3360, forcedBelow + 3 * kPitch, 480, platform::kBoxHeight, 0, {{&cmdP100, ">>"}});
    layout_.column(forced, rowsOf(2600, 1100), forcedBelow + 4 * kPitch, {{"漏风系数p:", &txtP}});
    Layout::row(forced, rowsOf(2600, 1100), forcedBelow + 5 * kPitch, lblL.add(0), "临界长度L(m):", txtL(0));

    // Exhaust ventilation.
    platform::Frame& exhaust = frmtype(1);
    Layout::frame(Frame6, exhaust, "选择计算方法", 120, 240, 3735, 1500);
    lstMethod2.place(Frame6, 120, 240, 1000, 1140);
    picMethod2.place(Frame6, 1200, 240, 2415, 1140);
    picMethod2.setStretch(true);
    Layout::frame(Frame8, exhaust, "选择雷管类型", 120, 1860, 3735, 660);
    Layout::captioned(optLeiGuan1, Frame8, "火雷管起爆", 120, 270, 1700);
    Layout::captioned(optLeiGuan2, Frame8, "电雷管起爆", 1900, 270, 1700);
    lblB.setCaption(kGasYield);
    gasYieldRow(exhaust, 2640 + kSecondLine, lblB, txtb(1));

    // Mixed ventilation.
    platform::Frame& mixed = frmtype(2);
    Layout::frame(Frame11, mixed, "压入式通风风量", 120, 240, 3735, 1320);
    lstMethod3.place(Frame11, 120, 240, 1000, 960);
    picMethod3.place(Frame11, 1200, 240, 2415, 960);
    picMethod3.setStretch(true);
    layout_.column(mixed, rowsOf(2600, 1100), 1620, {{"淋湿系数Φ", &txtPHI(1)}});
    gasYieldRow(mixed, 1620 + kPitch + kSecondLine, layout_.caption(mixed, kGasYield, 0, 0, 0), txtb(2));
    const int mixedBelow = 1620 + kSecondLine;
    Layout::row(mixed, rowsOf(2600, 1100), mixedBelow + 2 * kPitch, lblL.add(1),
                "压风口到工作面距离L(m):", txtL(1));
    Layout::frame(Frame12, mixed, "排出式通风风量", 120, 2760 + kSecondLine, 3735, 1320);
    lstMethod4.place(Frame12, 120, 240, 1000, 960);
    picMethod4.place(Frame12, 1200, 240, 2415, 960);
    picMethod4.setStretch(true);
    Layout::row(mixed, rowsOf(2600, 1100), 4140 + kSecondLine, lblHP, "系数:", txtHP);
    Layout::captioned(optHY, mixed, "计算混压风量", 120, 4560 + kSecondLine, 1800);
    Layout::captioned(optHP, mixed, "计算混排风量", 1980, 4560 + kSecondLine, 1800);

    // Middle column, as wide as the equipment list needs for its columns' headers.
    Layout::frame(Frame2, *this, "按最小风速计算", mid, 60, kMidWidth, 1020);
    layout_.column(Frame2, rowsOf(2700, 1300), 260,
                   {{"最小风速v(m/s):", &txtv}, {"需风量Q2(m^3/min):", &txtQ(1)}});

    Layout::frame(Frame3, *this, "按洞内最多人数计算", mid, 1140, kMidWidth, 1380);
    layout_.column(Frame3, rowsOf(2700, 1300), 260,
                   {{"洞内最多工人数(人):", &txtN},
                    {"人均需新鲜空气量(m^3/min/人)", &txtqperperson},
                    {"需风量Q3(m^3/min):", &txtQ(2)}});

    Layout::frame(Frame4, *this, "按稀释和排除内燃机废气计算", mid, 2580, kMidWidth, 4500);
    lstNR.place(Frame4, 120, 260, kMidWidth - 240, 1400);
    lstNR.setGridLines(true);
    layout_.column(Frame4, rowsOf(2760, 1300), 1740,
                   {{"功率通风计算系数k(m^3/min/kW)", &txtqperkW},
                    {"额定功率Ni(kW)", &txtNi},
                    {"设备数量:", &txtNum},
                    {"时间利用率Ti:", &txtTi},
                    {"平均负荷率wi", &txtwi}});
    Layout::buttons(Frame4, 120, 3600, 1200, 360, 180,
                    {{&cmdAdd, "添加"}, {&cmdUpdate, "更新"}, {&cmdDelete, "删除"}});
    layout_.column(Frame4, rowsOf(2700, 1300), 4050, {{"需风量Q4(m^3/min):", &txtQ(3)}});

    Layout::frame(Frame5, *this, "按有害气体浓度控制要求计算", mid, 7140, kMidWidth, 1740);
    layout_.column(Frame5, rowsOf(1500, 2560), 260, {{"有害气体名称：", &cmbgasname}});
    layout_.column(Frame5, rowsOf(2700, 1300), 260 + kPitch,
                   {{"有害气体浓度限值(%):", &txtC},
                    {"有害气体涌出量g(m^3/min):", &txtgas},
                    {"需风量Q5(m^3/min):", &txtQ(4)}});

    // Right column.
    Layout::frame(Frame15, *this, "最终计算需风量", right, 60, 4200, 1380);
    layout_.column(Frame15, rowsOf(2300, 1100), 260, {{"全长漏风系数Ptot", &txtptot}});
    Layout::buttons(Frame15, 3540, 260, 480, platform::kBoxHeight, 0, {{&cmdPtot, ">>"}});
    layout_.column(Frame15, rowsOf(2300, 1100), 260 + kPitch,
                   {{"修正系数(<1):", &txtXZ}, {"修正后需风量Q(m^3/s)", &txtQ(5)}});

    Layout::frame(Frame14, *this, "风管参数", right, 1500, 4200, 1380);
    layout_.column(
        Frame14, rowsOf(2300, 1100), 260,
        {{"风管长度L(m):", &txtTubeL}, {"风管当量直径D(m):", &txtD}, {"风管摩擦阻力系数a", &txtlambdra}});
    Layout::buttons(Frame14, 3540, 260 + 2 * kPitch, 480, platform::kBoxHeight, 0, {{&cmdLambda, ">>"}});

    Layout::frame(Frame13, *this, "风压计算", right, 2940, 4200, 1740);
    layout_.column(Frame13, rowsOf(2300, 1100), 260,
                   {{"摩擦阻力H1(Pa):", &txtH1},
                    {"局部阻力系数ξ之和:", &txtzeta},
                    {"局部阻力H2(Pa):", &txtH2},
                    {"总阻力H(Pa):", &txth}});

    Layout::frame(Frame16, *this, "风机选型参数", right, 4740, 4200, 2460);
    layout_.column(Frame16, rowsOf(2300, 900), 260, {{"风机台数: ", &txtFanNum}});
    udFanNum.place(Frame16, 3320, 260, 300, platform::kBoxHeight);
    udFanNum.setMin(1);
    udFanNum.setMax(10);
    udFanNum.setSilently(1);
    layout_.caption(Frame16, "布置方式:", 120, 260 + kPitch + 30, 1000, platform::kBoxHeight);
    Layout::captioned(optLayoutType1, Frame16, "并联布置", 1140, 260 + kPitch, 1400);
    Layout::captioned(optLayoutType2, Frame16, "串连布置", 2600, 260 + kPitch, 1400);
    layout_.column(Frame16, rowsOf(2300, 900), 260 + 2 * kPitch, {{"多台布置效率损失系数(<1):", &txtRatio}});
    udRatio.place(Frame16, 3320, 260 + 2 * kPitch, 300, platform::kBoxHeight);
    layout_.column(Frame16, rowsOf(2300, 900), 260 + 3 * kPitch,
                   {{"单台风机风量Qf(m^3/s):", &txtQf}, {"单台风机升压力Pf(Pa):", &txtPf}});
    udRatio.setMin(0);
    udRatio.setMax(10);
    udRatio.setSilently(0);

    Layout::buttons(*this, right, 7320, 1300, 420, 140,
                    {{&cmdCal, "计算"}, {&cmdReport, "计算书(&R)"}, {&cmdClose, "结束(&C)"}});
    layout_.caption(*this, "提示信息:", right, 7860, 1200, platform::kBoxHeight);
    Layout::captioned(lblTip, *this, "", right, 8160, 4200, 1680);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);

    // The friction panel, hidden until its ">>" is pressed.
    frma.place(*this, right + 1000, 3000, 2655, 2535);
    frma.setBorderStyle(1);
    layout_.caption(frma, "风管类型:", 120, 150, 2400, platform::kBoxHeight);
    lstTubeType.place(frma, 120, 420, 2415, 780);
    platform::AddItems(lstTubeType, tools::kFrictionDuctNames);
    lblTube.place(frma, 120, 1260, 2415, platform::kBoxHeight);
    lstRe.place(frma, 120, 1560, 2415, 860);
    frma.setVisible(false);

    // Each gas-yield box has its unit note beside it, left of the box.
    for (int i = 0; i < 3; ++i) {
        TextBox& box = txtb(i);
        platform::Label& note = lblBUnit.add(i);
        note.place(frmtype(i), box.Left() - kGasYieldNoteWidth - 60, box.Top() + 30, kGasYieldNoteWidth,
                   platform::kBoxHeight - 30);
        note.setCaption(kGasYieldNote);
        note.setAlignment(1);
        note.setForeColor(platform::vbRed);
        note.setVisible(false);
    }

    for (int i = 0; i < 5; ++i) {
        lstMethod1.AddItem(kMethods[i]);
    }
    for (int i = 0; i < 2; ++i) {
        lstMethod2.AddItem(kMethods[i]);
        lstMethod4.AddItem(kMethods[i]);
    }
    for (int i = 0; i < 3; ++i) {
        lstMethod3.AddItem(kMethods[i]);
    }
    Layout::inputs({&txtA,       &txtTunnelL, &txtRHO,      &txtG,          &txtt,       &lstMethod1,
                    &lstMethod2, &lstMethod3, &lstMethod4,  &txtPHI(0),     &txtb(0),    &txtk,
                    &txtLF,      &txtL(0),    &txtb(1),     &txtPHI(1),     &txtb(2),    &txtL(1),
                    &txtHP,      &txtv,       &txtN,        &txtqperperson, &txtqperkW,  &txtNi,
                    &txtNum,     &txtTi,      &txtwi,       &cmbgasname,    &txtC,       &txtgas,
                    &txtptot,    &txtXZ,      &txtTubeL,    &txtD,          &txtlambdra, &txtzeta,
                    &txtFanNum,  &txtRatio,   &lstTubeType, &lstRe});

    // The leakage coefficient p is worked out from P100 and the duct length: a typed one would be replaced.
    txtP.setLocked(true);
    txtL(0).setLocked(true);

    optType(0).setSilently(true);
    optLeiGuan2.setSilently(true);
    optHY.setSilently(true);
    optLayoutType1.setSilently(true);
}

void frmConstructionVent::connectEvents() {
    // A machine row's cell is typed, a 0 too: 添加 and 更新 refuse one left blank, as the calculation refuses
    // a blank cell of a row the file holds. Method 5's throw length, the one length the engineer types, is
    // marked when read blank. The results are figures of the calculation's own, none below 0 but a blasting
    // demand.
    platform::Layout::entries({.refusedNumbers = {&txtPHI(1), &txtb(2), &txtNi, &txtNum, &txtTi, &txtwi},
                               .numbers = {&txtP, &txtQ(0), &txtQ(1), &txtQ(2), &txtQ(3), &txtQ(4), &txtQ(5),
                                           &txtH1, &txtH2, &txth, &txtQf, &txtPf},
                               .textLists = {&cmbgasname},
                               .zeroOrAbove = {&txtP, &txtQ(1), &txtQ(2), &txtQ(3), &txtQ(4), &txtQ(5),
                                               &txtH1, &txtH2, &txth, &txtQf, &txtPf},
                               .anyValue = {&txtQ(0)}});
    // Each input holds what the calculation reads it as, as the calculation declares it.
    for (const auto& [control, input] : inputs()) {
        if (auto* box = dynamic_cast<TextBox*>(control)) {
            box->setDomain(tools::ConstructionInputDomain(input));
        }
    }
    for (std::size_t c = 0; c < dieselBoxes().size(); ++c) {
        dieselBoxes()[c]->setDomain(tools::kDieselColumns[c].domain);
    }
    optType.on(&platform::OptionButton::Click, [this](int i) { optType_Click(i); });
    txtb.on(&TextBox::Change, [this](int i) { txtb_Change(i); });
    platform::Connect(lstMethod1.Click, this, &frmConstructionVent::lstMethod1_Click);
    platform::Connect(lstMethod2.Click, this, &frmConstructionVent::lstMethod2_Click);
    platform::Connect(lstMethod3.Click, this, &frmConstructionVent::lstMethod3_Click);
    platform::Connect(lstMethod4.Click, this, &frmConstructionVent::lstMethod4_Click);
    platform::Connect(cmbgasname.Click, this, &frmConstructionVent::cmbgasname_Click);
    platform::Connect(cmdAdd.Click, this, &frmConstructionVent::cmdAdd_Click);
    platform::Connect(cmdUpdate.Click, this, &frmConstructionVent::cmdUpdate_Click);
    platform::Connect(cmdDelete.Click, this, &frmConstructionVent::cmdDelete_Click);
    platform::Connect(lstNR.ItemClick, this, &frmConstructionVent::lstNR_ItemClick);
    platform::Connect(cmdLambda.Click, this, &frmConstructionVent::cmdLambda_Click);
    platform::Connect(lstTubeType.Click, this, &frmConstructionVent::lstTubeType_Click);
    platform::Connect(lstRe.Click, this, &frmConstructionVent::lstRe_Click);
    platform::Connect(cmdPtot.Click, this, &frmConstructionVent::cmdPtot_Click);
    platform::Connect(udFanNum.Change, this, &frmConstructionVent::udFanNum_Change);
    platform::Connect(udRatio.Change, this, &frmConstructionVent::udRatio_Change);
    platform::Connect(cmdCal.Click, this, &frmConstructionVent::cmdCal_Click);
    platform::Connect(cmdReport.Click, this, &frmConstructionVent::cmdReport_Click);
    platform::Connect(cmdClose.Click, this, &frmConstructionVent::cmdClose_Click);
    declareSteps();
}

std::vector<std::pair<platform::Control*, tools::ConstructionInput>> frmConstructionVent::inputs() {
    using I = tools::ConstructionInput;
    return {{&txtA, I::A},
            {&txtTunnelL, I::TunnelL},
            {&txtTubeL, I::TubeL},
            {&txtD, I::D},
            {&txtRHO, I::RHO},
            {&txtlambdra, I::Lambda},
            {&optType(0), I::Type},
            {&optType(1), I::Type},
            {&optType(2), I::Type},
            {&txtG, I::G},
            {&txtt, I::t},
            {&lstMethod1, I::Method1},
            {&txtPHI(0), I::PHI0},
            {&txtb(0), I::b0},
            {&txtk, I::k},
            {&txtLF, I::LF},
            {&txtL(0), I::L0},
            {&lstMethod2, I::Method2},
            {&optLeiGuan1, I::Detonator},
            {&optLeiGuan2, I::Detonator},
            {&txtb(1), I::b1},
            {&lstMethod3, I::Method3},
            {&txtPHI(1), I::PHI1},
            {&txtb(2), I::b2},
            {&txtL(1), I::L1},
            {&lstMethod4, I::Method4},
            {&txtHP, I::HP},
            {&optHY, I::MixedPart},
            {&optHP, I::MixedPart},
            {&txtv, I::v},
            {&txtN, I::N},
            {&txtqperperson, I::qPerPerson},
            {&lstNR, I::Diesel},
            {&txtC, I::C},
            {&txtgas, I::gas},
            {&txtptot, I::Ptot},
            {&txtXZ, I::XZ},
            {&txtzeta, I::Zeta},
            {&txtFanNum, I::FanNum},
            {&optLayoutType1, I::Layout},
            {&optLayoutType2, I::Layout},
            {&txtRatio, I::Ratio}};
}

namespace {

/// The result boxes in the order of their bits (tools::ConstructionResult); the critical length has no
/// box of its own, as the box holds the throw length the engineer gives under "方法五".
std::vector<TextBox*> resultBoxes(frmConstructionVent& w) {
    return {&w.txtP,    &w.txtL(0), &w.txtQ(0), &w.txtQ(1), &w.txtQ(2), &w.txtQ(3), &w.txtQ(4),
            &w.txtQ(5), &w.txtQf,   &w.txtH1,   &w.txtH2,   &w.txth,    &w.txtPf};
}

constexpr int kLengthStep = 1;

/// Whether the length box holds the critical length the calculation wrote (methods 1 and 3).
bool lengthIsResult(frmConstructionVent& w) {
    const int method = w.lstMethod1.ListIndex();
    return method == 0 || method == 2;
}

} // namespace

void frmConstructionVent::declareSteps() {
    // Each result box is a step of its own that rests on no other: what a change reaches is worked out
    // whole by the resting rule of the calculation, as the window stands.
    std::vector<platform::ResultSteps::Step> steps;
    const std::vector<TextBox*> boxes = resultBoxes(*this);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        platform::ResultSteps::Step step{
            .name = "计算", .results = {boxes[k]}, .restsOn = std::vector<int>{}};
        if (static_cast<int>(k) == kLengthStep) {
            step.results.clear();
            step.empty = [this] {
                if (lengthIsResult(*this)) {
                    txtL(0).set("");
                }
            };
        }
        steps.push_back(std::move(step));
    }
    results_.setSteps(std::move(steps));
    results_.setHint(lblTip);
    results_.feeds(0, {&lstNR});
    // The gas's name is printed, not computed with (its limit goes into txtC, an input); the rows of the
    // diesel list and the friction panel are typed or chosen through boxes that are inputs themselves.
    results_.ignore({&cmbgasname, &txtqperkW, &txtNi, &txtNum, &txtTi, &txtwi, &lstTubeType, &lstRe,
                     &udFanNum, &udRatio});
    for (const auto& [control, input] : inputs()) {
        results_.name(*control, tools::ConstructionInputName(input));
    }
    results_.setReach([this](platform::Control& changed) -> std::optional<std::vector<int>> {
        const unsigned resting = [&] {
            for (const auto& [control, input] : inputs()) {
                if (control == &changed) {
                    const platform::QuietReads looking;
                    return tools::ResultsResting(input, inputBoxes());
                }
            }
            return ~0u; // an input no rule names empties every result rather than leave one standing
        }();
        std::vector<int> steps;
        for (int k = 0; k < static_cast<int>(resultBoxes(*this).size()); ++k) {
            if ((resting & (1u << k)) != 0) {
                steps.push_back(k);
            }
        }
        return steps;
    });
}

bool frmConstructionVent::shows(int step) {
    // Whether a box shows a figure is the record's business, not a figure a calculation goes on with.
    const platform::QuietReads looking;
    if (step == kLengthStep) {
        return lengthIsResult(*this) && !txtL(0).Text().empty();
    }
    return !resultBoxes(*this)[static_cast<std::size_t>(step)]->Text().empty();
}

void frmConstructionVent::Form_Load() {
    guarded([&] {
        for (const Gas& gas : kGases) {
            cmbgasname.AddItem(gas.name);
        }
    });
    guarded([&] {
        platform::Layout::headings(lstNR, {{"功率通风计算系数k(m^3/min/kW)", 1200},
                                           {"额定功率Ni(kW)", 800},
                                           {"设备数量", 800},
                                           {"时间利用率Ti", 800},
                                           {"平均负荷率wi", 800}});
    });
    for (int i = 0; i < 3; ++i) {
        guarded([&] { modPublic::ReadTable(tools::kFrictionTableKeys[i], FrictionTables[i]); });
    }
    guarded([&] { OpenFile(); });
    results_.opened();
    guarded([&] { emptyResultsNotGiven(); });
    // The file stays as it is until the engineer changes the window: what opening made of it (a damaged
    // file read, results emptied beside a value that does not give them) is no edit.
    guarded([&] {
        const std::string path = app::ProjectCompanionPath(kExtension);
        companion_.noteOpened(path, path.empty() ? std::string() : fileContent().Bytes());
    });
}

void frmConstructionVent::emptyResultsNotGiven() {
    // A stored result stands only where the inputs as they stand give it (a value blank, refused or other
    // than it was computed with gives another or none); a result this configuration does not compute is
    // left as it stands.
    tools::ConstructionResults r;
    {
        const platform::QuietReads looking;
        r = tools::CalculateConstructionVent(inputBoxes());
    }
    const std::vector<const std::optional<std::string>*> given = {
        &r.P, &r.L0, &r.Q[0], &r.Q[1], &r.Q[2], &r.Q[3], &r.Q[4], &r.Q[5], &r.Qf, &r.H1, &r.H2, &r.H, &r.Pf};
    const std::vector<TextBox*> boxes = resultBoxes(*this);
    for (std::size_t k = 0; k < given.size(); ++k) {
        const platform::QuietReads looking;
        const bool lengthShown = static_cast<int>(k) != kLengthStep || lengthIsResult(*this);
        if (*given[k] && lengthShown && **given[k] != boxes[k]->Text()) {
            results_.empty(static_cast<int>(k));
        }
    }
}

void frmConstructionVent::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box neither drops changed inputs nor overwrites the saved design unasked.
    if (unloadMode != platform::vbFormControlMenu) {
        return;
    }
    guarded([&] {
        const std::string path = app::ProjectCompanionPath(kExtension);
        const std::string bytes = path.empty() ? std::string() : fileContent().Bytes();
        if (!companion_.keepsFile(path, bytes) &&
            !platform::CloseBoxMayClose(path, bytes, [this] { return SaveFile(); })) {
            cancel = 1;
        }
    });
}

void frmConstructionVent::optType_Click(int /*index*/) {
    for (int i = 0; i < 3; ++i) {
        frmtype(i).setVisible(optType(i).Value());
        frmtype(i).Move(kTypeLeft, kTypeTop, kTypeWidth, kTypeHeight);
    }
}

void frmConstructionVent::txtb_Change(int index) {
    // A yield that is none is marked as such: the unit note speaks of a number only.
    const platform::Reading b = txtb(index).number();
    lblBUnit(index).setVisible(b && tools::GasYieldBelowLitreScale(*b));
}

void frmConstructionVent::showPicture(platform::Image& picture, const char* name) {
    picture.setInstalledPicture(name);
}

void frmConstructionVent::lstMethod1_Click() {
    for (TextBox* box : {&txtPHI(0), &txtb(0), &txtk, &txtP, &txtL(0)}) {
        box->setEnabled(true);
    }
    lblL(0).setCaption("临界长度L(m):");
    txtLF.setEnabled(false);
    cmdP100.setEnabled(false);
    const auto disable = [](std::initializer_list<TextBox*> boxes) {
        for (TextBox* box : boxes) {
            box->setEnabled(false);
        }
    };
    switch (lstMethod1.ListIndex()) {
    case 0:
        showPicture(picMethod1, "yaru1.bmp");
        txtLF.setEnabled(true);
        cmdP100.setEnabled(true);
        break;
    case 1:
        showPicture(picMethod1, "yaru2.bmp");
        disable({&txtPHI(0), &txtb(0), &txtk, &txtP, &txtL(0)});
        break;
    case 2:
        showPicture(picMethod1, "yaru3.bmp");
        disable({&txtPHI(0), &txtb(0), &txtk, &txtP});
        break;
    case 3:
        showPicture(picMethod1, "yaru4.bmp");
        disable({&txtPHI(0), &txtk, &txtP, &txtL(0)});
        break;
    case 4:
        showPicture(picMethod1, "yaru5.bmp");
        disable({&txtPHI(0), &txtk, &txtP});
        lblL(0).setCaption("炮烟抛掷长度lo(m):");
        {
            // The method's preset, not a change of the critical length the box held: the method's own
            // change names it.
            const platform::ResultSteps::Quiet preset(results_);
            txtL(0).set("20");
        }
        break;
    default:
        break;
    }
    // The box holds the critical length the calculation works out and would replace a typed one; only
    // the throw length of "方法五" is the engineer's.
    const bool throwLength = lstMethod1.ListIndex() == 4;
    txtL(0).setLocked(!throwLength);
    txtL(0).setBackColor(throwLength ? platform::kInputColor : platform::vbWindowBackground);
}

void frmConstructionVent::lstMethod2_Click() {
    switch (lstMethod2.ListIndex()) {
    case 0:
        showPicture(picMethod2, "paichu1.bmp");
        txtb(1).setEnabled(true);
        lblB.setEnabled(true);
        break;
    case 1:
        showPicture(picMethod2, "paichu2.bmp");
        txtb(1).setEnabled(false);
        lblB.setEnabled(false);
        break;
    default:
        break;
    }
}

void frmConstructionVent::lstMethod3_Click() {
    txtPHI(1).setEnabled(false);
    txtb(2).setEnabled(false);
    switch (lstMethod3.ListIndex()) {
    case 0:
        showPicture(picMethod3, "hy1.bmp");
        txtPHI(1).setEnabled(true);
        txtb(2).setEnabled(true);
        break;
    case 1:
        showPicture(picMethod3, "hy2.bmp");
        break;
    case 2:
        showPicture(picMethod3, "hy3.bmp");
        break;
    default:
        break;
    }
    txtL(1).setEnabled(true);
}

void frmConstructionVent::lstMethod4_Click() {
    switch (lstMethod4.ListIndex()) {
    case 0:
        showPicture(picMethod4, "hp1.bmp");
        break;
    case 1:
        showPicture(picMethod4, "hp2.bmp");
        break;
    default:
        break;
    }
}

void frmConstructionVent::cmbgasname_Click() {
    const int i = cmbgasname.ListIndex();
    if (i >= 0 && i < 6) {
        txtC.set(kGases[i].limit);
    }
}

std::array<TextBox*, 5> frmConstructionVent::dieselBoxes() {
    return {&txtqperkW, &txtNi, &txtNum, &txtTi, &txtwi};
}

bool frmConstructionVent::dieselRowTakes(const char* done) {
    const std::array<TextBox*, 5> boxes = dieselBoxes();
    for (std::size_t c = 0; c < boxes.size(); ++c) {
        if (const platform::Reading cell = boxes[c]->number(); !cell) {
            platform::MsgBox(tools::kDieselColumns[c].name + cell.why + "，该行未" + done + "。",
                             platform::vbExclamation, kTitle);
            return false;
        }
    }
    return true;
}

void frmConstructionVent::cmdAdd_Click() {
    if (!dieselRowTakes("添加")) {
        return;
    }
    platform::ListItem& row = lstNR.ListItems.Add(txtqperkW.Text());
    row.setSubItems(1, txtNi.Text());
    row.setSubItems(2, txtNum.Text());
    row.setSubItems(3, txtTi.Text());
    row.setSubItems(4, txtwi.Text());
}

void frmConstructionVent::cmdUpdate_Click() {
    if (lstNR.ListItems.Count() == 0) {
        return;
    }
    platform::ListItem* row = lstNR.SelectedItem();
    if (row == nullptr || !dieselRowTakes("更新")) {
        return;
    }
    row->setText(txtqperkW.Text());
    row->setSubItems(1, txtNi.Text());
    row->setSubItems(2, txtNum.Text());
    row->setSubItems(3, txtTi.Text());
    row->setSubItems(4, txtwi.Text());
}

void frmConstructionVent::cmdDelete_Click() {
    if (lstNR.SelectedIndex() > 0) {
        lstNR.ListItems.Remove(lstNR.SelectedIndex());
    }
}

void frmConstructionVent::lstNR_ItemClick(platform::ListItem& item) {
    txtqperkW.set(item.Text());
    txtNi.set(item.SubItems(1));
    txtNum.set(item.SubItems(2));
    txtTi.set(item.SubItems(3));
    txtwi.set(item.SubItems(4));
}

void frmConstructionVent::cmdLambda_Click() {
    frma.Move(9840, 3000, 2655, 2535);
    frma.setVisible(true);
}

void frmConstructionVent::lstTubeType_Click() {
    lstRe.Clear();
    const int type = lstTubeType.ListIndex();
    if (type < 0 || type > 2) {
        return;
    }
    lblTube.setCaption(type == 2 ? "风管特征Re:" : "风管直径(mm):");
    for (const std::string& item : tools::FrictionItems(type)) {
        lstRe.AddItem(item);
    }
}

void frmConstructionVent::lstRe_Click() {
    const int type = lstTubeType.ListIndex();
    const std::optional<double> key = tools::FrictionKey(type, lstRe.ListIndex());
    if (!key) {
        return;
    }
    frma.setVisible(false);
    const CoefTable& table = FrictionTables[type];
    // A missing table would give a coefficient of 0 and a duct without friction: say which table is
    // missing and keep the coefficient the engineer had.
    if (table.empty()) {
        platform::MsgBox(std::string("系数表文件中没有") + tools::kFrictionDuctNames[type] +
                             "的摩擦阻力系数表 " + tools::kFrictionTableKeys[type] +
                             "，风管摩擦阻力系数未改变，请直接输入。",
                         platform::vbExclamation, kTitle);
        return;
    }
    txtlambdra.set(vb::CStr(modPublic::Interpolate1D(table, *key)));
}

void frmConstructionVent::cmdPtot_Click() {
    Forms::instance<frmSelectP>().ShowModal(this);
    // Every showing starts from the dialog's own starting values.
    Forms::unload<frmSelectP>();
}

void frmConstructionVent::udFanNum_Change() {
    txtFanNum.set(vb::CStr(udFanNum.Value()));
}

void frmConstructionVent::udRatio_Change() {
    txtRatio.set(vb::CStr(udRatio.Value() * 0.1));
}

tools::ConstructionBoxes frmConstructionVent::Boxes() {
    tools::ConstructionBoxes b = inputBoxes();
    b.P = txtP.Text();
    for (int i = 0; i < 6; ++i) {
        b.Q[i] = txtQ(i).Text();
    }
    b.H1 = txtH1.Text();
    b.H2 = txtH2.Text();
    b.H = txth.Text();
    b.Qf = txtQf.Text();
    b.Pf = txtPf.Text();
    return b;
}

tools::ConstructionBoxes frmConstructionVent::inputBoxes() {
    tools::ConstructionBoxes b;
    b.Type = tools::VentType::None;
    for (int i = 0; i < 3; ++i) {
        if (optType(i).Value()) {
            b.Type = static_cast<tools::VentType>(i);
            break;
        }
    }
    b.Method1 = lstMethod1.ListIndex();
    b.Method2 = lstMethod2.ListIndex();
    b.Method3 = lstMethod3.ListIndex();
    b.Method4 = lstMethod4.ListIndex();
    b.FireFuse = optLeiGuan1.Value();
    b.MixedForced = optHY.Value();
    b.Parallel = optLayoutType1.Value();
    // The boxes of a ventilation type not chosen stand hidden: the calculation takes nothing from them, and
    // they are read for the file and the report alone.
    const auto ofType = [&](tools::VentType type, TextBox& box) {
        if (b.Type == type) {
            return box.Text();
        }
        const platform::QuietReads aside;
        return box.Text();
    };
    b.PHI0 = ofType(tools::VentType::Forced, txtPHI(0));
    b.b0 = ofType(tools::VentType::Forced, txtb(0));
    b.k = ofType(tools::VentType::Forced, txtk);
    b.LF = ofType(tools::VentType::Forced, txtLF);
    b.L0 = ofType(tools::VentType::Forced, txtL(0));
    b.b1 = ofType(tools::VentType::Exhaust, txtb(1));
    b.PHI1 = ofType(tools::VentType::Mixed, txtPHI(1));
    b.b2 = ofType(tools::VentType::Mixed, txtb(2));
    b.L1 = ofType(tools::VentType::Mixed, txtL(1));
    b.HP = ofType(tools::VentType::Mixed, txtHP);
    b.A = txtA.Text();
    b.TunnelL = txtTunnelL.Text();
    b.TubeL = txtTubeL.Text();
    b.D = txtD.Text();
    b.RHO = txtRHO.Text();
    b.lambda = txtlambdra.Text();
    b.G = txtG.Text();
    b.t = txtt.Text();
    b.v = txtv.Text();
    b.N = txtN.Text();
    b.qPerPerson = txtqperperson.Text();
    for (int i = 1; i <= lstNR.ListItems.Count(); ++i) {
        platform::ListItem& row = lstNR.ListItems(i);
        b.Diesel.push_back({row.Text(), row.SubItems(1), row.SubItems(2), row.SubItems(3), row.SubItems(4)});
    }
    b.GasName = cmbgasname.Text();
    b.C = txtC.Text();
    b.gas = txtgas.Text();
    b.ptot = txtptot.Text();
    b.XZ = txtXZ.Text();
    b.zeta = txtzeta.Text();
    b.FanNum = txtFanNum.Text();
    b.Ratio = txtRatio.Text();
    return b;
}

void frmConstructionVent::cmdCal_Click() {
    tools::ConstructionResults r;
    {
        // The calculation writes its own boxes: no change of an input.
        const platform::ResultSteps::Quiet writing(results_);
        r = tools::CalculateConstructionVent(inputBoxes());
        const auto put = [](TextBox& box, const std::optional<std::string>& text) {
            if (text) {
                box.set(*text);
            }
        };
        put(txtP, r.P);
        put(txtL(0), r.L0);
        for (int i = 0; i < 6; ++i) {
            put(txtQ(i), r.Q[i]);
        }
        put(txtH1, r.H1);
        put(txtH2, r.H2);
        put(txth, r.H);
        put(txtQf, r.Qf);
        put(txtPf, r.Pf);
    }
    // A box left empty is a step not computed: no later change names it, no report takes it for a figure.
    // A step still shown from before is computed already; each step computed takes the inputs as they stand
    // for the whole window, so one is enough where none other needs it.
    const int steps = static_cast<int>(resultBoxes(*this).size());
    int firstShown = -1;
    bool tookInputs = false;
    {
        const platform::ResultSteps::Batch oneLook(results_);
        for (int k = 0; k < steps; ++k) {
            const bool shown = shows(k);
            if (shown && firstShown < 0) {
                firstShown = k;
            }
            if (!(shown && results_.computed(k))) {
                tookInputs = results_.compute(k, [shown] { return shown; }) || tookInputs;
            }
        }
        if (!tookInputs && firstShown >= 0) {
            results_.compute(firstShown, [this, firstShown] { return shows(firstShown); });
        }
    }
    if (!r.Problems.empty()) {
        std::string prompt = "以下输入使计算无法完成，相应结果已清空：";
        for (const std::string& problem : r.Problems) {
            prompt += "\n" + problem;
        }
        platform::MsgBox(prompt, platform::vbExclamation, kTitle);
    }
}

void frmConstructionVent::cmdReport_Click() {
    const std::optional<std::string> path = jetfan::ProjectOutputPath(tools::kConstructionReportName, ".rpt");
    if (!path) {
        return;
    }
    tools::ConstructionBoxes boxes = inputBoxes();
    boxes.ProjectName = frmReq::ReportProjectName();
    // What the inputs as they stand leave uncomputed, and why: said under a report that prints 未计算.
    const std::vector<std::string> problems = tools::CalculateConstructionVent(boxes).Problems;
    bool uncomputed = false;
    // A result emptied by a changed input, or never computed, is said to be so, not printed blank beside
    // the inputs it would not be of.
    // In the order of the result steps. The length step declares no box (the box is the engineer's under
    // "方法五"), so the opening cannot tell it computed: its box alone says.
    const std::vector<std::string*> results = {
        &boxes.P,    &boxes.L0, &boxes.Q[0], &boxes.Q[1], &boxes.Q[2], &boxes.Q[3], &boxes.Q[4],
        &boxes.Q[5], &boxes.Qf, &boxes.H1,   &boxes.H2,   &boxes.H,    &boxes.Pf};
    const std::vector<TextBox*> shown = resultBoxes(*this);
    for (std::size_t k = 0; k < results.size(); ++k) {
        if (static_cast<int>(k) == kLengthStep && !lengthIsResult(*this)) {
            continue;
        }
        const std::optional<std::string> figure = results_.shownResult(*shown[k]);
        *results[k] = figure && !figure->empty() ? *figure : "未计算";
        uncomputed = uncomputed || *results[k] == "未计算";
    }
    jetfan::PublishSchemeText(
        *path, tools::ConstructionReportLines(boxes, uncomputed ? problems : std::vector<std::string>{}),
        true, "施工通风计算书", kTitle);
}

void frmConstructionVent::cmdClose_Click() {
    guarded([&] { SaveFile(); });
    Forms::unload(*this);
}

void frmConstructionVent::OpenFile() {
    const app::CompanionBytes file = app::ReadCompanionOrTemplateBytes(kExtension);
    if (file.source == app::CompanionSource::None) {
        return;
    }
    const tools::CvtContents c = tools::ReadCvtBytes(file.bytes);
    if (c.Damaged) {
        app::SayFileDamaged(kFileName, file.path);
    }
    const auto text = [](TextBox& box, const std::optional<std::string>& value) {
        if (value) {
            box.set(*value);
        }
    };
    const auto option = [](platform::OptionButton& o, const std::optional<bool>& value) {
        if (value) {
            o.set(*value);
        }
    };
    // The stored position is selected and the method's handler run before the boxes beside the list are
    // filled, so the stored texts replace what the handler presets.
    const auto position = [this](platform::ListBox& list, const std::optional<long long>& value,
                                 void (frmConstructionVent::*handler)()) {
        if (value && *value >= -1 && *value < list.ListCount()) {
            list.setListIndexSilently(static_cast<int>(*value));
        }
        (this->*handler)();
    };

    text(txtA, c.A);
    text(txtTunnelL, c.TunnelL);
    text(txtTubeL, c.TubeL);
    text(txtD, c.D);
    text(txtRHO, c.RHO);
    for (int i = 0; i < 3; ++i) {
        option(optType(i), c.Type[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        if (optType(i).Value()) {
            optType_Click(i);
        }
    }
    text(txtG, c.G);
    text(txtt, c.t);
    text(txtQ(0), c.Q0);
    position(lstMethod1, c.Method1, &frmConstructionVent::lstMethod1_Click);
    text(txtPHI(0), c.PHI0);
    text(txtb(0), c.b0);
    text(txtk, c.k);
    text(txtP, c.P);
    text(txtL(0), c.L0);
    text(txtLF, c.LF);
    position(lstMethod2, c.Method2, &frmConstructionVent::lstMethod2_Click);
    option(optLeiGuan1, c.FireFuse);
    option(optLeiGuan2, c.Electric);
    text(txtb(1), c.b1);
    position(lstMethod3, c.Method3, &frmConstructionVent::lstMethod3_Click);
    text(txtPHI(1), c.PHI1);
    text(txtb(2), c.b2);
    text(txtL(1), c.L1);
    position(lstMethod4, c.Method4, &frmConstructionVent::lstMethod4_Click);
    text(txtHP, c.HP);
    option(optHY, c.MixedForced);
    option(optHP, c.MixedExhaust);
    text(txtv, c.v);
    text(txtQ(1), c.Q1);
    text(txtN, c.N);
    text(txtqperperson, c.qPerPerson);
    text(txtQ(2), c.Q2);
    if (c.Diesel) {
        lstNR.ListItems.Clear();
        for (const tools::DieselRowTexts& row : *c.Diesel) {
            platform::ListItem& item = lstNR.ListItems.Add(row.k);
            item.setSubItems(1, row.Ni);
            item.setSubItems(2, row.Num);
            item.setSubItems(3, row.Ti);
            item.setSubItems(4, row.wi);
        }
    }
    text(txtQ(3), c.Q3);
    if (c.GasName) {
        cmbgasname.setText(*c.GasName);
    }
    text(txtC, c.C);
    text(txtgas, c.gas);
    text(txtQ(4), c.Q4);
    text(txtptot, c.ptot);
    text(txtXZ, c.XZ);
    text(txtQ(4), c.Q4Again);
    text(txtlambdra, c.lambda);
    text(txtTunnelL, c.TunnelLAgain);
    text(txtH1, c.H1);
    text(txtH2, c.H2);
    text(txth, c.H);
    text(txtFanNum, c.FanNum);
    // The spinners follow a stored number only; a stored text that is none leaves them where they are.
    if (const platform::Reading fans = txtFanNum.number()) {
        if (const std::optional<vb::Integer> count = vb::CInt(*fans);
            count && *count >= udFanNum.Min() && *count <= udFanNum.Max()) {
            udFanNum.set(*count);
        }
    }
    option(optLayoutType1, c.Parallel);
    option(optLayoutType2, c.Series);
    text(txtRatio, c.Ratio);
    // The ratio spinner moves in tenths; it follows the stored ratio without rewriting its text.
    if (const platform::Reading ratio = txtRatio.number()) {
        if (const std::optional<vb::Integer> tenths = vb::CInt(*ratio * 10);
            tenths && *tenths >= udRatio.Min() && *tenths <= udRatio.Max()) {
            udRatio.setSilently(*tenths);
        }
    }
    text(txtQf, c.Qf);
    text(txtPf, c.Pf);
    // The first reserve record keeps the local loss sum and the corrected demand, which the records
    // above have no place for; older files hold empty texts there.
    text(txtzeta, c.zeta);
    text(txtQ(5), c.Q5);
}

scheme::SchemeWriter frmConstructionVent::fileContent() {
    // The file keeps the boxes as they stand, an emptied result blank.
    const platform::ResultSteps::Printing printing;
    tools::CvtContents c;
    c.A = txtA.Text(), c.TunnelL = txtTunnelL.Text(), c.TubeL = txtTubeL.Text(), c.D = txtD.Text();
    c.RHO = txtRHO.Text();
    for (int i = 0; i < 3; ++i) {
        c.Type[static_cast<std::size_t>(i)] = optType(i).Value();
    }
    c.G = txtG.Text(), c.t = txtt.Text(), c.Q0 = txtQ(0).Text();
    c.Method1 = lstMethod1.ListIndex();
    c.PHI0 = txtPHI(0).Text(), c.b0 = txtb(0).Text(), c.k = txtk.Text(), c.P = txtP.Text();
    c.L0 = txtL(0).Text(), c.LF = txtLF.Text();
    c.Method2 = lstMethod2.ListIndex();
    c.FireFuse = optLeiGuan1.Value(), c.Electric = optLeiGuan2.Value(), c.b1 = txtb(1).Text();
    c.Method3 = lstMethod3.ListIndex();
    c.PHI1 = txtPHI(1).Text(), c.b2 = txtb(2).Text(), c.L1 = txtL(1).Text();
    c.Method4 = lstMethod4.ListIndex();
    c.HP = txtHP.Text(), c.MixedForced = optHY.Value(), c.MixedExhaust = optHP.Value();
    c.v = txtv.Text(), c.Q1 = txtQ(1).Text();
    c.N = txtN.Text(), c.qPerPerson = txtqperperson.Text(), c.Q2 = txtQ(2).Text();
    c.Diesel.emplace();
    for (int i = 1; i <= lstNR.ListItems.Count(); ++i) {
        platform::ListItem& row = lstNR.ListItems(i);
        c.Diesel->push_back({row.Text(), row.SubItems(1), row.SubItems(2), row.SubItems(3), row.SubItems(4)});
    }
    c.Q3 = txtQ(3).Text();
    c.GasName = cmbgasname.Text(), c.C = txtC.Text(), c.gas = txtgas.Text(), c.Q4 = txtQ(4).Text();
    c.ptot = txtptot.Text(), c.XZ = txtXZ.Text(), c.Q4Again = txtQ(4).Text();
    c.lambda = txtlambdra.Text(), c.TunnelLAgain = txtTunnelL.Text();
    c.H1 = txtH1.Text(), c.H2 = txtH2.Text(), c.H = txth.Text();
    c.FanNum = txtFanNum.Text(), c.Parallel = optLayoutType1.Value(), c.Series = optLayoutType2.Value();
    c.Ratio = txtRatio.Text(), c.Qf = txtQf.Text(), c.Pf = txtPf.Text();
    c.zeta = txtzeta.Text(), c.Q5 = txtQ(5).Text();
    return tools::WriteCvt(c);
}

bool frmConstructionVent::SaveFile() {
    const std::string path = app::ProjectCompanionPath(kExtension);
    if (path.empty()) {
        return true;
    }
    const scheme::SchemeWriter w = fileContent();
    if (companion_.keepsFile(path, w.Bytes())) {
        return true;
    }
    if (!platform::ConfirmUnstorableTexts(w.UnstorableTexts())) {
        return false;
    }
    if (!w.Save(path)) {
        platform::MsgBox("施工通风数据未能写入：" + path, platform::vbExclamation, kTitle);
        return false;
    }
    return true;
}

void frmReq::mnuToolsmnuConstructionVent_Click() {
    Forms::instance<frmConstructionVent>().ShowModal(this);
}
