// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design concentrations, tunnel length and uphill share of two-way traffic, read from
// its pages anew on every call.
#include "app/frmReq.h"

#include "app/modPublic.h"
#include "platform/vb.h"
#include "reqair/design_concentration.h"
#include "reqair/frmReq_inputs.h"

#include <limits>
#include <vector>

namespace {

bool ticked(const platform::CheckBox& box) {
    return box.Value() == 1;
}

reqair::CaseConcentration caseOf(const platform::CheckBox& deltaComputed, const platform::TextBox& deltaTyped,
                                 const platform::CheckBox& kkComputed, const platform::TextBox& kkTyped) {
    reqair::CaseConcentration c;
    // A value typed is read only where the program does not compute it; one the window refuses is no
    // concentration at all (the demand of its case refuses before, and names it).
    const auto typed = [](const platform::TextBox& box) {
        const platform::Reading value = box.number();
        return value ? *value : std::numeric_limits<double>::quiet_NaN();
    };
    c.DeltaComputed = ticked(deltaComputed);
    c.DeltaTyped = c.DeltaComputed ? 0 : typed(deltaTyped);
    c.KKComputed = ticked(kkComputed);
    c.KKTyped = c.KKComputed ? 0 : typed(kkTyped);
    return c;
}

} // namespace

reqair::DesignConcentrationInput frmReq::concentrationInput() {
    reqair::DesignConcentrationInput in;
    in.Cases[0] = caseOf(chkDelta, txtDelta, chkKK, txtKK);
    in.Cases[1] = caseOf(chkDeltaBi, txtDelta_Bi, chkKKBi, txtKK_Bi);
    in.Cases[2] = caseOf(chkDeltaBlock, txtDelta_block, chkKKBlock, txtKK_block);
    in.COModelIndex = lstCOModel.ListIndex();
    in.LightModelIndex = lstLightModel.ListIndex();
    in.TunnelLength = GetTunnelLength();
    return in;
}

double frmReq::GetTunnelLength() {
    // The station of the last slope row, in list order, is the tunnel end; the rows before it do not count.
    // A station that is no number gives no length.
    std::vector<double> lastPile;
    if (const int rows = lstSlope.ListItems.Count(); rows > 0) {
        const platform::Reading last =
            platform::ReadNumber(lstSlope.ListItems(rows).Text(), platform::Domain::Any, false);
        if (!last) {
            return 0;
        }
        lastPile.push_back(*last);
    }
    const platform::Reading start = txtStartPile.number();
    return start ? reqair::GetTunnelLength(*start, lastPile) : 0;
}

double frmReq::GetDelta(vb::Integer iCaseID) {
    return reqair::GetDelta(concentrationInput(), iCaseID);
}

double frmReq::GetKK(double dv, vb::Integer iCaseID) {
    return reqair::GetKK(concentrationInput(), modPublic::CoefTableOf("K"), dv, iCaseID);
}

double frmReq::GetUpRatio() {
    return reqair::GetUpRatio();
}

void frmReq::lstCOModel_Click() {
    txtDelta.set(vb::Format(GetDelta(reqair::kCaseOneWay), "0.00"));
}

void frmReq::lstLightModel_Click() {
    // K is worked out at the working speed: none without one.
    if (const platform::Reading speed = txtworkv_t.number()) {
        txtKK.set(vb::Format(GetKK(*speed, reqair::kCaseOneWay), "0.0000"));
    }
}
