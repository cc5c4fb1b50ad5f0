// SPDX-License-Identifier: GPL-3.0-or-later
// The traffic analysis of page 3: the design hourly traffic of the current design year split over the
// vehicle classes, diesel and petrol, and into CO- and smoke-equivalent vehicles.
#include "app/frmReq.h"

#include "app/modPublic.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "reqair/frmReq_inputs.h"
#include "reqair/traffic_analysis.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// The design traffic is scaled by coefficients none of which can be 0, from a forecast and a vehicle mix
// that must be numbers of their own.
std::optional<std::string> trafficRefusal(frmReq& w) {
    if (const std::optional<reqair::window::Refusal> refusal = reqair::window::trafficInputs(w)) {
        return refusal->sentence("设计交通量");
    }
    return std::nullopt;
}

} // namespace

void frmReq::cmdCalculateTraffic_Press() {
    cmdCalculateTraffic_Click();
    std::optional<std::string> refusal;
    try {
        refusal = trafficRefusal(*this);
    } catch (const std::exception&) {
    }
    if (refusal) {
        platform::MsgBox(*refusal, platform::vbOKOnly, "出错");
    }
}

void frmReq::cmdCalculateTraffic_Click() {
    try {
        // Without its coefficients there is no design traffic: none is shown, and no earlier one is kept.
        if (trafficRefusal(*this)) {
            for (platform::TextBox* box : {&txtTraffic1, &txtNN}) {
                box->set("");
            }
            for (int k = 1; k <= lstTrafficAnalysis.ListItems.Count(); ++k) {
                platform::ListItem& row = lstTrafficAnalysis.ListItems(k);
                for (int c : {3, 5, 6, 7, 8}) {
                    row.setSubItems(c, "");
                }
            }
            modPublic::DesignTraffic = 0;
            nn_co = 0;
            nn_vi = 0;
            return;
        }
        reqair::TrafficAnalysisInput in;
        for (int k = 1; k <= reqair::kVehicleClasses; ++k) {
            platform::ListItem& row = lstTrafficAnalysis.ListItems(k);
            reqair::VehicleClassInput& c = in.Classes[static_cast<std::size_t>(k - 1)];
            c.Share = *platform::ReadNumber(row.SubItems(1), platform::Domain::ZeroOrAbove);
            c.Conversion = *platform::ReadNumber(row.SubItems(2), platform::Domain::ZeroOrAbove);
            c.DieselShare = *platform::ReadNumber(row.SubItems(4), platform::Domain::ZeroOrAbove);
        }
        using reqair::window::numberOf;
        in.Pcu = numberOf(txtPcu);
        in.TrafficRatio = numberOf(txtTrafficRatio);
        in.TrafficTotal = chkTrafficTotal.Value() == 1;
        // Read only where it divides the traffic.
        in.MainDirectionRatio = in.TrafficTotal ? numberOf(txtMainDirectionRatio) : 1;
        in.DesignHourFactor = numberOf(txtTraffic2);
        in.Petrol = chkPetrol.Value() == 1;
        in.PetrolFactor = in.Petrol ? numberOf(txtPetrol) : 0;

        // Without a vehicle mix the engine gives a mixed traffic of 0, so that no earlier year's design
        // traffic is carried on under this one.
        const reqair::TrafficAnalysisResult r =
            reqair::AnalyseTraffic(in, modPublic::CoefTableOf("f_m"), modPublic::CoefTableOf("f_m_VI"));

        txtPCUVeh.set(r.PCUVeh);
        txtTraffic1.set(r.Traffic1);
        txtNN.set(r.NN);
        modPublic::DesignTraffic = r.DesignTraffic;
        for (int k = 1; k <= reqair::kVehicleClasses; ++k) {
            platform::ListItem& row = lstTrafficAnalysis.ListItems(k);
            const reqair::VehicleClassCells& cells = r.Rows[static_cast<std::size_t>(k - 1)];
            row.setSubItems(3, cells.Vehicles);
            row.setSubItems(5, cells.Diesel);
            row.setSubItems(6, cells.Petrol);
            row.setSubItems(7, cells.EquivCO);
            row.setSubItems(8, cells.EquivVI);
        }
        if (lstTrafficAnalysis.ListItems.Count() > reqair::kVehicleClasses) {
            platform::ListItem& sum = lstTrafficAnalysis.ListItems(reqair::kVehicleClasses + 1);
            for (int c = 1; c <= 8; ++c) {
                sum.setSubItems(c, r.SumRow[static_cast<std::size_t>(c - 1)]);
            }
        }
        nn_co = r.nn_co;
        nn_vi = r.nn_vi;
    } catch (const std::exception&) {
    } catch (...) {
    }
}
