// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/curve_inputs.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "jetfan/CPressionCurve.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "platform/number_domain.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"

#include <limits>

using app::guarded;
using platform::Forms;

namespace jetfan {

namespace {

constexpr const char* kErrorTitle = "出错！";

/// A list cell as a number, not a number where it holds none (a blank is 0, as it always was).
double CellNumber(const std::string& text) {
    return platform::ReadNumber(text, platform::Domain::Any)
        .value.value_or(std::numeric_limits<double>::quiet_NaN());
}

/// Each row of `list` as `read` makes it, in list order; a row that cannot be read ends the list there.
template <class T, class Read> std::vector<T> rowsOf(platform::ListView& list, Read read) {
    std::vector<T> rows;
    guarded([&] {
        for (int i = 1; i <= list.ListItems.Count(); ++i) {
            rows.push_back(read(list.ListItems(i)));
        }
    });
    return rows;
}

} // namespace

bool ReadCurveGroups(platform::ListView& lstJet, std::vector<PressureStep>& groups) {
    std::vector<double> stations;
    // A group whose station or rise is no number is no group at 0: it is named, and nothing is drawn.
    std::optional<std::string> refused;
    guarded([&] {
        for (int i = 1; i <= lstJet.ListItems.Count() && !refused; ++i) {
            const platform::ListItem& row = lstJet.ListItems(i);
            const platform::Reading station = platform::ReadNumber(row.Text(), platform::Domain::Any, false);
            // A row of the several-shafts list may leave its rise blank: no fans there.
            const platform::Reading rise = platform::ReadNumber(row.SubItems(2), platform::Domain::Any);
            if (!station || !rise) {
                refused = "射流风机布置第" + std::to_string(i) + "行的" +
                          (station ? rise.named("升压力") : station.named("桩号"));
                break;
            }
            stations.push_back(*station);
            groups.push_back({*station, *rise});
        }
    });
    if (refused) {
        platform::MsgBox(*refused + "，无法绘制曲线！", platform::vbOKOnly, kErrorTitle);
        return false;
    }
    switch (CheckJetGroups(stations, modPublic::StartPile, modPublic::EndPile)) {
    case JetCurveCheck::NoGroups:
        platform::MsgBox("绘制曲线或提取压力值前，请设置风机信息！", platform::vbOKOnly, kErrorTitle);
        return false;
    case JetCurveCheck::GroupOutsideTunnel:
        platform::MsgBox("射流风机桩号超出隧道桩号范围，请检查！", platform::vbOKOnly, kErrorTitle);
        return false;
    case JetCurveCheck::Ok:
        break;
    }
    return true;
}

std::vector<LocalLossAt> StepTwoLocalLosses() {
    return rowsOf<LocalLossAt>(Forms::instance<frmVentParam>().lstzeta, [](const platform::ListItem& row) {
        // A cell that is no number gives a curve that is none, never one at the station 0.
        return LocalLossAt{CellNumber(row.Text()), CellNumber(row.SubItems(1))};
    });
}

std::optional<std::string> StepTwoLocalLossRefusal() {
    std::optional<std::string> refused;
    guarded([&] {
        platform::ListView& list = Forms::instance<frmVentParam>().lstzeta;
        for (int i = 1; i <= list.ListItems.Count() && !refused; ++i) {
            const platform::ListItem& row = list.ListItems(i);
            const std::pair<std::string, platform::Domain> cells[] = {
                {row.Text(), platform::Domain::Any}, {row.SubItems(1), platform::Domain::ZeroOrAbove}};
            const char* const names[] = {"桩号", "损失系数"};
            for (int k = 0; k < 2 && !refused; ++k) {
                const platform::Reading read = platform::ReadNumber(cells[k].first, cells[k].second, false);
                if (!read) {
                    refused = "第2步的局部压力损失第" + std::to_string(i) + "行的" + read.named(names[k]);
                }
            }
        }
    });
    return refused;
}

std::vector<double> SectionEndStations() {
    return rowsOf<double>(Forms::instance<frmReq>().lstSection,
                          [](const platform::ListItem& row) { return CellNumber(row.Text()); });
}

StretchFriction WalkFriction() {
    frmReq* req = &Forms::instance<frmReq>();
    return [req](double to, double from, double lambda, double rho, double q) {
        return req->GetYANCHENGDeltap_r_m(to, from, lambda, rho, q, kWalkSectionType, kWalkEntranceLoss,
                                          kWalkBranchLoss, kWalkMergeLoss);
    };
}

std::function<double(double)> TunnelArea() {
    frmReq* req = &Forms::instance<frmReq>();
    return [req](double station) { return req->GetAA_r(station); };
}

void SayCurveNotComputed() {
    platform::MsgBox("压力曲线无法计算(除数为零或断面数据缺失)，请检查断面数据、风量与通风参数！",
                     platform::vbOKOnly, kErrorTitle);
}

std::unique_ptr<CPressionCurve> NewPressionCurve(const CurvePointArray& press, const CurvePointArray& v,
                                                 const CurvePointArray& c) {
    auto curve = std::make_unique<CPressionCurve>();
    curve->SetPressPointArray(press);
    curve->SetCPointArray(c);
    curve->SetVPointArray(v);
    return curve;
}

} // namespace jetfan
