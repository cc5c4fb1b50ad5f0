// SPDX-License-Identifier: GPL-3.0-or-later
#include "lighting/frmLighting.h"

#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/jet_models.h"
#include "app/modPublic.h"
#include "jetfan/scheme_output.h"
#include "lighting/frmBrightness.h"
#include "lighting/frmDefineLamp.h"
#include "lighting/lgh_file.h"
#include "lighting/lighting_report.h"
#include "lighting/modPublic_lighting.h"
#include "lighting/point_lighting.h"
#include "platform/Cad.h"
#include "platform/close_box.h"
#include "platform/Forms.h"
#include "platform/layout.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb.h"

#include <algorithm>

using app::guarded;
using platform::Forms;

namespace {

constexpr const char* kModes[] = {"白天-晴天", "白天-云天",       "白天-阴天",
                                  "白天-重阴", "夜间-交通量较大", "夜间-交通量较小"};
constexpr const char* kZones[] = {"入口段", "过渡段1", "过渡段2", "过渡段3", "中间段", "出口段"};
// Each column is wide enough for its header.
constexpr platform::Layout::Heading kLampColumns[] = {
    {"回路名称", 900}, {"纵向间距(m)", 1100}, {"功率(W)", 900}, {"与计算域起点距离(m)", 1850}};

constexpr const char* kSpacingMessage =
    "4.11.3-1-2 计算区域内纵向计算点间距不宜大于1.0m,横向计算点应不少于5点.";
constexpr const char* kEvenMessage = "横向计算点个数宜为奇数.";
constexpr const char* kErrorTitle = "错误提示";

// The drawing: everything on one layer of its own, the lamps red, the points green, the illuminance
// yellow and the luminance cyan, so that the values can be told apart at a glance.
constexpr const char* kDrawingLayer = "LIGHTING";
constexpr int kLampColor = 1;
constexpr int kPointColor = 3;
constexpr int kIlluminanceColor = 2;
constexpr int kLuminanceColor = 4;
constexpr double kDrawingScale = 100; // drawing units per metre

constexpr const char* kExtension = ".lgh";
constexpr const char* kFileName = "照明计算文件";

/// The position a list gives to its case file: a list without a chosen entry counts as its first, so that
/// saving and reading a case always name the same file.
std::int16_t CasePosition(int listIndex) {
    return static_cast<std::int16_t>(std::max(listIndex, 0));
}

std::string CasePath(int volume, int mode, int zone) {
    const std::string name = lighting::CaseFileName(modPublic::ProjectFile, volume, mode, zone);
    return name.empty() ? name : platform::ResolvePath(name);
}

/// The cells of a step-2 circuit row, column 1 first.
std::vector<std::string> CellsOf(platform::ListItem& item) {
    std::vector<std::string> cells{item.Text()};
    for (int c = 1; c < lighting::kCircuitColumns; ++c) {
        cells.push_back(item.SubItems(c));
    }
    return cells;
}

/// The last character of a circuit name (UTF-8), as the lamp's label in the drawing.
std::string LastCharacter(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    return text.substr(i);
}

platform::cad::Point Scaled(double x, double y, double z) {
    return {kDrawingScale * x, kDrawingScale * y, kDrawingScale * z};
}

/// Lists the row texts of `rows` in `to`, the first of them chosen.
template <class Choice> void ListRowsOf(platform::ListView& rows, Choice& to) {
    to.Clear();
    for (int i = 1; i <= rows.ListItems.Count(); ++i) {
        to.AddItem(rows.ListItems(i).Text());
    }
    if (to.ListCount() > 0) {
        to.setListIndex(0);
    }
}

} // namespace

frmLighting::frmLighting() {
    buildControls();
    Image1.setInstalledPicture("lighting_area.svg");
    connectEvents();
}

void frmLighting::buildControls() {
    using platform::Layout;
    Layout::window(*this, "Step 3: 照明计算", 12600, 8400);

    Layout::captioned(lblNN, *this, "选择交通量", 120, 120, 1800, 255);
    lstNN.place(*this, 120, 400, 1800, 1700);
    Layout::captioned(lblAdjust, *this, "选择调光方案:", 2040, 120, 1900, 255);
    lstAdjust.place(*this, 2040, 400, 1900, 1700);
    Layout::captioned(lblSegment, *this, "选择计算区段:", 4060, 120, 1800, 255);
    lstSegment.place(*this, 4060, 400, 1800, 1700);
    Layout::inputs({&lstNN, &lstAdjust, &lstSegment});

    Layout::frame(Frame1, *this, "选择开启回路", 120, 2200, 5740, 3900);
    lstLamp.place(Frame1, 120, 300, 5500, 1700);
    lstLamp.setGridLines(true);
    const Layout::Column circuit{
        .left = 120, .labelWidth = 2480, .boxWidth = 1500, .pitch = 380, .labelDrop = 20};
    Layout::row(Frame1, circuit, 2080, lblLampName, "选择回路:", cmbLampName);
    Layout::row(Frame1, circuit, 2080 + circuit.pitch, lblLightSS1, "纵向间距(m):", txtLightSS1);
    Layout::row(Frame1, circuit, 2080 + 2 * circuit.pitch, lblPower, "功率(W):", txtPower);
    Layout::row(Frame1, circuit, 2080 + 3 * circuit.pitch, lblLightSS3, "与计算域起点距离(m):", txtLightSS3);
    Layout::inputs({&cmbLampName, &txtLightSS1, &txtPower, &txtLightSS3});
    Layout::captioned(cmdAdd, Frame1, "添加", 4300, 2080, 1200, 380);
    Layout::captioned(cmdDelete, Frame1, "删除", 4300, 2560, 1200, 380);
    Layout::captioned(cmdUpdate, Frame1, "更新", 4300, 3040, 1200, 380);

    Layout::frame(Frame2, *this, "计算区域设置", 6000, 120, 2900, 800);
    Layout::row(Frame2, {.left = 120, .labelWidth = 1440, .labelDrop = 20}, 320, lblSS, "纵向长度S(m)",
                txtSS);

    Image1.place(*this, 9000, 120, 3400, 1980);
    Image1.setStretch(true);

    Layout::frame(Frame3, *this, "计算结果", 6000, 2200, 6400, 3900);
    struct Result {
        platform::Label* label;
        platform::TextBox* box;
        const char* caption;
    };
    const Result results[] = {
        {&lblEE_min, &txtEE_min, "最小照度Emin(lx)"},
        {&lblEE_max, &txtEE_max, "最大照度Emax(lx)"},
        {&lblEE_av, &txtEE_av, "平均照度Eav(lx)"},
        {&lblLL_min, &txtLL_min, "最小亮度Lmin(cd/m^2)"},
        {&lblLL_max, &txtLL_max, "最大亮度Lmax(cd/m^2)"},
        {&lblLL_av, &txtLL_av, "平均亮度Lav(cd/m^2)"},
        {&lblUU_0, &txtUU_0, "总均匀度Uo"},
        {&lblUU_l, &txtUU_l, "纵向均匀度Ul"},
    };
    for (int i = 0; i < 8; ++i) {
        const int column = i % 2;
        const int row = i / 2;
        Layout::row(Frame3,
                    {.left = 120 + column * 3150, .labelWidth = 1950, .boxWidth = 1100, .labelDrop = 20},
                    320 + row * 420, *results[i].label, results[i].caption, *results[i].box);
    }
    txtResult.place(Frame3, 120, 2080, 6100, 1000);
    txtResult.setMultiLine(true);
    pgrBar.place(Frame3, 120, 3200, 6100, 255);
    pgrBar.setVisible(false);

    Layout::captioned(chkDraw, *this, "绘图", 120, 6300, 1200, 300);
    Layout::captioned(lblTip, *this, "", 1500, 6250, 10900, 600);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
    chkDraw.setSilently(1);
    Layout::buttons(*this, 1500, 6900, 1500, 420, 200, {{&cmdCalculate, "计算"}, {&cmdReport, "计算书"}});
    Layout::buttons(*this, 7400, 6900, 1500, 420, 200, {{&cmdPreStep, "<--上一步"}, {&cmdClose, "完成"}});
}

void frmLighting::connectEvents() {
    // A circuit's spacing and power may wait to be chosen; no circuit is laid out at a spacing of 0, and its
    // first lamp may stand before or after the start of the area, but somewhere: a blank place is none.
    platform::Layout::entries({.optionalNumbers = {&txtLightSS1, &txtPower},
                               .refusedNumbers = {&txtLightSS3},
                               .textLists = {&cmbLampName},
                               .aboveZero = {&txtLightSS1, &txtPower},
                               .anyValue = {&txtLightSS3}});
    platform::Connect(lstNN.Click, this, &frmLighting::lstNN_Click);
    platform::Connect(lstAdjust.Click, this, &frmLighting::lstAdjust_Click);
    platform::Connect(lstSegment.Click, this, &frmLighting::lstSegment_Click);
    platform::Connect(cmbLampName.Change, this, &frmLighting::cmbLampName_Change);
    platform::Connect(cmbLampName.Click, this, &frmLighting::cmbLampName_Change);
    platform::Connect(lstLamp.ItemClick, this, &frmLighting::lstLamp_ItemClick);
    platform::Connect(cmdAdd.Click, this, &frmLighting::cmdAdd_Click);
    platform::Connect(cmdDelete.Click, this, &frmLighting::cmdDelete_Click);
    platform::Connect(cmdUpdate.Click, this, &frmLighting::cmdUpdate_Click);
    platform::Connect(cmdCalculate.Click, this, &frmLighting::cmdCalculate_Click);
    platform::Connect(cmdReport.Click, this, &frmLighting::cmdReport_Click);
    platform::Connect(cmdPreStep.Click, this, &frmLighting::cmdPreStep_Click);
    platform::Connect(cmdClose.Click, this, &frmLighting::cmdClose_Click);

    // The calculation reads the switched-on circuits alone; the editors are read by 添加 and 更新, the
    // three lists choose the case shown (opening it is reading its file), and the drawing changes no value.
    std::vector<platform::Control*> results{&txtSS, &txtResult};
    // The area's length is the largest spacing of the circuits switched on, worked out by 计算.
    txtSS.setLocked(true);
    for (platform::TextBox* box : resultBoxes()) {
        results.push_back(box);
        // A figure of the calculation's own: one typed would be replaced unseen.
        box->setLocked(true);
    }
    results_.setSteps({{"计算", results, [this] { kept_.reset(); }}});
    results_.setHint(lblTip);
    results_.feeds(0, {&lstLamp});
    results_.name(lstLamp, "开启回路");
    results_.ignore(
        {&lstNN, &lstAdjust, &lstSegment, &cmbLampName, &txtLightSS1, &txtPower, &txtLightSS3, &chkDraw});
}

std::array<platform::TextBox*, 8> frmLighting::resultBoxes() {
    return {&txtEE_min, &txtEE_max, &txtEE_av, &txtLL_min, &txtLL_max, &txtLL_av, &txtUU_0, &txtUU_l};
}

// ---- Creation and the cases ----

void frmLighting::Form_Load() {
    UserForm_Initialize();
}

void frmLighting::UserForm_Initialize() {
    bIsInitializing = true;
    guarded([this] { platform::Layout::choices(lstAdjust, kModes); });
    guarded([this] { platform::Layout::choices(lstSegment, kZones); });
    guarded([this] { platform::Layout::headings(lstLamp, kLampColumns); });
    guarded([this] { ListRowsOf(Forms::instance<frmDefineLamp>().lstLamp, cmbLampName); });
    guarded([this] { ListRowsOf(Forms::instance<frmBrightness>().lstNN, lstNN); });
    guarded([this] { LoadZoneCase(); });
    bIsInitializing = false;
}

void frmLighting::lstNN_Click() {
    guarded([this] { SaveZoneCase(); });
    LoadChosenCase();
    iCurNN = CasePosition(lstNN.ListIndex());
}

void frmLighting::lstAdjust_Click() {
    guarded([this] { SaveZoneCase(); });
    LoadChosenCase();
    iCurAdjust = CasePosition(lstAdjust.ListIndex());
}

void frmLighting::lstSegment_Click() {
    guarded([this] { SaveZoneCase(); });
    LoadChosenCase();
    iCurSegment = CasePosition(lstSegment.ListIndex());
}

void frmLighting::LoadChosenCase() {
    // The window's creation ends by opening the case its three lists settle on: opening one as each list
    // is filled would read the same case file three more times.
    if (!bIsInitializing) {
        guarded([this] { LoadZoneCase(); });
    }
}

void frmLighting::ZoneFromStep1() {
    const int volume = lstNN.ListIndex();
    const int mode = lstAdjust.ListIndex();
    const int zone = lstSegment.ListIndex();
    const std::string zoneText = zone >= 0 && zone < lstSegment.ListCount() ? lstSegment.List(zone) : "";
    // A volume, speed, length or height of step 1 that is none gives the zone no requirement: step 1 is not
    // asked, and 计算 refuses with why.
    zoneRefused_.reset();
    guarded([&] {
        const bool listed = volume >= 0 && volume < lstNN.ListCount();
        frmBrightness& step1 = Forms::instance<frmBrightness>();
        std::optional<std::string> fault = listed ? step1.tunnelFault() : std::nullopt;
        if (!fault) {
            fault =
                listed ? frmBrightness::VolumeFault(lstNN.List(volume), volume + 1) : step1.volumeRefusal();
        }
        if (fault) {
            zoneRefused_ = "Step 1中" + *fault + (listed ? "，无法得出本区段的亮度要求！" : "");
        }
    });
    if (zoneRefused_) {
        LL_zone = DD_zone = 0;
        setCaption(" Step 3: " + zoneText + "照明计算    亮度(cd/m^2):  长度(m):");
        return;
    }
    guarded([&] {
        frmBrightness& step1 = Forms::instance<frmBrightness>();
        if (volume >= 0 && volume < lstNN.ListCount()) {
            guarded([&] { step1.txtNN.set(lstNN.List(volume)); });
        }
        if (mode >= 0) {
            guarded([&] { step1.lstAdjust.setListIndex(mode); });
        }
        step1.cmdCalculate_Click();
    });
    guarded([&] {
        platform::ListView& rows = Forms::instance<frmBrightness>().lstResult;
        if (zone >= 0 && zone + 1 <= rows.ListItems.Count()) {
            platform::ListItem& row = rows.ListItems(zone + 1);
            LL_zone = vb::Val(row.SubItems(1));
            DD_zone = vb::Val(row.SubItems(2));
        }
    });
    guarded([&] {
        setCaption(" Step 3: " + zoneText + "照明计算    亮度(cd/m^2):" + vb::Format(LL_zone, "0.00") +
                   "  长度(m):" + vb::Format(DD_zone, "0.00"));
    });
}

void frmLighting::LoadZoneCase() {
    const int volume = lstNN.ListIndex();
    const int mode = lstAdjust.ListIndex();
    const int zone = lstSegment.ListIndex();
    // Opening a case is opening the window with its file: what it reads is no change of an input.
    const platform::ResultSteps::Quiet reading(results_);
    ZoneFromStep1();

    const std::string casePath = CasePath(CasePosition(volume), CasePosition(mode), CasePosition(zone));
    std::optional<std::string> bytes;
    if (!casePath.empty()) {
        bytes = textfile::ReadBytes(casePath);
    }
    const bool own = bytes.has_value();
    if (own) {
        app::OwnFilesRead::Note(casePath);
    }
    if (!own) {
        bytes = textfile::ReadBytes(app::TemplateCompanionPath(kExtension));
    }
    std::optional<lighting::LghContents> c;
    if (bytes) {
        c = lighting::ReadLghBytes(*bytes);
        // The template's circuits are laid out for the template's tunnel: on another tunnel a zone the
        // engineer has not laid out has none of them, nor the area and results they gave.
        if (app::TemplateIsForAnotherPublishedTunnel(own ? app::CompanionSource::Project
                                                         : app::CompanionSource::Template)) {
            c->Rows.emplace();
            c->AreaLength.emplace();
            c->Results.fill(std::string());
        }
    }
    const bool damaged = own && (!c->Whole || c->RefusedRowCount);
    if (!c || damaged) {
        // Neither the case nor the template, or a damaged case: what is not read shows empty, not as the
        // case shown before; the drawing switch stays as it was.
        lstLamp.ListItems.Clear();
        txtSS.set("");
        ClearResults();
    }
    const bool setUp = c && ReadCase(*c) && own;
    // Stored results stand only beside inputs a calculation takes: a blank or refused value of the case or
    // of step 2 shows none, as 计算 would leave none.
    if (!storedResultsMayStand()) {
        ClearResults();
    }
    results_.opened();
    noteChangedCircuits();
    openedCase_.reset();
    if (damaged) {
        // The window reads its case again as its lists are filled: a file is named once, not each time.
        if (!namedDamage_ || namedDamage_->first != casePath || namedDamage_->second != *bytes) {
            if (c->RefusedRowCount) {
                platform::CountWithinLimit(*c->RefusedRowCount, lighting::kMaxCaseRows, "开启回路");
            } else {
                platform::MsgBox(std::string(kFileName) + "不完整或已损坏:\r\n" + casePath +
                                     "\r\n文件中未能读入的数据为空.",
                                 platform::vbOKOnly, "出错");
            }
        }
        namedDamage_.emplace(casePath, *bytes);
    }
    // A case read from the template is set up once the engineer changes or calculates it; until then it
    // is written as not set up, so that no report takes the template's circuits for the zone's design.
    notSetUp_.reset();
    if (!setUp) {
        guarded([this] { notSetUp_ = CaseRecords(true).Bytes(); });
    }
    // The case file stays as it is until the engineer changes the case: what opening made of it (a damaged
    // file read, results emptied beside a refused value) is no edit.
    if (own) {
        guarded([&] { openedCase_.emplace(casePath, CaseContents().Bytes()); });
    }
}

bool frmLighting::ReadCase(const lighting::LghContents& c) {
    if (c.Rows) {
        lstLamp.ListItems.Clear();
        for (const lighting::CaseRow& row : *c.Rows) {
            platform::ListItem& item = lstLamp.ListItems.Add(row[0]);
            for (int col = 1; col < 4; ++col) {
                item.setSubItems(col, row[static_cast<std::size_t>(col)]);
            }
        }
    }
    if (c.AreaLength) {
        txtSS.set(*c.AreaLength);
    }
    const std::array<platform::TextBox*, 8> boxes = resultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (c.Results[i]) {
            boxes[i]->set(*c.Results[i]);
        }
    }
    // The case file keeps the figures, not their comparison lines: these are formed again from the figures
    // shown and the zone's requirement, so that a design that fails the norm does not read as if it had
    // none.
    txtResult.set(VerdictOfShownFigures());
    kept_ = c.Kept;
    if (c.Draw) {
        chkDraw.set(*c.Draw ? 1 : 0);
    }
    return c.SetUp;
}

std::string frmLighting::VerdictOfShownFigures() {
    // A comparison of what the boxes show, no reading of inputs by a calculation.
    const platform::QuietReads looking;
    const std::optional<double> average = vb::StrictNumber(txtLL_av.Text());
    if (!average || zoneRefused_) {
        return {};
    }
    frmBrightness& step1 = Forms::instance<frmBrightness>();
    const lighting::RequiredUniformity required =
        lighting::RequiredUniformityFor(step1.txtNN.number().value.value_or(0), step1.optBidirection.Value());
    return lighting::ResultText(*average, LL_zone, vb::StrictNumber(txtUU_0.Text()),
                                vb::StrictNumber(txtUU_l.Text()), required);
}

bool frmLighting::CaseNotSetUp() {
    return notSetUp_ && *notSetUp_ == CaseRecords(true).Bytes();
}

std::string frmLighting::OpenCasePath() const {
    if (modPublic::ProjectFile.empty() || bIsInitializing) {
        return {};
    }
    return CasePath(iCurNN, iCurAdjust, iCurSegment);
}

scheme::SchemeWriter frmLighting::CaseContents() {
    return CaseRecords(!CaseNotSetUp());
}

scheme::SchemeWriter frmLighting::CaseRecords(bool setUp) {
    // The case file keeps the boxes as they stand, an emptied result blank.
    const platform::ResultSteps::Printing printing;
    std::vector<lighting::CaseRow> rows;
    for (int i = 1; i <= lstLamp.ListItems.Count(); ++i) {
        platform::ListItem& item = lstLamp.ListItems(i);
        rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3)});
    }
    std::array<std::string, lighting::kCaseResults> results;
    const std::array<platform::TextBox*, 8> boxes = resultBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        results[i] = boxes[i]->Text();
    }
    return lighting::WriteLgh(rows, txtSS.Text(), results, chkDraw.Value() == 1, setUp, kept_);
}

bool frmLighting::CaseUntouched(const std::string& path, const std::string& bytes) const {
    return openedCase_ && openedCase_->first == path && openedCase_->second == bytes;
}

bool frmLighting::SaveZoneCase() {
    const std::string path = OpenCasePath();
    if (path.empty()) {
        return true;
    }
    const scheme::SchemeWriter contents = CaseContents();
    // The file stays as it is until the engineer changes the case: what opening made of it is no edit.
    if (CaseUntouched(path, contents.Bytes())) {
        return true;
    }
    return app::SaveCompanionFile(contents, path, kFileName);
}

std::vector<lighting::CircuitCells> frmLighting::Step2Circuits() {
    std::vector<lighting::CircuitCells> rows;
    platform::ListView& circuits = Forms::instance<frmDefineLamp>().lstLamp;
    for (int d = 1; d <= circuits.ListItems.Count(); ++d) {
        rows.push_back(CellsOf(circuits.ListItems(d)));
    }
    return rows;
}

void frmLighting::ShowAgain() {
    // Step 1 may have been changed meanwhile: the open zone's requirement is its own again, and so are the
    // comparison lines of the figures shown.
    ZoneFromStep1();
    if (results_.computed(0)) {
        txtResult.set(VerdictOfShownFigures());
    }
    noteChangedCircuits();
}

void frmLighting::noteChangedCircuits() {
    // The case keeps the power of each circuit it switches on as it was picked, and beside its results the
    // step-2 circuits they were computed with; step 2 holds the circuits by name and may have been changed
    // since. The names and texts are shortened, so that a long one costs the line no more than a short one.
    guarded([this] {
        std::vector<std::pair<std::string, std::string>> switchedOn;
        for (int i = 1; i <= lstLamp.ListItems.Count(); ++i) {
            switchedOn.emplace_back(lstLamp.ListItems(i).Text(), lstLamp.ListItems(i).SubItems(2));
        }
        const auto [emptied, power] = lighting::ChangedCircuits(kept_, switchedOn, Step2Circuits());
        if (!emptied.empty()) {
            // The results line, where the comparison stood, says why it is gone.
            results_.empty(0);
            txtResult.set(power.empty() ? emptied : emptied + "\r\n" + power);
        } else if (!power.empty()) {
            // The results stand, and so do the comparison lines of a window shown again: the note goes
            // below the words the line shows, which are no figure computed with.
            const std::string shown = platform::ResultSteps::ValueOf(txtResult);
            if (!shown.ends_with(power)) {
                txtResult.set(shown.empty() ? power : shown + "\r\n" + power);
            }
        }
    });
}

// ---- The circuit editor ----

void frmLighting::cmbLampName_Change() {
    guarded([this] {
        platform::ListView& circuits = Forms::instance<frmDefineLamp>().lstLamp;
        const std::string name = cmbLampName.Text();
        for (int i = 1; i <= circuits.ListItems.Count(); ++i) {
            platform::ListItem& row = circuits.ListItems(i);
            if (row.Text() == name) {
                txtLightSS1.set(row.SubItems(7));
                txtPower.set(row.SubItems(2));
                return;
            }
        }
    });
}

void frmLighting::lstLamp_ItemClick(platform::ListItem& item) {
    guarded([&] {
        cmbLampName.setText(item.Text());
        txtLightSS1.set(item.SubItems(1));
        txtPower.set(item.SubItems(2));
        txtLightSS3.set(item.SubItems(3));
    });
}

bool frmLighting::circuitTaken(const char* done) {
    const std::pair<platform::TextBox*, const char*> boxes[] = {
        {&txtLightSS1, "纵向间距(m)"}, {&txtPower, "功率(W)"}, {&txtLightSS3, "与计算域起点距离(m)"}};
    for (const auto& [box, name] : boxes) {
        const platform::Reading value = box->number();
        if (!value && !(box->entry() == platform::TextBox::Entry::OptionalNumber &&
                        box->Text().find_first_not_of(" \t") == std::string::npos)) {
            platform::MsgBox(value.named(name) + ", 开启回路未" + done + ".", platform::vbOKOnly,
                             kErrorTitle);
            return false;
        }
    }
    return true;
}

void frmLighting::cmdAdd_Click() {
    guarded([this] {
        if (!platform::RoomForAnotherRow(lstLamp.ListItems.Count(), lighting::kMaxCaseRows, "开启回路") ||
            !circuitTaken("添加")) {
            return;
        }
        platform::ListItem& item = lstLamp.ListItems.Add(cmbLampName.Text());
        item.setSubItems(1, txtLightSS1.Text());
        item.setSubItems(2, txtPower.Text());
        item.setSubItems(3, txtLightSS3.Text());
    });
}

void frmLighting::cmdUpdate_Click() {
    guarded([this] {
        platform::ListItem* item = lstLamp.ListItems.Count() > 0 ? lstLamp.SelectedItem() : nullptr;
        if (item == nullptr || !circuitTaken("更新")) {
            return;
        }
        item->setText(cmbLampName.Text());
        item->setSubItems(1, txtLightSS1.Text());
        item->setSubItems(2, txtPower.Text());
        item->setSubItems(3, txtLightSS3.Text());
    });
}

void frmLighting::cmdDelete_Click() {
    guarded([this] {
        if (platform::ListItem* item = lstLamp.SelectedItem()) {
            lstLamp.ListItems.Remove(item->Index());
        }
    });
}

// ---- Data exchange ----

void frmLighting::UpdateData(bool flag) {
    if (flag) {
        frmDefineLamp& step2 = Forms::instance<frmDefineLamp>();
        auto count = [](const std::string& text, std::int16_t& target) {
            const std::optional<double> n = vb::StrictNumber(text);
            if (!n) {
                return;
            }
            if (const auto whole = vb::CInt(*n)) {
                target = *whole;
            }
        };
        guarded([&] { count(step2.txtCalPointCount2.Text(), CalPointCount2); });
        guarded([&] { count(step2.txtCalPointCount1.Text(), CalPointCount1); });
        // Read after the calculation's refusal: each holds a value it can have.
        guarded([&] { WW = step2.txtWW.number().value.value_or(0); });
        guarded([&] { dDistanceToCalArea = step2.txtDistanceToCalArea.number().value.value_or(0); });
        return;
    }
    auto f = [](double v) { return vb::Format(v, "0.00"); };
    txtEE_min.set(f(EE_min));
    txtEE_max.set(f(EE_max));
    txtEE_av.set(f(EE_av));
    txtLL_min.set(f(LL_min));
    txtLL_max.set(f(LL_max));
    txtLL_av.set(f(LL_av));
    txtUU_0.set(f(UU_0));
    txtUU_l.set(f(UU_l));
    txtSS.set(f(SS));
}

void frmLighting::ClearResults() {
    for (platform::TextBox* box : resultBoxes()) {
        box->set("");
    }
    txtResult.set("");
    // The length of the calculation area is the calculation's too (the longest spacing switched on).
    txtSS.set("");
    kept_.reset();
}

// ---- The calculation ----

void frmLighting::cmdCalculate_Click() {
    guarded([this] { Calculate(); });
}

std::optional<std::string> frmLighting::Calculate() {
    // A refused calculation leaves no result of the inputs it was refused for: the boxes it would have
    // replaced are emptied, so that no earlier calculation passes for one of the grid and lamps shown.
    std::optional<std::string> refused;
    results_.run(0, "计算", [&] {
        refused = CalculateGrid();
        return !refused;
    });
    if (!refused) {
        // A case the engineer has calculated is set up, also when a change empties its results again and
        // leaves the records of the template.
        notSetUp_.reset();
    }
    return refused;
}

std::optional<std::string> frmLighting::areaOrRowRefused(std::vector<std::pair<double, double>>& placed) {
    // What step 2 holds for the area is no figure when it holds no value it can have (blank, no number, 0).
    frmDefineLamp& step2 = Forms::instance<frmDefineLamp>();
    const std::pair<platform::TextBox*, const char*> needed[] = {
        {&step2.txtWW, "路面宽度(m)"},
        {&step2.txtDistanceToCalArea, "与观察点距离(m)"},
        {&step2.txtCalPointCount1, "计算点个数:纵向"},
        {&step2.txtCalPointCount2, "计算点个数:横向"}};
    for (const auto& [box, caption] : needed) {
        if (const platform::Reading value = box->number(); !value) {
            return "Step 2中" + value.named(caption);
        }
    }
    // Each switched-on circuit's spacing and the place of its first lamp, as its row holds them: a blank
    // cell is none (the editor takes none).
    placed.clear();
    for (int i = 1; i <= lstLamp.ListItems.Count(); ++i) {
        platform::ListItem& on = lstLamp.ListItems(i);
        const platform::Reading spacing = platform::ReadNumber(on.SubItems(1), platform::Domain::AboveZero);
        const platform::Reading distance = platform::ReadNumber(on.SubItems(3), platform::Domain::Any, false);
        if (!spacing || !distance) {
            return "开启回路第" + std::to_string(i) + "行的" +
                   (!spacing ? spacing.named("纵向间距(m)") : distance.named("与计算域起点距离(m)"));
        }
        placed.emplace_back(*spacing, *distance);
    }
    return std::nullopt;
}

bool frmLighting::storedResultsMayStand() {
    const platform::QuietReads looking; // a look at what the case stands on, no calculation of it
    std::vector<std::pair<double, double>> placed;
    if (areaOrRowRefused(placed)) {
        return false;
    }
    // The results were computed with the circuits of the names switched on then.
    std::vector<std::string> names;
    for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
        names.push_back(lstLamp.ListItems(r).Text());
    }
    if (kept_) {
        const lighting::KeptCircuits now = lighting::KeepCircuits(names, Step2Circuits());
        if (!std::ranges::equal(now, *kept_, [](const auto& a, const auto& b) { return a.Name == b.Name; })) {
            return false;
        }
    }
    platform::ListView& circuits = Forms::instance<frmDefineLamp>().lstLamp;
    for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
        for (int d = 1; d <= circuits.ListItems.Count(); ++d) {
            if (circuits.ListItems(d).Text() == lstLamp.ListItems(r).Text() &&
                lighting::UnfilledCircuitFigure(CellsOf(circuits.ListItems(d)))) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> frmLighting::CalculateGrid() {
    auto refuse = [](const std::string& message) -> std::optional<std::string> {
        platform::MsgBox(message, platform::vbOKOnly, kErrorTitle);
        return message;
    };

    if (zoneRefused_) {
        ClearResults();
        return refuse(*zoneRefused_);
    }
    std::vector<std::pair<double, double>> placed;
    if (const std::optional<std::string> refused = areaOrRowRefused(placed)) {
        ClearResults();
        return refuse(*refused + ", 无法计算照度和亮度.");
    }
    UpdateData(true);
    // A count asked for beyond the limits is refused before anything is laid out or allocated, also one
    // too large for the 16-bit counts, which would otherwise keep their previous value.
    {
        frmDefineLamp& step2 = Forms::instance<frmDefineLamp>();
        const std::optional<long long> along = lighting::AskedCount(step2.txtCalPointCount1.Text());
        const std::optional<long long> across = lighting::AskedCount(step2.txtCalPointCount2.Text());
        if (along && across && *along > 0 && *across > 0) {
            const long long points = lighting::AskedProduct(*along, *across, lighting::kMaxGridPoints);
            if (!platform::CountWithinLimit(points, lighting::kMaxGridPoints, "计算点")) {
                return std::string("计算点过多");
            }
        }
    }
    SS = 0;
    for (const auto& [spacing, distance] : placed) {
        SS = std::max(SS, spacing);
    }

    switch (lighting::CheckGrid(SS, CalPointCount1, CalPointCount2)) {
    case lighting::GridCheck::Spacing:
        return refuse(kSpacingMessage);
    case lighting::GridCheck::EvenAcross:
        return refuse(kEvenMessage);
    case lighting::GridCheck::Ok:
        break;
    }

    // The lamps: every step-2 circuit of the name counts, also a name listed twice there.
    frmDefineLamp& step2 = Forms::instance<frmDefineLamp>();
    LampPoints.clear();
    std::vector<std::string> tooDense;
    // The counts first, so that a circuit asking for a huge number of lamps allocates nothing.
    long long lampCount = 0;
    for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
        platform::ListItem& on = lstLamp.ListItems(r);
        for (int d = 1; d <= step2.lstLamp.ListItems.Count(); ++d) {
            platform::ListItem& circuit = step2.lstLamp.ListItems(d);
            if (circuit.Text() != on.Text()) {
                continue;
            }
            const std::vector<std::string> cells = CellsOf(circuit);
            if (const std::optional<std::string> unfilled = lighting::UnfilledCircuitFigure(cells)) {
                ClearResults();
                return refuse("Step 2中" + on.Text() + "的" + *unfilled + ", 无法计算照度和亮度.");
            }
            const long long along = lighting::AskedCount(cells[12]).value_or(0);
            const long long across = lighting::AskedCount(cells[14]).value_or(0);
            if (along > 0 && across > 0) {
                const long long perPosition =
                    lighting::AskedProduct(along, across, lighting::kMaxLampsPerPosition);
                if (!platform::CountWithinLimit(perPosition, lighting::kMaxLampsPerPosition,
                                                "回路 " + on.Text() + " 每个灯位的灯具")) {
                    return std::string("灯具过多");
                }
            }
            const auto& [spacing, distance] = placed[static_cast<std::size_t>(r - 1)];
            const long long count =
                lighting::CircuitLampCount(spacing, distance, SS, lighting::LayoutFromRow(cells));
            lampCount = count > lighting::kMaxLamps ? count : lampCount + count;
            if (!platform::CountWithinLimit(lampCount, lighting::kMaxLamps, "灯具")) {
                return std::string("灯具过多");
            }
        }
    }
    for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
        platform::ListItem& on = lstLamp.ListItems(r);
        const auto& [spacing, distance] = placed[static_cast<std::size_t>(r - 1)];
        for (int d = 1; d <= step2.lstLamp.ListItems.Count(); ++d) {
            platform::ListItem& circuit = step2.lstLamp.ListItems(d);
            if (circuit.Text() != on.Text()) {
                continue;
            }
            lighting::CircuitLamps lamps = lighting::LayOutCircuit(on.Text(), spacing, distance, SS,
                                                                   lighting::LayoutFromRow(CellsOf(circuit)));
            if (lamps.StepTooSmall &&
                std::find(tooDense.begin(), tooDense.end(), on.Text()) == tooDense.end()) {
                tooDense.push_back(on.Text());
            }
            LampPoints.insert(LampPoints.end(), lamps.Lamps.begin(), lamps.Lamps.end());
        }
    }
    if (!tooDense.empty()) {
        std::string names;
        for (const std::string& n : tooDense) {
            names += (names.empty() ? "" : ", ") + n;
        }
        return refuse("下列回路的纵向间距过小, 灯具位置的间距取整后为0m, 无法布置灯具:\r\n" + names);
    }
    if (LampPoints.empty()) {
        ClearResults();
        return refuse("没有开启的灯具回路: 开启回路列表为空, 或其回路名称在第二步的灯具回路中没有定义, "
                      "无灯具可计算.");
    }

    const std::string roadType = step2.cmbRoadType.Text();
    if (!modPublic::ReadTable(roadType, modPublic::RoadLuminanceTable, "")) {
        ClearResults();
        return refuse("表文件中找不到路面 \"" + roadType + "\" 的简化亮度系数表, 无法计算路面亮度.");
    }

    platform::cad::ModelSpace* space = nullptr;
    if (chkDraw.Value() == 1) {
        platform::cad::Application* cad = platform::cad::Application::Attach();
        if (cad == nullptr) {
            platform::MsgBox("创建AutoCAD文档失败，请手动打开AutoCAD软件，并新建文档后，再试！",
                             platform::vbOKOnly, "创建AutoCAD文档出错");
            return std::string("创建AutoCAD文档失败");
        }
        guarded([&] { cad->setVisible(true); });
        space = &cad->activeDocument().modelSpace();
        for (const lighting::LampPoint& lamp : LampPoints) {
            const auto& p = lamp.Pos;
            space->AddCircle(Scaled(p[0], p[1], p[2]), 10).setLayer(kDrawingLayer).setColor(kLampColor);
            space
                ->AddText(LastCharacter(lamp.Name),
                          {kDrawingScale * p[0] + 20, kDrawingScale * p[1], kDrawingScale * p[2]}, 20)
                .setLayer(kDrawingLayer)
                .setColor(kLampColor);
        }
    }

    CalPoints = lighting::GridPoints(SS, WW, CalPointCount1, CalPointCount2);
    if (space != nullptr) {
        for (const auto& p : CalPoints) {
            space->AddPoint(Scaled(p[0], p[1], p[2])).setLayer(kDrawingLayer).setColor(kPointColor);
        }
    }

    const lighting::Point3 observer = lighting::Observer(dDistanceToCalArea, WW);
    modPublic::ClearMissingLampModels();
    pgrBar.setMax(static_cast<int>(CalPoints.size()));
    pgrBar.setValue(0);
    pgrBar.setVisible(true);
    // The circuits and intensity tables are read once, then the points are shared among the cores.
    const modPublic::PreparedLamps prepared = modPublic::PrepareLamps(LampPoints);
    const std::vector<lighting::PointValue> values =
        lighting::SumOverLamps(prepared.Lamps, CalPoints, observer, modPublic::RoadLuminanceTable,
                               CalculationThreads, [this](int done) { pgrBar.setValue(done); });
    pgrBar.setVisible(false);

    // Lamps without an intensity table give no light: their zeros are no result.
    const std::vector<std::string>& missing = modPublic::MissingLampModels();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) {
            names += (names.empty() ? "" : ", ") + (m.empty() ? std::string("(未填型号)") : m);
        }
        ClearResults();
        return refuse(
            "下列灯具型号在灯具光强表文件 ConfigFiles\\Icr.txt 中没有光强表, 无法计算照度和亮度:\r\n" +
            names + "\r\n请先在该文件中加入这些型号的光强表.");
    }

    const lighting::LightingSummary s = lighting::Summarise(values);
    EE_min = s.EE_min;
    EE_max = s.EE_max;
    EE_av = s.EE_av;
    LL_min = s.LL_min;
    LL_max = s.LL_max;
    LL_av = s.LL_av;
    LL_min_p = s.LL_min_p;
    LL_max_p = s.LL_max_p;
    UU_0 = s.UU_0.value_or(0);
    UU_l = s.UU_l.value_or(0);

    frmBrightness& step1 = Forms::instance<frmBrightness>();
    const lighting::RequiredUniformity required =
        lighting::RequiredUniformityFor(step1.txtNN.number().value.value_or(0), step1.optBidirection.Value());
    txtResult.set(lighting::ResultText(LL_av, LL_zone, s.UU_0, s.UU_l, required));
    UpdateData(false);
    {
        std::vector<std::string> names;
        for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
            names.push_back(lstLamp.ListItems(r).Text());
        }
        kept_ = lighting::KeepCircuits(names, Step2Circuits());
    }
    // A uniformity that cannot be formed shows no number rather than a stale or made-up one.
    if (!s.UU_0) {
        txtUU_0.set("");
    }
    if (!s.UU_l) {
        txtUU_l.set("");
    }

    if (space != nullptr) {
        for (std::size_t k = 0; k < CalPoints.size() && k < values.size(); ++k) {
            const auto& p = CalPoints[k];
            const double x = kDrawingScale * p[0] + 20;
            const double y = kDrawingScale * p[1];
            const double z = kDrawingScale * p[2];
            space->AddText(vb::Format(values[k].E, "0.00"), {x, y + 20, z}, 20)
                .setLayer(kDrawingLayer)
                .setColor(kIlluminanceColor);
            space->AddText(vb::Format(values[k].L, "0.00"), {x, y - 20, z}, 20)
                .setLayer(kDrawingLayer)
                .setColor(kLuminanceColor);
        }
        guarded([] { platform::cad::zoomExtents(); });
    }
    return std::nullopt;
}

// ---- Report and navigation ----

void frmLighting::cmdReport_Click() {
    // An unnamed project has no file to write to: refused before anything is calculated or opened.
    const std::optional<std::string> path = jetfan::ProjectOutputPath(lighting::kLightingReportName, ".rpt");
    if (!path) {
        return;
    }
    const std::string projectName = frmReq::ReportProjectName();
    std::vector<std::string> lines = lighting::LightingReportHead(projectName);
    bool numeric = true;
    guarded([&] { numeric = Forms::instance<frmDefineLamp>().optNumeric.Value(); });

    for (int i = 0; i < lstSegment.ListCount(); ++i) {
        if (lstSegment.ListIndex() != i) {
            guarded([&] { lstSegment.setListIndex(i); });
        }
        lighting::LightingZoneBlock block;
        block.Zone = lstSegment.List(i);
        block.Numeric = numeric;
        // A zone the engineer never set up would print the template's circuits and results as its own.
        block.SetUp = !CaseNotSetUp();
        if (!block.SetUp) {
            const std::vector<std::string> zoneLines = lighting::LightingZoneLines(block);
            lines.insert(lines.end(), zoneLines.begin(), zoneLines.end());
            continue;
        }
        chkDraw.set(0);
        guarded([&] { block.Refused = Calculate(); });
        for (int r = 1; r <= lstLamp.ListItems.Count(); ++r) {
            platform::ListItem& item = lstLamp.ListItems(r);
            block.Rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3)});
        }
        const std::array<platform::TextBox*, 8> boxes = resultBoxes();
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            // A refused zone prints why instead of its figures, which are then emptied.
            block.Results[k] = results_.shownResult(*boxes[k]).value_or("");
        }
        const std::vector<std::string> zoneLines = lighting::LightingZoneLines(block);
        lines.insert(lines.end(), zoneLines.begin(), zoneLines.end());
    }
    jetfan::PublishSchemeText(*path, lines, true, "照明计算书", "计算书");
}

void frmLighting::cmdPreStep_Click() {
    guarded([this] { SaveZoneCase(); });
    guarded([this] { Hide(); });
}

void frmLighting::cmdClose_Click() {
    guarded([this] { SaveZoneCase(); });
    // Steps 1 and 2 wrote their files when the engineer moved on from them; their unload writes nothing.
    guarded([this] { Forms::unload(*this); });
    guarded([] { Forms::unload<frmDefineLamp>(); });
    guarded([] { Forms::unload<frmBrightness>(); });
}

void frmLighting::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box returns to step 2 and drops the open case's changes only when the engineer says so;
    // Finish and Back have saved it already.
    if (unloadMode == platform::vbFormControlMenu) {
        guarded([&] {
            const std::string bytes = CaseContents().Bytes();
            const std::string path = CaseUntouched(OpenCasePath(), bytes) ? "" : OpenCasePath();
            if (!platform::CloseBoxMayClose(path, bytes, [this] { return SaveZoneCase(); })) {
                cancel = 1;
            }
        });
    }
}
