// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/inputs_shown.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"

namespace ventparam {

namespace {

// Joins each list row into one comma-separated text: the item's text, then subitems 1 to cells-1.
// With cells 4, a row gives "a,b,c,d". Items and subitems are counted from 1.
std::vector<std::string> Rows(platform::ListView& list, int cells) {
    std::vector<std::string> rows;
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        platform::ListItem& item = list.ListItems(i);
        std::string row = item.Text();
        for (int k = 1; k < cells; ++k) {
            row += "," + item.SubItems(k);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Station, line and density come from modPublic. Block stations, slopes and sections come from
// frmReq's boxes, and only when that window is loaded; otherwise they stay empty.
TunnelInputs TunnelShown(const std::vector<std::string>& demands) {
    TunnelInputs t;
    // The calculations take the stations and the density as published, not as the boxes show them.
    t.Start = vb::CStr(modPublic::StartPile);
    t.End = vb::CStr(modPublic::EndPile);
    // A PileDirection above 0 names the right line; 0 or below names the left.
    t.Line = modPublic::PileDirection > 0 ? "右线" : "左线";
    t.Rho = vb::CStr(modPublic::rho);
    t.Demands = demands;
    // Comparing never starts a main window: its loading would start a project of its own.
    app::guarded([&] {
        if (!platform::Forms::isLoaded<frmReq>()) {
            return;
        }
        frmReq& req = platform::Forms::instance<frmReq>();
        t.BlockStart = req.txtBlockStartPile.Text();
        t.BlockEnd = req.txtBlockEndPile.Text();
        // Slopes keep two cells per row and sections four, the shape SameRow later splits back on
        // commas.
        t.Slopes = Rows(req.lstSlope, 2);
        t.Sections = Rows(req.lstSection, 4);
    });
    return t;
}

// Loss rows are appended to s.Losses, so a caller reusing s clears them first. The exchange box
// becomes "1" only when its Value is 1, and "0" otherwise.
void TakeStep2Shown(ResultInputs& s) {
    app::guarded([&] {
        frmVentParam& step2 = platform::Forms::instance<frmVentParam>();
        s.Case = step2.lstCase.Text();
        s.Qreq = step2.txtQQ_req.Text();
        s.Exchange = step2.chkExchange.Value() == 1 ? "1" : "0";
        s.ZetaE = step2.txtzeta_e.Text();
        s.Lambda = step2.txtlambda_r.Text();
        s.Vn = step2.txtv_n.Text();
        s.Am = step2.txtAA_m.Text();
        s.Am2 = step2.txtAA_m_Bidirection.Text();
        for (int i = 1; i <= step2.lstzeta.ListItems.Count(); ++i) {
            platform::ListItem& row = step2.lstzeta.ListItems(i);
            s.Losses.push_back({row.Text(), row.SubItems(1)});
        }
    });
}

// All step-2 bits together. ResultsOfOtherInputs drops them from `compared` when step 2's window
// is not loaded.
constexpr unsigned kStep2Part = kStep2Case | kStep2Qreq | kStep2Exchange | kStep2ZetaE | kStep2Lambda |
                                kStep2Vn | kStep2Am | kStep2Am2 | kStep2Losses;

} // namespace

ResultInputs InputsShown(const std::vector<std::string>& demands) {
    ResultInputs s;
    TakeStep2Shown(s);
    s.Tunnel = TunnelShown(demands);
    return s;
}

std::string ResultsOfOtherInputs(std::optional<ResultInputs>& computedUnder, unsigned compared,
                                 bool resultsShown, const DemandsNow& demandsNow) {
    if (!resultsShown) {
        computedUnder.reset();
        return {};
    }
    if (!computedUnder) {
        return {};
    }
    // Without step 2 open its inputs are not beside the results: what the file says of them stays.
    ResultInputs now = *computedUnder;
    if (platform::Forms::isLoaded<frmVentParam>()) {
        // TakeStep2Shown appends loss rows, so without this clear the stored rows would appear
        // twice.
        now.Losses.clear();
        TakeStep2Shown(now);
    } else {
        compared &= ~kStep2Part;
    }
    // The block stations bear on results only in the block case, so for any other case they are
    // not compared.
    if (computedUnder->Case != kBlockCase) {
        compared &= ~kTunnelBlock;
    }
    std::vector<std::string> demandNames;
    // The tunnel is re-read only when the stored inputs hold one and frmReq is loaded; otherwise
    // now.Tunnel stays the stored copy.
    if (computedUnder->Tunnel && platform::Forms::isLoaded<frmReq>()) {
        std::vector<std::string> demands;
        // Fresh demands are taken only when demands are compared and a callback exists.
        // demandNames then lines up by index with the demands.
        if ((compared & kTunnelDemands) != 0 && demandsNow) {
            for (NamedDemand& d : demandsNow()) {
                demandNames.push_back(std::move(d.Name));
                demands.push_back(std::move(d.Text));
            }
        } else {
            // Without a fresh source, the stored demands are reused and left out of the
            // comparison.
            demands = computedUnder->Tunnel->Demands;
            compared &= ~kTunnelDemands;
        }
        now.Tunnel = TunnelShown(demands);
    }
    std::string hint = InputsChangeHint(*computedUnder, now, compared, demandNames);
    // With no change named, computedUnder keeps its inputs.
    if (hint.empty()) {
        return hint;
    }
    // Once a change is named, the current inputs replace the stored ones, so the next comparison
    // starts from them.
    computedUnder = std::move(now);
    return hint;
}

} // namespace ventparam
