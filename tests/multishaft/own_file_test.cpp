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

} // namespace
