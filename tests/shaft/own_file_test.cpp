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

} // namespace
