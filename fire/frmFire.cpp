// SPDX-License-Identifier: GPL-3.0-or-later
#include "fire/frmFire.h"

#include "app/change_hint.h"
#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "app/hint_line.h"
#include "app/modPublic.h"
#include "app/stored_text.h"
#include "fire/fire_file.h"
#include "fire/fire_scheme.h"
#include "jetfan/scheme_output.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using app::guarded;
using platform::Forms;

namespace {

constexpr int kPitch = 390;
const char* const kTableName = "火灾设备控制表";
/// Above this natural wind [m/s] (the spinner's top) the table would run without end.
constexpr double kMaxTableWind = 10;
/// The line, and the box, of a table asked for without a fire point.
const char* const kNoFirePoint = "火灾位置列表中没有火灾点，火灾设备控制表未列出设备控制方案。";

frmReq& mainWindow() {
    return Forms::instance<frmReq>();
}

constexpr const char* kExtension = ".fir";
/// Step 2's natural wind as 收集信息 records it.
const char* const kCollectedWind = "隧道内自然风速vn";
const char* const kCollectTitle = "收集信息";
/// The title of what a click on a fire point says.
const char* const kSchemeTitle = "火灾点设备控制方案";
/// The window's steps: the smoke flow at the fire point, then its control scheme.
constexpr int kDemand = 0, kScheme = 1;

// A spinner set from code follows its box silently: its Change handler would rewrite the box with the
// whole number and so change the value the project holds (a fire size of 12.5 would become 12). A box
// holding no number leaves the spinner where it stands.
void followBox(platform::UpDown& spinner, const std::string& text, double scale = 1) {
    if (const std::optional<double> number = vb::StrictNumber(text)) {
        if (const std::optional<vb::Integer> v = vb::CInt(*number * scale)) {
            spinner.setSilently(*v);
        }
    }
}

/// A value the main window or step 2 publishes, as a calculation may take it: its number, or the sentence
/// naming the box it lacks in ("主窗口第1页的空气密度未填"). A blank step 2 takes as 0 (a still natural wind)
/// comes with its note, said as step 2's jet balance says it. Every published value this window computes
/// with is read here, so that none is taken as the bare number a lacking one leaves behind.
platform::Reading published(const double& value) {
    platform::Reading reading = modPublic::ReadingOf(value);
    if (reading && !reading.why.empty()) {
        reading.why += "。";
    }
    return reading;
}

/// A station a list row holds, or why it is none.
platform::Reading stationOf(const std::string& text) {
    platform::Reading r = platform::ReadNumber(text, platform::Domain::Any, false);
    if (r) {
        if (std::optional<std::string> outside = app::station_range_problem(*r)) {
            return {std::nullopt, *outside};
        }
    }
    return r;
}

/// Whether a demand shown as `flow` is one a scheme can be computed with.
bool carriesScheme(const std::string& flow) {
    const std::optional<double> q = vb::StrictNumber(flow);
    return q && std::isfinite(*q) && *q > 0;
}

std::vector<std::string> rowsOf(platform::ListView& list) {
    std::vector<std::string> rows;
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        rows.push_back(list.ListItems(i).Text());
    }
    return rows;
}

} // namespace

frmFire::frmFire() {
    buildControls();
    connectEvents();
}

void frmFire::buildControls() {
    using platform::Layout;
    Layout::window(*this, "火灾分析模块(适用于纵向排烟和半横向集中排烟模式)", 11400, 8950);
    const Layout::Column rows{.left = 120,
                              .labelWidth = 2130,
                              .boxWidth = 1255,
                              .pitch = kPitch,
                              .labelDrop = 30,
                              .labelHeight = platform::kBoxHeight};

    // Left column: the fire and the jet fans.
    int y = layout_.column(*this, rows.at(120, 2130, 1000), 120, {{"火灾规模(MW)", &txtMW, &lblMW}});
    udMW.place(*this, 3250, 120, 255, platform::kBoxHeight);
    udMW.setMin(5);
    udMW.setMax(100);
    udMW.setIncrement(5);
    udMW.setSilently(5);
    y = layout_.column(*this, rows, y,
                       {{"火灾需风量(m^3/s):", &txtQ, &lblQ},
                        {"射流风机型号:", &cmbJetModel, &lblJetModel},
                        {"位置摩阻损失折减系数", &txteta, &lbleta},
                        {"阻塞车辆数:", &txtBlockVehNum, &lblBlockVehNum}});
    // The boxes sit as far left as the longest caption allows, so that the model box shows the longest
    // model name whole and still ends short of the frames on the right.
    cmbJetModel.setWidth(1950);
    // The demand is the main window's for the fire size at the fire point: every calculation works it out
    // again, so a typed figure would be used by none.
    txtQ.setLocked(true);
    Layout::captioned(chkAirExpand, *this, "考虑空气升温后体积膨胀", 120, y, 4000);
    y += kPitch;
    layout_.column(*this, rows.at(120, 2780, 800), y, {{"空气吸热占火灾规模比例(%):", &txtRatio, &lblRatio}});
    udRatio.place(*this, 3700, y, 255, platform::kBoxHeight);
    udRatio.setMin(0);
    udRatio.setMax(100);
    udRatio.setIncrement(1);
    udRatio.setSilently(70);
    y += kPitch;
    Layout::captioned(chkTranverse, *this, "采用独立排烟道横向排烟", 120, y, 4000);
    y += kPitch;
    Layout::captioned(chkNaturalWind, *this, "考虑洞内自然风(洞口两端气压差)", 120, y, 4000);
    y += kPitch;
    Layout::captioned(chkUseJetOnly, *this, "仅利用射流风机进行气流控制", 120, y, 4000);
    chkUseJetOnly.setSilently(1);
    chkUseJetOnly.setEnabled(false);
    y += kPitch;

    Layout::frame(frmVentMode, *this, "通风模式", 120, y, 4000, 1260);
    Layout::captioned(optVentMode1, frmVentMode, "纯射流风机纵向通风", 120, 240, 3700);
    Layout::captioned(optVentMode2, frmVentMode, "单竖井", 120, 240 + platform::kBoxHeight, 3700);
    Layout::captioned(optVentMode3, frmVentMode, "多竖井", 120, 240 + 2 * platform::kBoxHeight, 3700);
    optVentMode1.setSilently(true);
    y += 1320;

    Layout::frame(Frame1, *this, "交通模式", 120, y, 4000, 1800);
    Layout::captioned(optTrafficMode1, Frame1, "单向交通", 120, 240, 1700);
    Layout::captioned(optTrafficMode2, Frame1, "双向交通", 1900, 240, 1700);
    optTrafficMode1.setSilently(true);
    Layout::frame(frmBidirectionVent, Frame1, "双向交通正常通风方向", 120, 620, 3760, 1060);
    Layout::captioned(optBDVentDirection1, frmBidirectionVent, "从小桩号到大桩号", 120, 240, 3400);
    Layout::captioned(optBDVentDirection2, frmBidirectionVent, "从大桩号到小桩号", 120,
                      240 + platform::kBoxHeight, 3400);
    optBDVentDirection1.setSilently(true);

    // Right part: natural wind, exhaust duct, the two station lists, the result and the buttons.
    const int x = 4300;
    Layout::frame(frmNaturalWind, *this, "洞内自然风方向", x, 120, 3300, 1400);
    Layout::captioned(optNaturalWindDirection1, frmNaturalWind, "从小桩号到大桩号", 120, 240, 3000);
    Layout::captioned(optNaturalWindDirection2, frmNaturalWind, "从大桩号到小桩号", 120,
                      240 + platform::kBoxHeight, 3000);
    optNaturalWindDirection1.setSilently(true);
    layout_.column(frmNaturalWind, rows.at(120, 1180, 1000), 900, {{"风速(m/s):", &txtvn}});
    udvn.place(frmNaturalWind, 2300, 900, 255, platform::kBoxHeight);
    udvn.setMin(0);
    udvn.setMax(100);
    udvn.setIncrement(5);
    udvn.setSilently(0);

    Layout::frame(frmExsmokeRange, *this, "横向排烟区段", x + 3400, 120, 3500, 1400);
    layout_.column(frmExsmokeRange, rows.at(120, 1280, 1800), 300,
                   {{"起始桩号:", &txtExsmokePile1}, {"终止桩号:", &txtExsmokePile2}});

    // The two station lists share one shape: the list, its entry box below, its buttons beside.
    struct Stations {
        platform::Frame& frame;
        const char* title;
        int left;
        platform::ListView& list;
        platform::TextBox& edit;
        platform::CommandButton &add, &del, &update;
    };
    for (const Stations& s :
         {Stations{frmLocation, "火灾位置列表", x, lstFireLoc, txtFirePile, cmdFireLocAdd, cmdFireLocDelete,
                   cmdFireLocUpdate},
          Stations{frmExsmokePile, "可用的排烟口桩号(包括进出洞口桩号)", x + 3400, lstExsmokePile,
                   txtExsmokePile, cmdExsmokeAdd, cmdExsmokeDelete, cmdExsmokeUpdate}}) {
        Layout::frame(s.frame, *this, s.title, s.left, 1620, 3300, 3900);
        s.list.place(s.frame, 120, 300, 2300, 2700);
        layout_.column(s.frame, rows.at(120, 640, 1660), 3100, {{"桩号:", &s.edit}});
        Layout::buttonColumn(s.frame, 2520, 300, 660, platform::kBoxHeight + 60,
                             kPitch - platform::kBoxHeight,
                             {{&s.add, "添加"}, {&s.del, "删除"}, {&s.update, "更新"}});
    }

    Layout::buttons(*this, x, 6960, 1500, 420, 200,
                    {{&cmdCollect, "收集信息"}, {&cmdControlScheme, "设备控制方案"}});
    Layout::buttons(*this, x + 5200, 6960, 1500, 420, 0, {{&cmdClose, "关闭(&C)"}});
    // Above the buttons, but the last stop of Tab: it only shows the result of a click.
    txtResult.place(*this, x, 5620, 6700, 1200);
    txtResult.setMultiLine(true);
    lblTip.place(*this, 120, 7480, 11000, 840);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);

    // The initial states follow the enabling rules: no expansion, no duct, no wind, one-way traffic.
    chkAirExpand_Click();
    chkNaturalWind_Click();
    chkTranverse_Click();
    optTrafficMode1_Click();
}

void frmFire::connectEvents() {
    // The window keeps the button face, but every box of it holds a number it computes with.
    // A fire point or a port is a station, and no row is one without it; the share of the fire heating the
    // air enters the fire pressure whether or not the expansion is ticked, and no share is no 0 %. A still
    // wind and no blocked vehicles are 0; the wind's direction is chosen beside its speed.
    platform::Layout::entries(
        {.refusedNumbers = {&txtRatio, &txtFirePile, &txtExsmokePile},
         .numbers = {&txtMW, &txtQ, &txteta, &txtBlockVehNum, &txtRatio, &txtvn, &txtExsmokePile1,
                     &txtExsmokePile2, &txtFirePile, &txtExsmokePile},
         .textLists = {&cmbJetModel},
         .aboveZero = {&txtMW, &txtQ, &txteta},
         .zeroOrAbove = {&txtRatio, &txtBlockVehNum, &txtvn},
         .anyValue = {&txtExsmokePile1, &txtExsmokePile2, &txtFirePile, &txtExsmokePile}});
    txtRatio.setMarkedWhileDisabled();
    // The smoke flow at the fire point, worked out by the main window, and the scheme resting on it. The
    // flow follows the fire size at once; the edit boxes of the lists, the ventilation mode (which scheme
    // file 收集信息 reads) and the spinners (their boxes are the inputs) are read by no calculation.
    results_.setSteps({{"火灾需风量计算", {}}, {"火灾点设备控制方案计算", {&txtResult}}});
    results_.setHint(lblTip);
    results_.feeds(kDemand, {&lstFireLoc, &lstExsmokePile});
    results_.name(lstFireLoc, "火灾点桩号");
    results_.name(lstExsmokePile, "排烟口桩号");
    results_.ignore(
        {&txtQ, &txtFirePile, &txtExsmokePile, &optVentMode1, &chkUseJetOnly, &udMW, &udRatio, &udvn});
    // A station far beyond any tunnel is a typo: marked where it is typed.
    for (platform::TextBox* box : {&txtFirePile, &txtExsmokePile}) {
        box->setRangeCheck(app::station_range_problem);
    }
    platform::Connect(chkAirExpand.Click, this, &frmFire::chkAirExpand_Click);
    platform::Connect(chkNaturalWind.Click, this, &frmFire::chkNaturalWind_Click);
    platform::Connect(chkTranverse.Click, this, &frmFire::chkTranverse_Click);
    platform::Connect(cmdClose.Click, this, &frmFire::cmdClose_Click);
    platform::Connect(cmdCollect.Click, this, &frmFire::cmdCollect_Click);
    platform::Connect(cmdControlScheme.Click, this, &frmFire::cmdControlScheme_Click);
    platform::Connect(cmdExsmokeAdd.Click, this, &frmFire::cmdExsmokeAdd_Click);
    platform::Connect(cmdExsmokeDelete.Click, this, &frmFire::cmdExsmokeDelete_Click);
    platform::Connect(cmdExsmokeUpdate.Click, this, &frmFire::cmdExsmokeUpdate_Click);
    platform::Connect(cmdFireLocAdd.Click, this, &frmFire::cmdFireLocAdd_Click);
    platform::Connect(cmdFireLocDelete.Click, this, &frmFire::cmdFireLocDelete_Click);
    platform::Connect(cmdFireLocUpdate.Click, this, &frmFire::cmdFireLocUpdate_Click);
    platform::Connect(lstExsmokePile.ItemClick, this, &frmFire::lstExsmokePile_ItemClick);
    platform::Connect(lstFireLoc.ItemClick, this, &frmFire::lstFireLoc_ItemClick);
    platform::Connect(optTrafficMode1.Click, this, &frmFire::optTrafficMode1_Click);
    platform::Connect(optTrafficMode2.Click, this, &frmFire::optTrafficMode2_Click);
    platform::Connect(txtMW.Change, this, &frmFire::txtMW_Change);
    platform::Connect(udMW.Change, this, &frmFire::udMW_Change);
    platform::Connect(udRatio.Change, this, &frmFire::udRatio_Change);
    platform::Connect(udvn.Change, this, &frmFire::udvn_Change);
}

// ---- Enabling rules ----

void frmFire::chkAirExpand_Click() {
    const bool on = chkAirExpand.Value() == 1;
    lblRatio.setEnabled(on);
    txtRatio.setEnabled(on);
}

void frmFire::chkNaturalWind_Click() {
    frmNaturalWind.setEnabled(chkNaturalWind.Value() != 0);
}

void frmFire::chkTranverse_Click() {
    frmExsmokeRange.setEnabled(chkTranverse.Value() != 0);
    chkAirExpand.setEnabled(chkTranverse.Value() == 0);
}

void frmFire::optTrafficMode1_Click() {
    frmBidirectionVent.setEnabled(optTrafficMode2.Value());
}

void frmFire::optTrafficMode2_Click() {
    optTrafficMode1_Click();
}

// ---- Spinners and the fire size exchange ----

void frmFire::udMW_Change() {
    txtMW.set(vb::CStr(udMW.Value()));
}

void frmFire::udRatio_Change() {
    txtRatio.set(vb::CStr(udRatio.Value()));
}

void frmFire::udvn_Change() {
    txtvn.set(vb::CStr(udvn.Value() * 0.1));
}

void frmFire::txtMW_Change() {
    // A size emptied here, or one no fire can have, is none to hand on: page 7 keeps the engineer's own.
    if (txtMW.number()) {
        guarded([&] { mainWindow().txtHRR.set(txtMW.Text()); });
    }
    heldDemand_.reset();
    showSmokeFlow();
}

void frmFire::showSmokeFlow() {
    // Without a fire size there is no demand: page 7's would be that of another size.
    const std::string flow = txtMW.number() ? demandNow() : std::string();
    guarded([&] { txtQ.set(flow); });
}

std::string frmFire::demandNow() {
    frmReq& req = mainWindow();
    bool atFirePoint = false;
    platform::Reading station{0.0, {}};
    guarded([&] {
        if (platform::ListItem* row = lstFireLoc.SelectedItem()) {
            atFirePoint = true;
            station = stationOf(row->Text());
            if (station) {
                req.CalQQ_req_exchange(*station);
            }
        }
    });
    // A row that holds no station has no cross-section, and so no demand.
    if (!station) {
        return {};
    }
    std::string flow;
    guarded([&] { flow = req.txtQs.Text(); });
    // The fire point's flow is this window's; page 7 shows that of its own station again, so that a
    // project only looked at here is as its files hold it.
    if (atFirePoint) {
        guarded([&] { req.CalQQ_req_exchange(-1); });
    }
    return flow;
}

void frmFire::takeMainWindowSize() {
    // The fire size is the engineer's input on page 7, and the required-air report prints it there: a
    // stored size of another value was typed here before page 7 changed, and gives way to it. The demand
    // is that of the tunnel as it stands: a section or a line changed since gives another. A window without
    // a size of its own has nothing to compare.
    if (!Forms::isLoaded<frmReq>()) {
        return;
    }
    std::string page7;
    guarded([&] { page7 = mainWindow().txtHRR.Text(); });
    const std::string own = txtMW.Text();
    if (own.empty()) {
        txtMW.setSilently(page7);
        followBox(udMW, page7);
        showSmokeFlow();
        return;
    }
    const std::string ownFlow = txtQ.Text();
    const std::optional<double> ownSize = vb::StrictNumber(own), page7Size = vb::StrictNumber(page7);
    const bool sizeChanged = own != page7 && !(ownSize && page7Size && *ownSize == *page7Size);
    if (sizeChanged) {
        txtMW.setSilently(page7);
        followBox(udMW, page7);
    } else if (!storedPoint_ && !ownFlow.empty()) {
        selectPointOfDemand(ownFlow);
    }
    showSmokeFlow();
    // The template's demand is no figure of this project: taking the tunnel's is no change.
    if (fromTemplate_ && !sizeChanged) {
        return;
    }
    std::string changes;
    if (sizeChanged) {
        app::AddChange(changes, "火灾规模", own, app::OrBlank(page7));
    }
    if (txtQ.Text() != ownFlow) {
        app::AddChange(changes, "火灾需风量", app::OrBlank(ownFlow), app::OrBlank(txtQ.Text()));
    }
    sizeHint_ = changes.empty() ? changes : changes + "，取自主窗口第7页。";
    if (!changes.empty()) {
        heldDemand_ = HeldDemand{own, ownFlow, storedPoint_};
    }
}

void frmFire::selectPointOfDemand(const std::string& flow) {
    const int points = lstFireLoc.ListItems.Count();
    for (int i = 1; i <= points; ++i) {
        lstFireLoc.select(i);
        if (vb::Val(demandNow()) == vb::Val(flow)) {
            return;
        }
    }
    lstFireLoc.select(1);
}

std::optional<fire::CollectedScheme> frmFire::schemeNow() {
    std::optional<fire::CollectedScheme> got;
    guarded([&] {
        const std::string base = modPublic::ProjectFile.size() > 4
                                     ? modPublic::ProjectFile.substr(0, modPublic::ProjectFile.size() - 4)
                                     : std::string();
        const bool right = mainWindow().optRightLine.Value();
        scheme::SchemeReader in;
        if (optVentMode1.Value()) {
            if (in.Open(platform::ResolvePath(base + ".jet"))) {
                got = fire::CollectJetScheme(in);
            }
        } else if (optVentMode2.Value()) {
            if (in.Open(platform::ResolvePath(base + ".sj"))) {
                got = fire::CollectSjScheme(in, right);
            }
        } else if (optVentMode3.Value()) {
            if (in.Open(platform::ResolvePath(base + ".msj"))) {
                got = fire::CollectMsjScheme(in, right);
            }
        }
    });
    return got;
}

std::vector<frmFire::Collectable> frmFire::collectables() {
    frmReq& req = mainWindow();
    guarded([&] { req.RefreshData(true); });
    guarded([] { ventparam::TakeResistanceAreas(); });
    const auto read = [](const std::function<std::string()>& source) {
        std::optional<std::string> value;
        guarded([&] { value = source(); });
        return value;
    };
    const bool right = req.optRightLine.Value();
    const char* const toLarger = "从小桩号到大桩号";
    const char* const toSmaller = "从大桩号到小桩号";
    const int sections = req.lstSection.ListItems.Count();

    // The portals are no ports without a start station: the list keeps what it holds.
    const bool portals = static_cast<bool>(published(modPublic::StartPile));
    std::vector<std::string> ports = {vb::CStr(modPublic::StartPile), vb::CStr(modPublic::EndPile)};
    const std::optional<fire::CollectedScheme> scheme = schemeNow();
    if (scheme) {
        for (double port : scheme->Ports) {
            ports.push_back(vb::CStr(port));
        }
    }

    std::vector<Collectable> all;
    all.push_back({"火灾规模", read([&] { return req.txtHRR.Text(); }),
                   [this](const std::string& v) {
                       txtMW.set(v);
                       followBox(udMW, txtMW.Text());
                   },
                   [this] { return txtMW.Text(); }, true});
    all.push_back({"火灾需风量", demandNow(), [this](const std::string& v) { txtQ.set(v); },
                   [this] { return txtQ.Text(); }, true});
    all.push_back({"采用独立排烟道横向排烟", sections >= 2 ? "是" : "否", [this](const std::string& v) {
                       chkTranverse.set(v == "是" ? 1 : 0);
                       chkTranverse_Click();
                   }});
    all.push_back({"横向排烟区段",
                   sections >= 2 ? read([&] {
                       return fire::CollectedList(
                           {req.lstSection.ListItems(1).Text(), req.lstSection.ListItems(2).Text()});
                   })
                                 : std::nullopt,
                   [this](const std::string& v) {
                       const std::vector<std::string> range = fire::CollectedStations(v);
                       txtExsmokePile1.set(range.empty() ? std::string() : range.front());
                       txtExsmokePile2.set(range.size() < 2 ? std::string() : range[1]);
                   },
                   [this] {
                       return fire::CollectedList({txtExsmokePile1.Text(), txtExsmokePile2.Text()});
                   }});
    all.push_back({fire::kCollectedPorts, portals ? std::optional(fire::CollectedList(ports)) : std::nullopt,
                   [this, ports](const std::string&) { replaceCollectedPorts(ports); }});
    all.push_back(
        {"双向交通正常通风方向", right ? toLarger : toSmaller, [this, toLarger](const std::string& v) {
             optBDVentDirection1.set(v == toLarger);
             optBDVentDirection2.set(v != toLarger);
         }});
    all.push_back({"洞内自然风方向", right ? toSmaller : toLarger, [this, toLarger](const std::string& v) {
                       optNaturalWindDirection1.set(v == toLarger);
                       optNaturalWindDirection2.set(v != toLarger);
                   }});
    // Step 2's values as published; one it does not hold is collected as nothing, not as 0 (a blank natural
    // wind is a still one, by step 2's rule for it).
    const auto shown = [](const platform::Reading& r) {
        return r ? std::optional<std::string>(vb::CStr(*r)) : std::nullopt;
    };
    for (const auto& [name, value] :
         {std::pair<const char*, const double*>{"隧道壁面摩阻系数λr", &modPublic::lambda_r},
          {"车辆等效阻抗面积Am(单向)", &modPublic::AA_m},
          {"车辆等效阻抗面积Am(双向)", &modPublic::AA_m_Bidirection}}) {
        all.push_back({name, shown(published(*value)), [](const std::string&) {}, {}, false, true});
    }
    all.push_back({kCollectedWind, shown(published(modPublic::v_n)), [this](const std::string& v) {
                       txtvn.set(v);
                       followBox(udvn, txtvn.Text(), 10);
                   }});
    // A scheme file that is missing or ends early changes nothing: the model and η stay as they are.
    all.push_back({"射流风机型号", scheme ? scheme->JetModel : std::nullopt,
                   [this](const std::string& v) { cmbJetModel.setText(v); },
                   [this] { return cmbJetModel.Text(); }});
    all.push_back({"位置摩阻损失折减系数", scheme ? scheme->Eta : std::nullopt,
                   [this](const std::string& v) { txteta.set(v); }, [this] { return txteta.Text(); }});
    return all;
}

void frmFire::replaceCollectedPorts(const std::vector<std::string>& ports) {
    const auto listed = [](const std::vector<std::string>& rows, double station) {
        return std::any_of(rows.begin(), rows.end(), [station](const std::string& p) {
            const platform::Reading s = stationOf(p);
            return s && *s == station;
        });
    };
    if (collected_) {
        const std::vector<std::string> before =
            fire::CollectedStations(fire::CollectedValue(*collected_, fire::kCollectedPorts).value_or("空"));
        // A row that holds no station is the engineer's to mend, never a collected port.
        for (int i = lstExsmokePile.ListItems.Count(); i >= 1; --i) {
            if (const platform::Reading s = stationOf(lstExsmokePile.ListItems(i).Text());
                s && listed(before, *s)) {
                lstExsmokePile.ListItems.Remove(i);
            }
        }
    }
    for (const std::string& port : ports) {
        if (!listed(rowsOf(lstExsmokePile), vb::Val(port))) {
            addPort(port);
        }
    }
}

std::string frmFire::recordHint() {
    std::string changes;
    // Collected figures are compared only for a named project: an unnamed one has no scheme to collect.
    if (collected_ && !modPublic::ProjectFile.empty() && Forms::isLoaded<frmReq>()) {
        guarded([&] {
            fire::CollectedRecord now, taken;
            for (const Collectable& c : collectables()) {
                if (c.followed) {
                    fire::SetCollectedValue(*collected_, c.name, c.held());
                }
                if (c.value) {
                    (c.taken ? taken : now).push_back({c.name, *c.value});
                }
            }
            changes = fire::CollectedChangeHint(*collected_, now) + fire::TakenChangeHint(*collected_, taken);
        });
    }
    return changes;
}

bool frmFire::takeDemand(const std::string& title) {
    // No demand is asked of page 7 for a size or at a station that is none: the box or the row is named.
    platform::Reading refused = txtMW.number();
    std::string name = "火灾规模(MW)";
    if (const platform::ListItem* row = lstFireLoc.SelectedItem(); refused && row != nullptr) {
        refused = stationOf(row->Text());
        name = "火灾点桩号";
    }
    if (!refused) {
        platform::MsgBox(refused.named(name) + "，不能计算火灾点的设备控制方案。", platform::vbExclamation,
                         title);
        return false;
    }
    txtMW_Change();
    if (carriesScheme(txtQ.Text())) {
        return true;
    }
    // Page 7 names the box its demand could not do without; the engineer is sent there.
    const platform::Label& page7 = mainWindow().lblWarning7;
    const std::string why = page7.Visible() && !page7.Caption().empty()
                                ? page7.Caption()
                                : std::string("请检查火灾规模(MW)和主窗口第7页的火灾参数。");
    platform::MsgBox("火灾需风量" + (txtQ.Text().empty() ? std::string("未能算出") : "为" + txtQ.Text()) +
                         "，不能计算火灾点的设备控制方案：" + why,
                     platform::vbExclamation, title);
    return false;
}

// ---- The two station lists ----

void frmFire::lstFireLoc_ItemClick(platform::ListItem& Item) {
    txtFirePile.set(Item.Text());
    // The scheme rests on the smoke flow at this station: none is computed without it.
    if (!results_.compute(kDemand, [&] { return takeDemand(kSchemeTitle); })) {
        return;
    }
    results_.run(kScheme, kSchemeTitle, [&] {
        fire::SchemeInput own;
        if (const std::optional<std::string> refused = readOwnNumbers(own)) {
            platform::MsgBox(*refused + "，不能计算火灾点的设备控制方案。", platform::vbExclamation,
                             kSchemeTitle);
            return false;
        }
        const platform::Reading station = stationOf(Item.Text());
        if (!station) {
            return false;
        }
        std::string line1, line2;
        CalControlScheme(*station, line1, line2);
        txtResult.set(line1 + "\r\n" + line2);
        return true;
    });
}

void frmFire::lstExsmokePile_ItemClick(platform::ListItem& Item) {
    txtExsmokePile.set(Item.Text());
}

std::optional<double> frmFire::rowStation(platform::TextBox& box, const std::string& column,
                                          const char* undone) {
    const platform::Reading r = box.number();
    if (!r) {
        platform::MsgBox(r.named(column) + "，" + undone + "。", platform::vbExclamation, "出错");
    }
    return r.value;
}

void frmFire::cmdFireLocAdd_Click() {
    if (rowStation(txtFirePile, "火灾点桩号", "未添加火灾点")) {
        lstFireLoc.ListItems.Add(txtFirePile.Text());
    }
}

void frmFire::cmdFireLocDelete_Click() {
    if (lstFireLoc.SelectedItem() != nullptr) {
        lstFireLoc.ListItems.Remove(lstFireLoc.SelectedIndex());
    }
}

void frmFire::cmdFireLocUpdate_Click() {
    if (platform::ListItem* row = lstFireLoc.SelectedItem();
        row != nullptr && rowStation(txtFirePile, "火灾点桩号", "未更新火灾点")) {
        row->setText(txtFirePile.Text());
    }
}

int frmFire::addPort(const std::string& text) {
    platform::ListItems& rows = lstExsmokePile.ListItems;
    // A row that holds no station stands where the file held it, with the station before it: the stations
    // around it stay in ascending order.
    const auto stationAt = [&rows](std::size_t i) {
        for (int k = static_cast<int>(i) + 1; k >= 1; --k) {
            if (const platform::Reading s = stationOf(rows(k).Text())) {
                return *s;
            }
        }
        return -std::numeric_limits<double>::infinity();
    };
    const std::size_t at =
        fire::OrderedPosition(static_cast<std::size_t>(rows.Count()), stationAt, vb::Val(text));
    const int position = static_cast<int>(at) + 1;
    rows.Insert(position, text);
    return position;
}

void frmFire::cmdExsmokeAdd_Click() {
    if (rowStation(txtExsmokePile, "排烟口桩号", "未添加排烟口")) {
        addPort(txtExsmokePile.Text());
    }
}

void frmFire::cmdExsmokeDelete_Click() {
    if (lstExsmokePile.SelectedItem() != nullptr) {
        lstExsmokePile.ListItems.Remove(lstExsmokePile.SelectedIndex());
    }
}

void frmFire::cmdExsmokeUpdate_Click() {
    if (lstExsmokePile.SelectedItem() == nullptr ||
        !rowStation(txtExsmokePile, "排烟口桩号", "未更新排烟口")) {
        return;
    }
    // The changed station takes its place in the order; the row stays the selected one.
    lstExsmokePile.ListItems.Remove(lstExsmokePile.SelectedIndex());
    lstExsmokePile.select(addPort(txtExsmokePile.Text()));
}

// ---- Opening and closing ----

void frmFire::Form_Load() {
    const app::OpeningNote opened(companion_, kExtension, [this] { return contents(); });
    platform::Layout::headings(lstFireLoc, {{"火灾点桩号", 2000}});
    platform::Layout::headings(lstExsmokePile, {{"排烟口桩号", 2000}});
    guarded([] { modPublic::LoadJetModels(); });
    guarded([this] {
        for (const JetFanModel& m : modPublic::JetModels) {
            cmbJetModel.AddItem(m.JetName);
        }
    });
    OpenFile();
    takeMainWindowSize();
    const std::string changes = recordHint();
    results_.opened();
    // Nothing is shown yet that rests on them; the lines name what differs from where the figures came.
    results_.emptiedElsewhere(kScheme, sizeHint_);
    results_.emptiedElsewhere(kScheme, changes);
}

void frmFire::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    guarded([this] { SaveFile(); });
    cancel = 0;
}

void frmFire::cmdClose_Click() {
    Forms::unload(*this);
}

void frmFire::OpenFile() {
    fire::FirSettings fir;
    std::string path;
    guarded([&] {
        path = app::ProjectCompanionPath(kExtension);
        std::optional<std::string> bytes;
        if (!path.empty()) {
            bytes = textfile::ReadBytes(path);
        }
        fromTemplate_ = false;
        if (!bytes) {
            path = modPublic::InstallPath("configfiles\\normal.fir");
            bytes = textfile::ReadBytes(path);
            fromTemplate_ = true;
        }
        if (bytes) {
            fir = fire::ReadFirBytes(*bytes);
        }
        // The template's fire points, ports and exhaust stretch lie in the template's tunnel: another
        // tunnel takes its settings and none of its stations.
        if (fromTemplate_ && !app::ProjectIsOnTheTemplatesTunnel()) {
            fir.FireLocs.clear();
            fir.ExsmokePiles.clear();
            fir.Range = {std::string(), std::string()};
        }
    });
    collected_ = fir.Collected;
    if (fir.Refused) {
        // The window shows what was read before the count; closing it leaves the file as it is.
        keepFile_ = true;
        platform::CountWithinLimit(fir.Refused->count, fire::kMaxFirRows,
                                   fir.Refused->ports ? "排烟口" : "火灾点");
    } else if (!fir.Whole) {
        platform::MsgBox("火灾工况设置文件不完整或已损坏:\r\n" + path +
                             "\r\n文件中未能读入的数据为窗口的初始值.",
                         platform::vbOKOnly, "出错");
    }

    guarded([&] {
        lstFireLoc.ListItems.Clear();
        for (const std::string& row : fir.FireLocs) {
            lstFireLoc.ListItems.Add(row);
        }
    });
    // The ports go in ascending order of their stations, in which the scheme looks for the first beyond the
    // fire; a row that holds no station keeps its place in the file, so that it is named by its row.
    guarded([&] {
        std::vector<std::pair<double, std::string>> stations;
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < fir.ExsmokePiles.size(); ++i) {
            if (const platform::Reading s = stationOf(fir.ExsmokePiles[i])) {
                stations.emplace_back(*s, fir.ExsmokePiles[i]);
                places.push_back(i);
            }
        }
        std::stable_sort(stations.begin(), stations.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < places.size(); ++k) {
            fir.ExsmokePiles[places[k]] = stations[k].second;
        }
        lstExsmokePile.ListItems.Clear();
        for (const std::string& row : fir.ExsmokePiles) {
            lstExsmokePile.ListItems.Add(row);
        }
    });
    // The stored demand was computed at this row: comparing it elsewhere would name a change that is none.
    storedPoint_ = fir.FirePoint;
    if (storedPoint_ && *storedPoint_ >= 1 && *storedPoint_ <= lstFireLoc.ListItems.Count()) {
        lstFireLoc.select(static_cast<int>(*storedPoint_));
    }

    const auto check = [](platform::CheckBox& box, const std::optional<int>& v) {
        if (v) {
            box.set(*v);
        }
    };
    check(chkTranverse, fir.Checks[0]);
    check(chkAirExpand, fir.Checks[1]);
    chkAirExpand_Click();
    check(chkUseJetOnly, fir.Checks[2]);
    chkTranverse_Click();
    check(chkNaturalWind, fir.Checks[3]);
    chkNaturalWind_Click();

    const auto option = [](platform::OptionButton& o, const std::optional<bool>& v) {
        if (v) {
            o.set(*v);
        }
    };
    option(optVentMode1, fir.VentModes[0]);
    option(optVentMode2, fir.VentModes[1]);
    option(optVentMode3, fir.VentModes[2]);
    option(optTrafficMode1, fir.TrafficModes[0]);
    option(optTrafficMode2, fir.TrafficModes[1]);
    optTrafficMode1_Click();
    option(optBDVentDirection1, fir.TwoWayDirections[0]);
    option(optBDVentDirection2, fir.TwoWayDirections[1]);
    option(optNaturalWindDirection1, fir.WindDirections[0]);
    option(optNaturalWindDirection2, fir.WindDirections[1]);

    // The stored size is compared with page 7's once the window is read (takeMainWindowSize): opening
    // hands nothing to the main window.
    if (fir.Texts[0]) {
        txtMW.setSilently(*fir.Texts[0]);
    }
    followBox(udMW, txtMW.Text());
    app::SetStoredText(txtQ, fir.Texts[1]);
    if (fir.Texts[2]) {
        cmbJetModel.setText(*fir.Texts[2]);
    }
    app::SetStoredText(txtBlockVehNum, fir.Texts[3]);
    app::SetStoredText(txteta, fir.Texts[4]);
    app::SetStoredText(txtExsmokePile1, fir.Range[0]);
    app::SetStoredText(txtExsmokePile2, fir.Range[1]);
    app::SetStoredText(txtvn, fir.WindRatio[0]);
    followBox(udvn, txtvn.Text(), 10);
    app::SetStoredText(txtRatio, fir.WindRatio[1]);
    followBox(udRatio, txtRatio.Text());
}

scheme::SchemeWriter frmFire::contents() {
    fire::FirSettings fir;
    fir.FireLocs = rowsOf(lstFireLoc);
    fir.ExsmokePiles = rowsOf(lstExsmokePile);
    fir.Checks = {chkTranverse.Value(), chkAirExpand.Value(), chkUseJetOnly.Value(), chkNaturalWind.Value()};
    fir.VentModes = {optVentMode1.Value(), optVentMode2.Value(), optVentMode3.Value()};
    fir.TrafficModes = {optTrafficMode1.Value(), optTrafficMode2.Value()};
    fir.WindDirections = {optNaturalWindDirection1.Value(), optNaturalWindDirection2.Value()};
    fir.Texts = {txtMW.Text(), txtQ.Text(), cmbJetModel.Text(), txtBlockVehNum.Text(), txteta.Text()};
    fir.Range = {txtExsmokePile1.Text(), txtExsmokePile2.Text()};
    fir.WindRatio = {txtvn.Text(), txtRatio.Text()};
    fir.TwoWayDirections = {optBDVentDirection1.Value(), optBDVentDirection2.Value()};
    if (lstFireLoc.SelectedIndex() > 0 && !txtQ.Text().empty()) {
        fir.FirePoint = lstFireLoc.SelectedIndex();
    }
    if (heldDemand_) {
        fir.Texts[0] = heldDemand_->size;
        fir.Texts[1] = heldDemand_->flow;
        fir.FirePoint = heldDemand_->point;
    }
    fir.Collected = collected_;
    return fire::WriteFirFile(fir);
}

bool frmFire::SaveFile() {
    const std::string path = app::ProjectCompanionPath(kExtension);
    if (path.empty() || keepFile_) {
        return true;
    }
    const scheme::SchemeWriter file = contents();
    // What opening read, or made of a damaged or older file, is no edit: the file stays as it is.
    if (companion_.keepsFile(path, file.Bytes())) {
        return true;
    }
    if (!platform::ConfirmUnstorableTexts(file.UnstorableTexts())) {
        return false;
    }
    if (!file.Save(path)) {
        platform::MsgBox("火灾工况设置文件未能保存：" + path, platform::vbExclamation, "出错");
        return false;
    }
    return true;
}

// ---- Collecting the inputs ----

void frmFire::cmdCollect_Click() {
    if (modPublic::ProjectFile.empty()) {
        return;
    }
    const std::vector<Collectable> all = collectables();
    // The natural wind is written into the window's own box: one step 2 holds as no number is refused
    // rather than leave the box with the speed of before, and a blank one is a still wind, said.
    const platform::Reading wind = published(modPublic::v_n);
    if (!wind) {
        platform::MsgBox(wind.why + "，未收集信息，请返回第2步检查！", platform::vbExclamation,
                         kCollectTitle);
        return;
    }
    fire::CollectedRecord record;
    for (const Collectable& c : all) {
        if (c.value) {
            guarded([&] { c.write(*c.value); });
        }
        if (c.value || c.held) {
            record.push_back({c.name, c.value ? *c.value : c.held()});
        }
    }
    collected_ = std::move(record);
    heldDemand_.reset();
    // Collecting works out the demand anew: what the window named before it is taken, or kept as set.
    results_.compute(kDemand, [this] {
        showSmokeFlow();
        return true;
    });
    for (std::string* note : {&recordNote_, &windNote_}) {
        if (note->empty()) {
            continue;
        }
        std::string caption = lblTip.Caption();
        if (const std::size_t at = caption.find(*note); at != std::string::npos) {
            caption.erase(at, note->size());
            while (!caption.empty() && caption.back() == ' ') {
                caption.pop_back();
            }
            lblTip.setCaption(caption);
            lblTip.setToolTipText(caption);
        }
        note->clear();
    }
    windNote_ = wind.why;
    app::AppendHint(lblTip, windNote_);
}

// ---- The scheme of one fire location ----

std::optional<std::string> frmFire::readOwnNumbers(fire::SchemeInput& in) {
    std::optional<std::string> refused;
    const auto take = [&refused](platform::TextBox& box, const char* name, double& to) {
        if (refused) {
            return;
        }
        if (const platform::Reading r = box.number()) {
            to = *r;
        } else {
            refused = r.named(name);
        }
    };
    take(txtMW, "火灾规模(MW)", in.W);
    take(txtQ, "火灾需风量", in.Q);
    take(txtRatio, "空气吸热占火灾规模比例", in.ratio);
    take(txtBlockVehNum, "阻塞车辆数", in.nb);
    take(txteta, "位置摩阻损失折减系数", in.eta);
    // The wind, the duct and its stretch enter the scheme only where they are ticked.
    in.naturalWind = chkNaturalWind.Value() == 1;
    in.vn = 0;
    if (in.naturalWind) {
        take(txtvn, "洞内自然风速", in.vn);
    }
    in.transverse = chkTranverse.Value() == 1;
    in.X1 = in.X2 = 0;
    if (in.transverse) {
        take(txtExsmokePile1, "横向排烟区段起始桩号", in.X1);
        take(txtExsmokePile2, "横向排烟区段终止桩号", in.X2);
    }
    in.ports.clear();
    for (int i = 1; i <= lstExsmokePile.ListItems.Count() && !refused; ++i) {
        if (const platform::Reading r = stationOf(lstExsmokePile.ListItems(i).Text())) {
            in.ports.push_back(*r);
        } else {
            refused = "排烟口桩号第" + std::to_string(i) + "行" + r.why;
        }
    }
    return refused;
}

std::optional<double> frmFire::GetJetDeltap(double q, bool reversed) {
    try {
        const platform::Reading rho = published(modPublic::rho), start = published(modPublic::StartPile),
                                eta = txteta.number();
        if (!rho || !start || !eta) {
            return std::nullopt;
        }
        fire::JetRiseInput in;
        in.q = q;
        in.reversed = reversed;
        in.area = mainWindow().GetAA_r(*start + 0.0001);
        in.rho = *rho;
        in.eta = *eta;
        in.model = fire::FindJetModel(modPublic::JetModels.items, cmbJetModel.Text());
        return fire::JetFanRise(in);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> frmFire::GetFireDeltap(double s, bool toLarger, double e) {
    try {
        frmReq& req = mainWindow();
        const platform::Reading T = published(modPublic::TT), rho = published(modPublic::rho),
                                Q = txtQ.number(), W = txtMW.number(), ratio = txtRatio.number();
        if (!T || !rho || !Q || !W || !ratio) {
            return std::nullopt;
        }
        fire::FirePressureInput in;
        in.rightLine = req.optRightLine.Value();
        in.T = *T;
        in.rho = *rho;
        in.Q = *Q;
        in.W = *W;
        in.ratio = *ratio;
        in.perimeter = req.GetUU_r(s);
        in.s = s;
        in.e = e;
        in.toLarger = toLarger;
        fire::SetStretchGrades(
            in, [&req](double p) { return req.GetSlope_i(p); }, req.GetSlopeChanges(s, e));
        return fire::FirePressure(in);
    } catch (...) {
        return std::nullopt;
    }
}

void frmFire::CalControlScheme(double s, std::string& line1, std::string& line2) {
    guarded([&] {
        const auto refuse = [&](const std::string& why) {
            line1 = "火灾点桩号:" + fire::SchemeNumber(s) + "    " + why + "，未计算设备控制方案。";
            line2.clear();
        };
        frmReq& req = mainWindow();
        fire::SchemeInput in;
        in.s = s;
        if (const std::optional<std::string> refused = readOwnNumbers(in)) {
            refuse(*refused);
            return;
        }
        in.windDirection1 = optNaturalWindDirection1.Value();
        in.windDirection2 = optNaturalWindDirection2.Value();
        in.airExpand = chkAirExpand.Value() == 1;
        in.oneWay = optTrafficMode1.Value();
        in.twoWayToLarger = optBDVentDirection1.Value();
        in.rightLine = req.optRightLine.Value();
        // The hot smoke is worked out with the density and temperature as they stood before the project
        // values are published again (as they stand after, where they stood lacking).
        const platform::Reading rhoBefore = published(modPublic::rho), TBefore = published(modPublic::TT);
        guarded([&] { req.RefreshData(true); });
        guarded([] { ventparam::TakeResistanceAreas(); });
        // A value the main window or step 2 does not hold as a number is no 0 to count fans with; the
        // vehicles' area only where vehicles are blocked, step 2's wind only where the wind is ticked (its
        // speed is the window's own, collected from step 2).
        std::optional<std::string> lacking;
        const auto take = [&lacking](double& to, const double& shared) {
            if (lacking) {
                return;
            }
            if (const platform::Reading r = published(shared)) {
                to = *r;
            } else {
                lacking = r.why;
            }
        };
        double ignored = 0;
        take(in.rho, modPublic::rho);
        take(in.T, modPublic::TT);
        take(in.S, modPublic::StartPile);
        take(in.E, modPublic::EndPile);
        take(in.lambda_r, modPublic::lambda_r);
        if (in.nb != 0) {
            take(in.oneWay ? in.AA_m : in.AA_m_Bidirection,
                 in.oneWay ? modPublic::AA_m : modPublic::AA_m_Bidirection);
        }
        if (in.naturalWind) {
            take(ignored, modPublic::v_n);
        }
        if (lacking) {
            refuse(*lacking);
            return;
        }
        in.rhoBefore = rhoBefore ? *rhoBefore : in.rho;
        in.TBefore = TBefore ? *TBefore : in.T;
        in.model = fire::FindJetModel(modPublic::JetModels.items, cmbJetModel.Text());

        fire::SchemeTunnel tunnel;
        tunnel.Resistance = [&req](double a, double b, double lambda, double rho, double q, int type,
                                   double zr, double zf, double zh) {
            return req.GetYANCHENGDeltap_r_m(a, b, lambda, rho, q, static_cast<vb::Integer>(type), zr, zf,
                                             zh);
        };
        tunnel.Area = [&req](double p) { return req.GetAA_r(p); };
        tunnel.Perimeter = [&req](double p) { return req.GetUU_r(p); };
        tunnel.Slope = [&req](double p) { return req.GetSlope_i(p); };
        tunnel.SlopeChanges = [&req](double a, double b) { return req.GetSlopeChanges(a, b); };
        const fire::SchemeResult r = fire::ControlScheme(in, tunnel);
        line1 = r.Line1;
        line2 = r.Line2;
    });
}

// ---- The fire equipment control table ----

void frmFire::cmdControlScheme_Click() {
    const std::optional<std::string> path = jetfan::ProjectOutputPath(kTableName, ".rpt");
    if (!path) {
        return;
    }
    const bool wind = chkNaturalWind.Value() == 1;
    const auto refuse = [](const std::string& why) {
        platform::MsgBox(why + "，未生成火灾设备控制表！", platform::vbExclamation, kTableName);
    };
    const platform::Reading vn = wind ? txtvn.number() : platform::Reading{0.0, {}};
    if (!vn) {
        refuse(vn.named("洞内自然风速"));
        return;
    }
    if (!(*vn <= kMaxTableWind)) {
        refuse("洞内自然风速超出0～10m/s");
        return;
    }
    // The fire points' lines rest on the smoke flow and the window's own numbers: none is computed without
    // them.
    if (lstFireLoc.ListItems.Count() > 0) {
        if (!results_.compute(kDemand, [&] { return takeDemand(kTableName); })) {
            return;
        }
        fire::SchemeInput own;
        if (const std::optional<std::string> refused = readOwnNumbers(own)) {
            refuse(*refused);
            return;
        }
    }
    // Step 2's wind as no number leaves no speed to step through: each fire point names it once.
    const bool stepTwoWind = !wind || published(modPublic::v_n);
    // The table is computed with this window's figures: what the other windows changed since it
    // collected is named beside it.
    if (const std::string changes = recordHint();
        !changes.empty() && lblTip.Caption().find(changes) == std::string::npos) {
        app::AppendHint(lblTip, changes);
        recordNote_ = changes;
    }
    // Stepping the wind and the fire points through the lines changes no input: all comes back.
    const platform::ResultSteps::Quiet quiet(results_);

    std::vector<std::string> lines;
    lines.push_back(std::string(16, ' ') + mainWindow().txtProjectName.Text() + kTableName);
    lines.emplace_back();
    lines.emplace_back("■■基本设计参数■■");
    lines.push_back("火灾规模(MW):\t" + txtMW.Text());
    // Without a fire point no demand is computed: a blank one is none, not 0.
    lines.push_back("火灾需风量(m^3/s):\t" + (txtQ.Text().empty() ? std::string("未计算") : txtQ.Text()));
    lines.push_back("射流风机型号:\t" + cmbJetModel.Text());
    lines.push_back("阻塞车辆数:\t" + txtBlockVehNum.Text());
    lines.emplace_back();
    if (chkTranverse.Value() == 1) {
        lines.emplace_back("排烟方式: 采用独立排烟道横向排烟");
        lines.push_back("排烟道起始桩号:\t" + txtExsmokePile1.Text() + "\t终止桩号:\t" +
                        txtExsmokePile2.Text());
    } else {
        lines.emplace_back("排烟方式: 采用纵向排烟");
    }
    lines.emplace_back();
    if (optTrafficMode1.Value()) {
        lines.emplace_back("交通模式: 单向交通");
    } else if (optBDVentDirection1.Value()) {
        lines.emplace_back("交通模式: 双向交通, 正常通风方向:从小桩号到大桩号");
    } else {
        lines.emplace_back("交通模式: 双向交通, 正常通风方向:从大桩号到小桩号");
    }
    lines.emplace_back();
    lines.emplace_back(chkAirExpand.Value() == 1 ? "考虑空气升温后体积膨胀" : "不考虑空气升温后体积膨胀");
    lines.emplace_back();
    lines.emplace_back(chkUseJetOnly.Value() == 1 ? "仅利用射流风机进行气流控制"
                                                  : "利用射流风机和竖井轴流送风机联合进行气流控制");
    lines.emplace_back("可用的排烟口桩号(包括进出洞口桩号)");
    for (int i = 1; i <= lstExsmokePile.ListItems.Count(); ++i) {
        lines.push_back(std::to_string(i) + "\t" + lstExsmokePile.ListItems(i).Text());
    }
    lines.insert(lines.end(), 3, std::string());
    lines.emplace_back("■■各火灾点的设备控制表■■");

    const int points = lstFireLoc.ListItems.Count();
    if (points == 0) {
        if (!wind) {
            lines.front() += "(不考虑洞内自然风)";
        }
        lines.emplace_back(wind ? "考虑洞内自然风(洞口两端气压差)" : "不考虑洞内自然风(洞口两端气压差)");
        lines.emplace_back(kNoFirePoint);
        if (jetfan::PublishSchemeText(*path, lines, true, kTableName, "出错")) {
            platform::MsgBox(std::string(kNoFirePoint) + "请在火灾位置列表中添加火灾点桩号后再生成。",
                             platform::vbExclamation, kTableName);
        }
        return;
    }

    // Each fire point is computed as clicking it computes it: with the smoke flow of its own station (its
    // own cross-section), which the main window works out. What this changes in both windows, and the wind
    // controls the lines step through, come back afterwards, so that the table changes nothing the
    // engineer set and closing the window stores the settings as they were.
    frmReq& req = mainWindow();
    const std::string keptFlow = txtQ.Text();
    const std::string keptSpeed = txtvn.Text();
    std::vector<std::pair<platform::TextBox*, std::string>> kept;
    for (platform::TextBox* box :
         {&req.txtHRR, &req.txtQQ_req_exchange, &req.txtQs, &req.txtvcr, &req.txtTunnelH, &req.txtHOR,
          &req.txtMPRS, &req.txtCHO, &req.txtTSLA, &req.txtST, &req.txtAD}) {
        kept.emplace_back(box, box->Text());
    }
    const std::string keptDensityCaption = req.lblAirDensity.Caption();
    const int keptRow = lstFireLoc.SelectedIndex();
    const bool keptDirection1 = optNaturalWindDirection1.Value();
    const bool keptDirection2 = optNaturalWindDirection2.Value();
    const auto takeFirePoint = [&](int i) {
        lstFireLoc.select(i);
        txtMW_Change();
        lines.emplace_back();
        // The heading gives the flow of the point shown in the window; a point of another cross-section
        // names its own.
        std::string head = "火灾点：" + std::to_string(i);
        if (txtQ.Text() != keptFlow) {
            head += "    火灾需风量(m^3/s):" + txtQ.Text();
        }
        lines.push_back(head);
        return stationOf(lstFireLoc.ListItems(i).Text());
    };
    // A point whose own cross-section gives no demand has no scheme computed from it, as a click refuses;
    // nor has a row that holds no station.
    const auto schemeLine = [&](const platform::Reading& s) {
        if (!s) {
            return s.named("火灾点桩号") + "，未计算设备控制方案。";
        }
        if (!carriesScheme(txtQ.Text())) {
            return "火灾点桩号:" + fire::SchemeNumber(*s) + "    火灾需风量为" + app::OrBlank(txtQ.Text()) +
                   "，未计算设备控制方案。";
        }
        std::string line1, line2;
        CalControlScheme(*s, line1, line2);
        return line1;
    };

    if (!wind) {
        // The scheme then works without natural wind; the title says so, as the lines cannot show a
        // direction.
        lines.front() += "(不考虑洞内自然风)";
        lines.emplace_back("不考虑洞内自然风(洞口两端气压差)");
        for (int i = 1; i <= points; ++i) {
            const platform::Reading s = takeFirePoint(i);
            lines.push_back("洞内自然风风速(m/s):" + vb::Format(0, "0.0") + "    " + schemeLine(s));
        }
    } else if (!stepTwoWind) {
        lines.emplace_back("考虑洞内自然风(洞口两端气压差)");
        for (int i = 1; i <= points; ++i) {
            const platform::Reading s = takeFirePoint(i);
            lines.push_back(schemeLine(s));
        }
    } else {
        lines.emplace_back("考虑洞内自然风(洞口两端气压差)");
        const auto lineAt = [&](double v, const char* head, const platform::Reading& s) {
            txtvn.set(vb::CStr(v));
            lines.push_back(std::string(head) + vb::Format(v, "0.0") + "    " + schemeLine(s));
        };
        for (int i = 1; i <= points; ++i) {
            const platform::Reading s = takeFirePoint(i);
            optNaturalWindDirection1.set(true);
            for (double v = *vn; v >= 0; v -= 1) {
                lineAt(v, "洞内自然风方向:从小桩号到大桩号; 风速(m/s):", s);
            }
            optNaturalWindDirection2.set(true);
            for (double v = 1; v <= *vn; v += 1) {
                lineAt(v, "洞内自然风方向:从大桩号到小桩号; 风速(m/s):", s);
            }
        }
        optNaturalWindDirection1.set(keptDirection1);
        optNaturalWindDirection2.set(keptDirection2);
    }
    txtQ.set(keptFlow);
    txtvn.set(keptSpeed);
    for (auto& [box, text] : kept) {
        box->setSilently(text);
    }
    req.lblAirDensity.setCaption(keptDensityCaption);
    lstFireLoc.select(keptRow);
    jetfan::PublishSchemeText(*path, lines, true, kTableName, "出错");
}

// ---- The main window's menu entry ----

void frmReq::mnuToolsmnuFire_Click() {
    frmFire& w = Forms::instance<frmFire>();
    w.ShowModal(this);
    // The module lives only while it is shown: its content survives in the .fir file.
    if (Forms::isLoaded(w)) {
        Forms::unload(w);
    }
}
