// SPDX-License-Identifier: GPL-3.0-or-later
// The several-shafts window's own file as a full disk, a copy or a hand leaves it: the file the window wrote
// after a calculation, each field in turn blank, "abc" and cut right before it.
#include "app/frmReq.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
#include "tests/shaft/own_file_fields.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

namespace {

using platform::Forms;

TEST(MultiShaftOwnFile, EachFieldBlankJunkOrCutIsMarkedRefusedOrNamedAndAnUntouchedCloseKeepsTheFile) {
    frmReq& req = Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const own_file::Window<frmMultiShaftAndJet> w{
        test_support::projectFile(".msj"),
        [&](const std::function<void(frmMultiShaftAndJet&)>& script) {
            test_support::openScheme<frmMultiShaftAndJet>(
                req, 4, [&](frmMultiShaftAndJet& w, frmVentParam&) { script(w); });
        },
        [](frmMultiShaftAndJet& w) {
            w.cmdShaftSection.userClick();
            w.cmdAxialFanDesign.userClick();
        }};
    w.open(w.compute);
    own_file::checkEachField(w);
}

// Shaft 1's fields are 3 (its station) to 41; the section count is field 81, section 1's model field 95.
TEST(MultiShaftOwnFile, AFieldBlankOrNoNumberIsNamedAndNoStoredTotalIsShownBesideIt) {
    frmReq& req = Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const own_file::Window<frmMultiShaftAndJet> w{
        test_support::projectFile(".msj"),
        [&](const std::function<void(frmMultiShaftAndJet&)>& script) {
            test_support::openScheme<frmMultiShaftAndJet>(
                req, 4, [&](frmMultiShaftAndJet& w, frmVentParam&) { script(w); });
        },
        [](frmMultiShaftAndJet& w) {
            w.cmdShaftSection.userClick();
            w.cmdAxialFanDesign.userClick();
        }};
    w.open(w.compute);
    const std::string shaft1 = "第1个竖井(桩号11800)";
    // clang-format off
    own_file::checkRows(w, {
        {39, "", shaft1 + "排风机数量未填，原计算结果已清空", shaft1 + "排风机数量未填，轴流风机动力设计未进行！"},
        {41, "", shaft1 + "送风机数量未填，原计算结果", shaft1 + "送风机数量未填，轴流风机动力设计未进行！"},
        {38, "", shaft1 + "每台排风机排量(m^3/s)未填，原计算结果", shaft1 + "每台排风机排量(m^3/s)未填"},
        {4, "", shaft1 + "排风量Qe(m^3/s)未填，原计算结果", shaft1 + "排风量Qe(m^3/s)未填，无法计算！"},
        {17, "", shaft1 + "排风机电机容量安全系数k未填，原计算结果", shaft1 + "排风机电机容量安全系数k未填"},
        {9, "abc", shaft1 + "总压力损失pde(Pa)不是数，原计算结果", shaft1 + "总压力损失pde(Pa)不是数"},
        {95, "", "区段1射流风机型号未选，原计算结果", "区段1的射流风机型号未选，不计算总耗电功率"},
        {81, "", "多竖井通风方案文件不完整或已损坏", ""},
    }, &frmMultiShaftAndJet::txtTotalPower);
    // A record of what the results were computed under that cannot be read.
    own_file::checkRows(w, {{181, "abc", "多竖井通风方案文件不完整或已损坏", ""}});
    // clang-format on
}

} // namespace
