// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaft/section_demand.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "platform/vb.h"
#include "reqair/fire_demand.h"
#include "ventparam/frmVentParam.h"

#include <cmath>
#include <vector>

namespace shaft {

namespace {

/// The tunnel's air-change demand as the main window's box would show it after its refresh, the box left
/// as it is: a demand that cannot be formed leaves the box's own figure, as the refresh would.
double ExchangeDemandShown(frmReq& req) {
    double demand = vb::Val(req.txtQQ_req_exchange.Text());
    app::guarded([&] {
        std::vector<reqair::SectionVolumeRow> rows;
        for (int i = 1; i <= req.lstSection.ListItems.Count(); ++i) {
            platform::ListItem& row = req.lstSection.ListItems(i);
            rows.push_back({vb::Val(row.Text()), vb::Val(row.SubItems(1))});
        }
        const double q =
            reqair::air_change_demand(reqair::tunnel_volume(vb::Val(req.txtStartPile.Text()), rows),
                                      vb::Val(req.txtExchangeNum.Text()));
        if (std::isfinite(q)) {
            demand = vb::Val(vb::Format(q, "0.00"));
        }
    });
    return demand;
}

} // namespace

SectionStretches StretchesOf(double startPile, double tunnelLength, double shaftPile, bool leftLine) {
    const double endPile = startPile + tunnelLength;
    if (leftLine) {
        return {shaftPile, endPile, startPile, shaftPile};
    }
    return {startPile, shaftPile, shaftPile, endPile};
}

SectionDemand ComputeSectionDemand(frmReq& req, frmVentParam& step2, double shaftPile,
                                   std::optional<double> ds, const SectionDemand& previous,
                                   ExchangeBoxes exchangeBoxes) {
    using app::guarded;
    SectionDemand demand = previous;
    SectionStretches s;
    guarded([&] {
        s = StretchesOf(vb::Val(req.txtStartPile.Text()), req.GetTunnelLength(), shaftPile,
                        req.optLeftLine.Value());
    });
    const vb::Integer caseId = static_cast<vb::Integer>(step2.lstCase.ListIndex() + 1);
    // In the 1 km congestion case the main window cuts the stretches to the congestion window; the cut
    // stretches are the ones the air-change demand is taken over as well.
    guarded([&] { demand.Inlet = req.GetSectionQreq(s.InletStart, s.InletEnd, caseId); });
    guarded([&] { demand.Outlet = req.GetSectionQreq(s.OutletStart, s.OutletEnd, caseId); });
    if (ds) {
        guarded([&] {
            const double a = shaftPile - 0.5 * *ds, b = 0.5 * *ds + shaftPile;
            demand.Passage = req.GetSectionQreq(a, b, caseId);
        });
    }
    double exchange = 0;
    if (exchangeBoxes == ExchangeBoxes::Refreshed) {
        guarded([&] { req.CalQQ_req_exchange(-1); });
        guarded([&] { exchange = vb::Val(req.txtQQ_req_exchange.Text()); });
    } else {
        exchange = ExchangeDemandShown(req);
    }
    guarded([&] {
        if (exchange > demand.Inlet + demand.Outlet && step2.chkExchange.Value() == 1) {
            guarded([&] { demand.Inlet = req.GetExchangeSectionQreq(s.InletStart, s.InletEnd); });
            guarded([&] { demand.Outlet = req.GetExchangeSectionQreq(s.OutletStart, s.OutletEnd); });
            if (ds) {
                guarded([&] {
                    demand.Passage = req.GetExchangeSectionQreq(shaftPile - 0.5 * *ds, 0.5 * *ds + shaftPile);
                });
            }
        }
    });
    return demand;
}

} // namespace shaft
