// SPDX-License-Identifier: GPL-3.0-or-later
// The pressure, air-speed and concentration curves of the jet-fan scheme, drawn by a new plotter.
#include "jetfan/frmJet.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "jetfan/CPressionCurve.h"
#include "jetfan/curve_inputs.h"
#include "jetfan/jet_group_list.h"
#include "jetfan/jet_curve.h"
#include "jetfan/jet_helpers.h"
#include "jetfan/modPublic_jet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"

#include <optional>
#include <string>
#include <vector>

using app::guarded;
using platform::Forms;
using platform::TextBox;

void frmJet::cmdDrawPressCurve_Click() {
    guarded([this] {
        frmReq& req = Forms::instance<frmReq>();
        frmVentParam& step2 = Forms::instance<frmVentParam>();

        jetfan::JetCurveInputs in;
        if (const std::optional<std::string> row = jetfan::GroupListRefusal(lstJet)) {
            platform::MsgBox(*row + "，无法绘制曲线！", platform::vbOKOnly, "出错！");
            return;
        }
        if (!jetfan::ReadCurveGroups(lstJet, in.Groups)) {
            return;
        }
        // The entrance pressure is the balance's traffic force: never drawn from an emptied or refused one.
        if (const std::optional<std::string> why = results_.refusal(kCurve)) {
            platform::MsgBox(*why, platform::vbExclamation, "出错！");
            return;
        }

        // What the walk takes of step 2 and the main window besides the balance's traffic force: none of it
        // may be a value that is none, whatever the balance shown was computed with.
        std::vector<jetfan::Step2Value> taken = step2Values();
        const TextBox& zeta = step2.txtzeta_e;
        taken.push_back(
            {"隧道入口损失系数ζe", zeta.Text(), true, platform::Domain::ZeroOrAbove, zeta.number()});
        std::string refused = jetfan::Step2Refusal(taken);
        if (refused.empty()) {
            refused = sharedRefusal(taken).value_or("");
        }
        if (const std::optional<std::string> row = jetfan::StepTwoLocalLossRefusal();
            refused.empty() && row) {
            refused = *row + "，无法绘制曲线！";
        }
        const platform::Reading entrance = req.txtStartPile.number(), force = txtdeltap_t.number();
        if (refused.empty() && !entrance) {
            refused = entrance.named("主窗口第2页的隧道起点桩号") + "，无法绘制曲线！";
        }
        if (refused.empty() && !force) {
            refused = force.named("交通通风力Δpt(Pa)") + "，无法绘制曲线！";
        }
        if (!refused.empty()) {
            platform::MsgBox(refused, platform::vbExclamation, "出错！");
            return;
        }

        in.RightLine = req.optRightLine.Value();
        in.StartPile = modPublic::StartPile;
        in.EndPile = modPublic::EndPile;
        in.PileDirection = modPublic::PileDirection;
        in.Rho = modPublic::rho;
        in.Lambda = modPublic::lambda_r;
        in.ZetaE = modPublic::zeta_e;
        in.NaturalWind = modPublic::v_n;
        in.TrafficForce = *force;
        in.DesignFlow = **taken.at(0).Read;
        in.LocalLosses = jetfan::StepTwoLocalLosses();
        in.SpeedStations.push_back(*entrance);
        for (double station : jetfan::SectionEndStations()) {
            in.SpeedStations.push_back(station);
        }

        jetfan::JetCurveLookups look;
        look.Velocity = [](double station) {
            return modPublic::GetStationVelocity(station, jetfan::kDesignDemandMarker);
        };
        look.Area = jetfan::TunnelArea();
        look.Friction = jetfan::WalkFriction();
        const jetfan::JetCurves curves = jetfan::BuildJetCurves(in, look);

        // A curve with a gap where no cross-section is known would be drawn as if it were whole.
        if (curves.NoSectionAt) {
            platform::MsgBox("桩号" + vb::CStr(*curves.NoSectionAt) +
                                 "处没有断面，无法绘制曲线，请检查断面数据！",
                             platform::vbOKOnly, "出错！");
            return;
        }
        if (!curves.Finite()) {
            platform::MsgBox("压力曲线无法计算，请检查断面数据与通风参数！", platform::vbOKOnly, "出错！");
            return;
        }

        CPressionCurve curve;
        curve.SetPressPointArray(curves.Pressure);
        curve.SetVPointArray(curves.Velocity);
        curve.SetCPointArray(curves.Concentration);
        curve.Draw(true, true, true);
    });
}
