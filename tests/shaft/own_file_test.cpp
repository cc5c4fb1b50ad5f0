// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft windows' own files as a full disk, a copy or a hand leaves them: the file the window wrote after
// a calculation, each field in turn blank, "abc" and cut right before it.
#include "app/frmReq.h"
#include "platform/Forms.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/shaft/own_file_fields.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Forms;

/// Window W reached from step 2 by scheme `scheme` in the traffic case at `casePosition`.
template <class W>
own_file::Window<W> window(int scheme, const std::string& ext, int casePosition, void (*compute)(W&)) {
    return {test_support::projectFile(ext),
            [scheme, casePosition](const std::function<void(W&)>& script) {
                test_support::openScheme<W>(
                    Forms::instance<frmReq>(), scheme, [&](W& w, frmVentParam&) { script(w); },
                    [&](frmVentParam& step2) { step2.lstCase.setListIndex(casePosition); });
            },
            compute};
}

// The shaft-and-jet file, and the shaft-exhaust file of a split shaft (one-way traffic) and of a merge shaft
// (two-way traffic).
TEST(ShaftOwnFile, EachFieldBlankJunkOrCutIsMarkedRefusedOrNamedAndAnUntouchedCloseKeepsTheFile) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k == 0 ? ".sj" : k == 1 ? ".se, split" : ".se, merge");
        Forms::destroyAll();
        test_support::saveTemplateProject(Forms::instance<frmReq>());
        if (k == 0) {
            const auto w = window<frmShaftAndJet>(3, ".sj", 0, [](frmShaftAndJet& w) {
                w.cmdCalculateSectionQQ_req.userClick();
                w.cmdCalculatePtot3.userClick();
                w.cmdCalPower.userClick();
            });
            w.open(w.compute);
            own_file::checkEachField(w);
        } else {
            const auto w = window<frmShaftEject>(2, ".se", k == 1 ? 0 : 1, [](frmShaftEject& w) {
                w.cmdCalculateSectionQQ_req.userClick();
                w.cmdCalculatePtot3.userClick();
            });
            w.open(w.compute);
            own_file::checkEachField(w);
        }
    }
}

// .sj: the inlet section's fields are 51 to 64 (its model 59, its fans' power 63), the exhaust fan's power
// field 17, the supply fan's 35, the group count field 81 and the first group's rise field 84.
TEST(ShaftOwnFile, AShaftAndJetFieldNoNumberIsNamedAndNoStoredTotalIsShownBesideIt) {
    test_support::saveTemplateProject(Forms::instance<frmReq>());
    const auto w = window<frmShaftAndJet>(3, ".sj", 0, [](frmShaftAndJet& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.cmdCalPower.userClick();
    });
    w.open(w.compute);
    const std::string rise = "射流风机布置第1行升压力不是数";
    // clang-format off
    own_file::checkRows(w, {
        {63, "abc", "进口区段风机功率不是数，原计算结果已清空，请重新计算。", ""},
        {17, "abc", "风机功率Skw(kW)不是数，原计算结果已清空", ""},
        {35, "abc", "风机功率Skw(kW)不是数，原计算结果已清空", ""},
        {84, "abc", rise + "，原计算结果已清空", rise + "，无法形成压力曲线，请检查！"},
        {81, "abc", "单竖井送排式通风方案文件不完整或已损坏", ""},
    }, &frmShaftAndJet::txtTotalPower);
    // No model has no outlet: no area of 0 beside it.
    own_file::checkRows(w, {{59, "", "进口区段射流风机型号未选，原计算结果已清空", "请选择射流风机型号"}},
                        &frmShaftAndJet::txtAA_j1);
    // A record of what the results were computed under that cannot be read.
    own_file::checkRows(w, {{94, "abc", "单竖井送排式通风方案文件不完整或已损坏", ""}});
    // clang-format on
}

// .se: the shaft's perimeter is field 31, the fan's design pressure field 39.
TEST(ShaftOwnFile, AShaftExhaustFieldNoNumberIsNamedAndNothingIsSaidOrShownFromIt) {
    test_support::saveTemplateProject(Forms::instance<frmReq>());
    const auto w = window<frmShaftEject>(2, ".se", 0, [](frmShaftEject& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
    });
    w.open(w.compute);
    // clang-format off
    own_file::checkRows(w, {
        // The stored diameter is not shown beside no perimeter.
        {31, "", "竖井周长Pr未填，原计算结果已清空", "竖井周长Pr未填，无法计算！"},
        {31, "abc", "竖井周长Pr不是数，原计算结果已清空", "竖井周长Pr不是数，无法计算！"},
    }, &frmShaftEject::txtShaftDD_r);
    // Nor a fan's duty judged on a design pressure that is none.
    own_file::checkRows(w, {{39, "abc", "排风机设计风压ptot(Pa)不是数，原计算结果已清空，请重新计算。", ""}},
                        &frmShaftEject::txtSS_tot);
    // A record of what the results were computed under that cannot be read.
    own_file::checkRows(w, {{43, "abc", "竖井排出式通风方案文件不完整或已损坏", ""}});
    // clang-format on
}

} // namespace
