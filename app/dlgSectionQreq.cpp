// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dlgSectionQreq.h"

#include "app/frmReq.h"
#include "app/geometry.h"
#include "app/guarded.h"
#include "platform/Forms.h"
#include "platform/vb.h"
#include "reqair/design_concentration.h"
#include "reqair/frmReq_inputs.h"

#include <cmath>
#include <utility>

namespace {

/// The demand whose totals the main window's page `page` shows (pages 4 to 7); nullopt for a page of inputs.
std::optional<int> DemandOfPage(int page) {
    switch (page) {
    case 4:
        return reqair::kCaseOneWay;
    case 5:
        return reqair::kCaseTwoWay;
    case 6:
        return reqair::kCaseCongestion;
    case 7:
        return dlgSectionQreq::kAirChanges;
    default:
        return std::nullopt;
    }
}

} // namespace

dlgSectionQreq::dlgSectionQreq() {
    platform::Layout::window(*this, "任意区段需风量计算", 5400, 2700);
    layout_.column(
        *this,
        {.left = 240,
         .labelWidth = 1760,
         .boxWidth = 1700,
         .pitch = 420,
         .labelHeight = platform::kBoxHeight},
        240,
        {{"起始桩号:", &txtSectionSP}, {"终止桩号:", &txtSectionEP}, {"需风量(m^3/s):", &txtSectionQreq}});
    platform::Layout::inputs({&txtSectionSP, &txtSectionEP});
    // A stretch is two stations: a blank one is none.
    platform::Layout::entries(
        {.refusedNumbers = {&txtSectionSP, &txtSectionEP}, .anyValue = {&txtSectionSP, &txtSectionEP}});
    platform::Layout::buttons(*this, 3950, 240, 1100, 375, 0, {{&cmdClose, "关闭(&C)"}});
    platform::Layout::captioned(lblTip, *this, "", 240, 1560, 4860, 480);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);
    connectEvents();
}

void dlgSectionQreq::connectEvents() {
    for (platform::TextBox* box : {&txtSectionSP, &txtSectionEP}) {
        box->setRangeCheck(app::station_range_problem);
        platform::Connect(box->Change, this, &dlgSectionQreq::txtSection_Change);
    }
    platform::Connect(cmdClose.Click, this, &dlgSectionQreq::cmdClose_Click);
}

void dlgSectionQreq::ShowDemand(int kind) {
    if (updating_ || !platform::Forms::isLoaded<frmReq>()) {
        return;
    }
    frmReq& req = platform::Forms::instance<frmReq>();
    // The engineer chooses the demand by the page he shows; what the program computes for itself beside it
    // (a save, step 2, another window) brings that demand up to date and never puts another in its place.
    if (kind != shown_ && kind != DemandOfPage(req.pgMain.SelectedIndex())) {
        return;
    }
    shown_ = kind;
    // A demand worked out from a box the main window refuses would be a figure of nothing; so would one of a
    // stretch whose stations are none.
    std::optional<std::string> refusal;
    app::guarded([&] {
        if (kind != kAirChanges) {
            refusal = reqair::window::demandRefusal(req, "需风量", kind);
        } else if (const auto exchange = reqair::window::exchangeInputs(req)) {
            refusal = exchange->sentence("需风量");
        }
        for (const auto& [box, name] :
             {std::pair{&txtSectionSP, "起始桩号"}, std::pair{&txtSectionEP, "终止桩号"}}) {
            if (const platform::Reading station = box->number(); !station && !refusal) {
                const std::string& why = station.why;
                refusal = name + (why.starts_with("桩号") ? why.substr(std::string("桩号").size()) : why) +
                          ",需风量未计算.";
            }
        }
    });
    lblTip.setCaption(refusal.value_or(std::string()));
    if (refusal) {
        txtSectionQreq.set("");
        return;
    }
    app::guarded([&] {
        const double sp = *txtSectionSP.number();
        const double ep = *txtSectionEP.number();
        const double q = kind == kAirChanges ? req.GetExchangeSectionQreq(sp, ep)
                                             : req.GetSectionQreq(sp, ep, static_cast<vb::Integer>(kind));
        txtSectionQreq.set(std::isfinite(q) ? vb::Format(q, "0.00") : std::string());
    });
}

void dlgSectionQreq::txtSection_Change() {
    if (!shown_ || !platform::Forms::isLoaded<frmReq>()) {
        return;
    }
    // The figure beside the stations must be that of the stretch they now name, and of the main window as
    // it stands: its emissions at the year and its traffic may have been edited since a page computed.
    updating_ = true;
    app::guarded([] { platform::Forms::instance<frmReq>().UpdateTotals(); });
    updating_ = false;
    ShowDemand(*shown_);
}

void dlgSectionQreq::followMainWindow(frmReq& req) {
    results_.follow(req, [this] { txtSection_Change(); });
}

void dlgSectionQreq::cmdClose_Click() {
    platform::Forms::unload(*this);
}

void dlgSectionQreq::Form_QueryUnload(int&, int) {
    // Asking a main window that is already gone would create a new one.
    if (platform::Forms::isLoaded<frmReq>()) {
        platform::Forms::instance<frmReq>().bShowSectionQreq = false;
    }
}

// The Tools menu's stretch demand stays open beside the main window and is filled by its calculations.
void frmReq::mnuToolSectionQreq_Click() {
    dlgSectionQreq& dialog = platform::Forms::instance<dlgSectionQreq>();
    // The demand it shows is the main window's as it stands: an emission factor typed on page 1 counts at
    // once, not when page 4 is next shown.
    dialog.followMainWindow(*this);
    dialog.Show();
    bShowSectionQreq = true;
}

void frmReq::ShowSectionQreq(vb::Integer iCaseID) {
    if (bShowSectionQreq && platform::Forms::isLoaded<dlgSectionQreq>()) {
        platform::Forms::instance<dlgSectionQreq>().ShowDemand(iCaseID);
    }
}

void frmReq::ShowExchangeSectionQreq() {
    if (bShowSectionQreq && platform::Forms::isLoaded<dlgSectionQreq>()) {
        platform::Forms::instance<dlgSectionQreq>().ShowDemand(dlgSectionQreq::kAirChanges);
    }
}
