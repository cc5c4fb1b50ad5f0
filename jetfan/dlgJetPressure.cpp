// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/dlgJetPressure.h"

#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "jetfan/jet_helpers.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr const char* kErrorTitle = "出错！";

} // namespace

dlgJetPressure::dlgJetPressure() {
    platform::Layout::window(*this, "射流风机升压力计算", 5750, 4580);
    buildControls();
    connectEvents();
}

void dlgJetPressure::buildControls() {
    using platform::Layout;
    const Layout::Column rows{.left = 240,
                              .labelWidth = 1960,
                              .boxWidth = 1600,
                              .pitch = 420,
                              .labelDrop = 30,
                              .labelHeight = platform::kBoxHeight};
    // The model box is wider than the boxes below it: it shows the longest model name whole.
    const int top = layout_.column(*this, rows.at(rows.left, rows.labelWidth, 1950), 240,
                                   {{"射流风机型号:", &cmbJetModel}});
    layout_.column(*this, rows, top,
                   {{"设计风量Q(m^3/s):", &txtQ}, {"安装桩号:", &txtPile}, {"顶心距Z(m):", &txtZ}});
    Layout::inputs({&cmbJetModel, &txtQ, &txtPile, &txtZ});
    Layout::captioned(chkReverse, *this, "逆转", 2200, 1900, 1000);
    layout_.column(*this, rows, 2320, {{"升压力Pj(Pa):", &txtPj}});
    // The result only: a figure typed there would pass for one computed.
    txtPj.setLocked(true);
    Layout::buttonColumn(*this, 4350, 240, 1100, 375, 105, {{&OKButton, "计算"}, {&CancelButton, "关闭"}});
    // Room for a change of the tunnel named with its whole row, beside one of the calculator's own.
    Layout::captioned(lblTip, *this, "", 240, 2800, 5210, 1200);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
}

void dlgJetPressure::connectEvents() {
    // A station left blank is none, not the station 0.
    platform::Layout::entries({.refusedNumbers = {&txtPile},
                               .textLists = {&cmbJetModel},
                               .aboveZero = {&txtQ, &txtZ},
                               .anyValue = {&txtPile}});
    // The calculator follows the main window as it stands: the station lies in the tunnel it shows now.
    txtPile.setRangeCheck([](double station) -> std::optional<std::string> {
        if (std::optional<std::string> far = app::station_range_problem(station)) {
            return far;
        }
        const platform::QuietReads looking;
        frmReq& req = platform::Forms::instance<frmReq>();
        const int rows = req.lstSlope.ListItems.Count();
        const platform::Reading start = req.txtStartPile.number();
        if (!start || rows == 0) {
            return std::nullopt;
        }
        const platform::Reading end =
            platform::ReadNumber(req.lstSlope.ListItems(rows).Text(), platform::Domain::Any, false);
        if (end && (station - *start) * (station - *end) > 0) {
            return std::string("桩号超出隧道范围");
        }
        return std::nullopt;
    });
    platform::Connect(OKButton.Click, this, &dlgJetPressure::OKButton_Click);
    platform::Connect(CancelButton.Click, this, &dlgJetPressure::CancelButton_Click);
    results_.setSteps({{"计算", {&txtPj}}});
    results_.setHint(lblTip);
    results_.followFigures(0, ventparam::CalculatorInputsNow,
                           ventparam::CalculatorInputChanges(ventparam::kTunnelStations |
                                                             ventparam::kTunnelRho |
                                                             ventparam::kTunnelSections));
    results_.name(cmbJetModel, "射流风机型号");
}

void dlgJetPressure::Form_Load() {
    app::guarded([this] {
        for (const JetFanModel& model : modPublic::JetModels) {
            cmbJetModel.AddItem(model.JetName);
        }
    });
    results_.opened();
}

void dlgJetPressure::OKButton_Click() {
    results_.run(0, kErrorTitle, [this] {
        bool computed = false;
        app::guarded([&] { computed = calculate(); });
        return computed;
    });
}

bool dlgJetPressure::calculate() {
    // The name is looked up in the table as it is now; where names repeat, the last entry decides.
    const JetFanModel* model = nullptr;
    const std::string name = cmbJetModel.Text();
    for (const JetFanModel& m : modPublic::JetModels) {
        if (m.JetName == name) {
            model = &m;
        }
    }
    // A rise of 0 would read as a result; say what is missing and show none instead.
    if (model == nullptr) {
        txtPj.set("");
        platform::MsgBox("请选择射流风机型号", platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        return false;
    }
    // A box that holds no value it can have is named; no rise is worked out from 0 in its place.
    const auto refuse = [this](const std::string& why) {
        txtPj.set("");
        platform::MsgBox(why + "，无法计算升压力", platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        return false;
    };
    const platform::Reading q = txtQ.number(), pile = txtPile.number(), z = txtZ.number();
    if (!q) {
        return refuse(q.named("设计风量Q(m^3/s)"));
    }
    if (!pile) {
        return refuse(pile.why.starts_with("桩号") ? "安装" + pile.why : pile.named("安装桩号"));
    }
    if (!z) {
        return refuse(z.named("顶心距Z(m)"));
    }
    jetfan::JetFanAtStation fan;
    fan.Flow = model->Flow;
    fan.DD = model->DD;
    fan.Discount = model->Discount;
    frmReq& req = platform::Forms::instance<frmReq>();
    fan.Ar = req.GetAA_r(*pile);
    if (!(fan.Ar > 0)) {
        txtPj.set("");
        platform::MsgBox("安装桩号处的断面面积为零，无法计算升压力",
                         platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        return false;
    }
    fan.vr = *q / fan.Ar;
    fan.Z = *z;
    // The calculator stays open while the tunnel is edited: the density as the main window holds it
    // now, not as a page last published it.
    if (const std::optional<std::string> lacking = ventparam::CalculatorLacking(false)) {
        txtPj.set("");
        platform::MsgBox(*lacking, platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        return false;
    }
    const platform::Reading rho = req.txtRHO.number();
    if (!rho) {
        return refuse(rho.named("主窗口第1页的空气密度ρ"));
    }
    fan.rho = *rho;
    fan.Reversed = chkReverse.Value() == 1;
    if (!(fan.Flow > 0 && fan.DD > 0)) {
        txtPj.set("");
        platform::MsgBox("该型号的风机流量或出口直径不大于零，无法计算升压力",
                         platform::vbOKOnly + platform::vbExclamation, kErrorTitle);
        return false;
    }
    const double rise = jetfan::JetPressureRise(fan);
    if (!std::isfinite(rise)) {
        txtPj.set("");
        platform::MsgBox("升压力超出数值范围，请检查输入的数值", platform::vbOKOnly + platform::vbExclamation,
                         kErrorTitle);
        return false;
    }
    txtPj.set(vb::Format(rise, "0.00"));
    return true;
}

void dlgJetPressure::followMainWindow(frmReq& req) {
    results_.follow(req, {});
}

void dlgJetPressure::CancelButton_Click() {
    platform::Forms::unload(*this);
}

// The Tools menu's calculator stays open beside the main window.
void frmReq::mnuJetPressure_Click() {
    dlgJetPressure& dialog = platform::Forms::instance<dlgJetPressure>();
    dialog.followMainWindow(*this);
    dialog.Show();
}
