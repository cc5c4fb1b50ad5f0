// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/dlgSectionPm.h"

#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/number_domain.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "ventparam/loss_coefficients.h"
#include "ventparam/named_reading.h"

dlgSectionPm::dlgSectionPm() {
    using platform::Layout;
    Layout::window(*this, "区段通风阻抗力计算", 5400, 4180);
    const Layout::Column rows{
        .left = 240, .labelWidth = 1960, .boxWidth = 1600, .pitch = 420, .labelHeight = platform::kBoxHeight};
    layout_.column(
        *this, rows, 240,
        {{"起始桩号:", &txtSectionSP}, {"终止桩号:", &txtSectionEP}, {"设计风量Q(m^3/s):", &txtQ}});
    Layout::inputs({&txtSectionSP, &txtSectionEP, &txtQ});
    Layout::captioned(chkEntrance, *this, "入口", 2200, 1480, 800);
    Layout::captioned(chkExit, *this, "出口", 3100, 1480, 800);
    layout_.column(*this, rows, 1900, {{"通风阻抗力:", &txtPm}});
    // The result only: a figure typed there would pass for one computed.
    txtPm.setLocked(true);
    Layout::buttons(*this, 4000, 240, 1100, 375, 0, {{&OKButton, "计算"}});
    Layout::buttons(*this, 4000, 720, 1100, 375, 0, {{&CancelButton, "关闭"}});
    // Room for a change of the tunnel named with its whole row, beside one of the calculator's own.
    Layout::captioned(lblTip, *this, "", 240, 2360, 4860, 1200);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
    connectEvents();
    results_.setSteps({{"计算", {&txtPm}}});
    results_.setHint(lblTip);
    results_.followFigures(
        0, ventparam::CalculatorInputsNow,
        ventparam::CalculatorInputChanges(ventparam::kStep2Lambda | ventparam::kTunnelStations |
                                          ventparam::kTunnelRho | ventparam::kTunnelSections));
    results_.opened();
}

namespace ventparam {

std::any CalculatorInputsNow() {
    if (!platform::Forms::isLoaded<frmReq>()) {
        return {};
    }
    frmReq& req = platform::Forms::instance<frmReq>();
    // What the hint compares is no read of the boxes by a calculation.
    const platform::QuietReads looking;
    ResultInputs now;
    now.Lambda = vb::CStr(modPublic::lambda_r);
    TunnelInputs& t = now.Tunnel.emplace();
    t.Start = req.txtStartPile.Text();
    // The tunnel ends at its last slope row, as the station lookups take it.
    const int slopes = req.lstSlope.ListItems.Count();
    t.End = slopes > 0 ? req.lstSlope.ListItems(slopes).Text() : std::string();
    t.Line = req.optLeftLine.Value() ? "左线" : "右线";
    t.Rho = req.txtRHO.Text();
    for (int i = 1; i <= req.lstSection.ListItems.Count(); ++i) {
        platform::ListItem& row = req.lstSection.ListItems(i);
        t.Sections.push_back(row.Text() + "," + row.SubItems(1) + "," + row.SubItems(2) + "," +
                             row.SubItems(3));
    }
    return now;
}

std::function<std::string(const std::any&, const std::any&)> CalculatorInputChanges(unsigned compared) {
    return [compared](const std::any& was, const std::any& now) {
        return InputsChangeHint(std::any_cast<const ResultInputs&>(was),
                                std::any_cast<const ResultInputs&>(now), compared);
    };
}

std::optional<std::string> CalculatorLacking(bool lambda) {
    frmReq& req = platform::Forms::instance<frmReq>();
    std::optional<std::string> why;
    // A density is above 0 whatever the main window declares of its box.
    platform::Reading rho = req.txtRHO.number();
    if (rho && !(*rho > 0)) {
        rho = {std::nullopt, platform::OutsideDomain(*rho, platform::Domain::AboveZero)};
    }
    if (!rho) {
        why = rho.named("主窗口第1页的空气密度ρ");
    } else if (lambda) {
        why = modPublic::LackingOf({&modPublic::lambda_r});
    }
    if (why) {
        *why += "，无法计算！";
    }
    return why;
}

} // namespace ventparam

void dlgSectionPm::connectEvents() {
    // A station far beyond any tunnel is a typo, marked as in the main window.
    for (platform::TextBox* box : {&txtSectionSP, &txtSectionEP}) {
        box->setRangeCheck(app::station_range_problem);
    }
    platform::Layout::entries({.aboveZero = {&txtQ}, .anyValue = {&txtSectionSP, &txtSectionEP}});
    platform::Connect(OKButton.Click, this, &dlgSectionPm::OKButton_Click);
    platform::Connect(CancelButton.Click, this, &dlgSectionPm::CancelButton_Click);
}

void dlgSectionPm::OKButton_Click() {
    results_.run(0, "出错！", [this] {
        bool computed = false;
        if (const std::optional<std::string> lacking = ventparam::CalculatorLacking(true)) {
            platform::MsgBox(*lacking, platform::vbOKOnly + platform::vbExclamation, "出错！");
            return false;
        }
        const platform::Reading sp = txtSectionSP.number();
        const platform::Reading ep = txtSectionEP.number();
        const platform::Reading q = txtQ.number();
        for (const auto& [reading, name] :
             {std::pair{&sp, "起始桩号"}, {&ep, "终止桩号"}, {&q, "设计风量Q"}}) {
            if (!*reading) {
                platform::MsgBox(ventparam::NamedReading(*reading, name) + "，无法计算！",
                                 platform::vbOKOnly + platform::vbExclamation, "出错！");
                return false;
            }
        }
        app::guarded([&] {
            // A grey check box counts as clear.
            const ventparam::EndLosses ends =
                ventparam::StretchEndLosses(chkEntrance.Value() == 1, chkExit.Value() == 1);
            frmReq& req = platform::Forms::instance<frmReq>();
            // The tool stays open while the tunnel is edited: the density as the main window holds it now,
            // not as a page last published it. λr is step 2's, published whenever step 2 is left.
            const double rho = *req.txtRHO.number();
            const double pm = req.GetYANCHENGDeltap_r_m(*sp, *ep, modPublic::lambda_r, rho, *q,
                                                        static_cast<vb::Integer>(ends.SectionType),
                                                        ends.ZetaRukou, ends.ZetaFencha, ends.ZetaHeliu);
            txtPm.set(vb::Format(pm, "0.00"));
            computed = true;
        });
        return computed;
    });
}

void dlgSectionPm::followMainWindow(frmReq& req) {
    results_.follow(req, {});
}

void dlgSectionPm::CancelButton_Click() {
    platform::Forms::unload(*this);
}

// The Tools menu's stretch resistance calculator stays open beside the main window.
void frmReq::mnuSectionPressure_Click() {
    dlgSectionPm& dialog = platform::Forms::instance<dlgSectionPm>();
    dialog.followMainWindow(*this);
    dialog.Show();
}
