// SPDX-License-Identifier: GPL-3.0-or-later
// Every scheme and tool computes on the shipped template project as a new user meets it: the template
// saved under a name, each window opened the way the program opens it, its calculation pressed, and no
// message box at all (the test stage fails any box nobody scripted).
#include "app/frmReq.h"

#include "app/modPublic.h"
#include "fire/frmFire.h"
#include "jetfan/frmJet.h"
#include "lighting/frmBrightness.h"
#include "lighting/frmDefineLamp.h"
#include "lighting/frmLighting.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/lighting_walk.h"
#include "tests/support/scheme_step.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tools/frmAxialFanDesign.h"
#include "tools/frmConstructionVent.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Forms;

const test_stage::Reset resetGlobals([] { modPublic::Reset(); });

/// A result box the calculation filled: a number.
void expectNumber(const platform::TextBox& box, const char* name) {
    EXPECT_TRUE(vb::StrictNumber(box.Text()).has_value()) << name << " shows \"" << box.Text() << "\"";
}

/// A hint line that calls the result sound: nothing said.
void expectNoHint(const platform::Label& hint, const char* name) {
    EXPECT_EQ(hint.Caption(), "") << name;
}

/// The one hint this tunnel earns, where no sound design of the scheme exists for it.
void expectHint(const platform::Label& hint, const char* fragment) {
    EXPECT_NE(hint.Caption().find(fragment), std::string::npos) << hint.Caption();
}

/// One window: how the program opens it and what its calculation is. `skip` names a fault outside this
/// row's reach that still stops it on the template.
struct Row {
    const char* name;
    std::function<void(frmReq&)> compute;
    const char* skip = "";
};

template <class W> void scheme(frmReq& req, int index, const std::function<void(W&)>& press) {
    EXPECT_TRUE(test_support::openScheme<W>(req, index, [&](W& w, frmVentParam&) { press(w); }));
}

const std::vector<Row> kRows = {
    {"JetFans",
     [](frmReq& req) {
         scheme<frmJet>(req, 0, [](frmJet& w) {
             w.cmdCalculateJet.userClick();
             expectNumber(w.txti, "txti");
             // The shipped groups hold the count the balance gives.
             expectNoHint(w.lblTip, "lblTip");
         });
     }},
    {"ConcentratedSupply",
     [](frmReq& req) {
         scheme<frmConcentrate>(req, 1, [](frmConcentrate& w) {
             w.cmdCalculateJet.userClick();
             expectNumber(w.txtdeltap_b, "txtdeltap_b");
             expectNumber(w.txtSS_tot, "txtSS_tot");
             // One opening cannot give this 5.2 km tunnel its pressure: the manual says why.
             expectHint(w.lblTip, "送风段风速v1不大于零");
         });
     }},
    {"ShaftExhaust",
     [](frmReq& req) {
         scheme<frmShaftEject>(req, 2, [](frmShaftEject& w) {
             w.cmdCalculateSectionQQ_req.userClick();
             w.cmdCalculatePtot3.userClick();
             expectNumber(w.txtp_tot, "txtp_tot");
             expectNumber(w.txtSS_tot, "txtSS_tot");
             // No shaft station or flow closes this calm tunnel's exit side: the manual says why.
             expectHint(w.lblTip, "出口端压力不平衡");
         });
     }},
    {"ShaftAndJetFans",
     [](frmReq& req) {
         scheme<frmShaftAndJet>(req, 3, [](frmShaftAndJet& w) {
             w.cmdCalculateSectionQQ_req.userClick();
             w.cmdCalculatePtot3.userClick();
             expectNumber(w.txtjetcount1, "txtjetcount1");
             expectNumber(w.txtjetcount2, "txtjetcount2");
             expectNoHint(w.lblTip, "lblTip");
         });
     }},
    {"ShaftAndJetFansPower",
     [](frmReq& req) {
         scheme<frmShaftAndJet>(req, 3, [](frmShaftAndJet& w) {
             w.cmdCalculateSectionQQ_req.userClick();
             w.cmdCalculatePtot3.userClick();
             w.cmdCalPower.userClick();
             expectNumber(w.txtTotalPower, "txtTotalPower");
             expectNoHint(w.lblTip, "lblTip");
         });
     }},
    {"SeveralShafts",
     [](frmReq& req) {
         scheme<frmMultiShaftAndJet>(req, 4, [](frmMultiShaftAndJet& w) {
             w.cmdShaftSection.userClick();
             // The shipped groups let the curve form and the shafts' fans be designed.
             w.cmdAxialFanDesign.userClick();
             expectNumber(w.txtTotalPower, "txtTotalPower");
             // The note may say that the shown section needs no jet fan, never that a count is missing.
             EXPECT_EQ(w.lblJetNote.Caption().find("不能确定"), std::string::npos) << w.lblJetNote.Caption();
         });
     }},
    {"Transverse",
     [](frmReq& req) {
         // Step 2 opens it for two-way traffic only.
         bool opened = false;
         test_stage::onModal<frmVentParam>([&](frmVentParam& step2) {
             step2.lstCase.setSelected(1, true);
             step2.cmbNextStep.setListIndex(5);
             test_stage::onModal<frmLateral3>([&](frmLateral3& w) {
                 opened = true;
                 w.cmdCalculatePtot3.userClick();
                 expectNumber(w.txtp_tot, "txtp_tot");
                 w.OptionButton2.userClick();
                 w.cmdCalculatePtot3.userClick();
                 expectNumber(w.txtPileC, "txtPileC");
                 w.cmdClose.userClick();
             });
             step2.cmdNextStep.userClick();
             step2.cmdReturn.userClick();
         });
         req.cmdNextStep.userClick();
         EXPECT_TRUE(opened);
     }},
    {"Fire",
     [](frmReq& req) {
         test_stage::onModal<frmFire>([](frmFire& w) {
             w.cmdCollect.userClick();
             w.cmdControlScheme.userClick();
             ASSERT_EQ(platform::textviewer::log().size(), 1u);
             const std::string table = textfile::ReadBytes(platform::textviewer::log()[0]).value_or("");
             for (const char* station : {"10200", "12617.5", "15035"}) {
                 EXPECT_NE(table.find(station), std::string::npos) << "no line for the fire at " << station;
             }
             w.cmdClose.userClick();
         });
         req.mnuToolsmnuFire.userClick();
     }},
    {"AxialFan",
     [](frmReq& req) {
         test_stage::onModal<frmAxialFanDesign>([](frmAxialFanDesign& w) {
             test_support::TypeInto{{w.txtQ, "100"}, {w.txtv, "10"}}; // the template leaves them blank
             w.cmdCalculate.userClick();
             expectNumber(w.txtp_tot, "txtp_tot");
             expectNumber(w.txtSSkw, "txtSSkw");
             expectNoHint(w.lblDuctNote, "lblDuctNote");
             w.cmdClose.userClick();
         });
         req.mnuToolsmnuFanPowerAnalysis.userClick();
     }},
    {"ConstructionVentilation",
     [](frmReq& req) {
         test_stage::onModal<frmConstructionVent>([](frmConstructionVent& w) {
             w.cmdCal.userClick();
             expectNumber(w.txtQ(5), "txtQ(5)");
             w.cmdClose.userClick();
         });
         req.mnuToolsmnuConstructionVent.userClick();
     }},
    {"LightingStep1",
     [](frmReq& req) {
         test_stage::onModal<frmBrightness>([](frmBrightness& w) {
             w.cmdCalculate.userClick();
             expectNumber(w.txtLL, "txtLL");
             w.cmdOK.userClick();
         });
         req.mnuLighting.userClick();
     }},
    {"LightingStep2",
     [](frmReq& req) {
         // Step 2 computes nothing of its own: it takes the template's circuits on to step 3.
         test_stage::onModal<frmBrightness>([](frmBrightness& w) {
             test_stage::onModal<frmDefineLamp>([](frmDefineLamp& d) {
                 test_stage::onModal<frmLighting>([](frmLighting& s) { s.cmdPreStep.userClick(); });
                 d.cmdNextStep.userClick();
                 d.cmdPreStep.userClick();
             });
             w.cmdClose.userClick(); // "下一步-->"
             w.cmdOK.userClick();
         });
         req.mnuLighting.userClick();
     }},
    {"LightingStep3",
     [](frmReq& req) {
         test_support::onLightingStep3(req, [](frmLighting& s) {
             s.cmdCalculate.userClick();
             expectNumber(s.txtLL_av, "txtLL_av");
             expectNumber(s.txtUU_0, "txtUU_0");
         });
     }},
};

class TemplateSchemes : public ::testing::TestWithParam<Row> {};

TEST_P(TemplateSchemes, ComputeWithoutAnErrorBox) {
    const Row& row = GetParam();
    if (*row.skip != '\0') {
        GTEST_SKIP() << row.skip;
    }
    frmReq& req = Forms::instance<frmReq>();
    modPublic::ProjectFile = test_stage::appFolder() + "/模板.vnt";
    req.SaveFile();
    row.compute(req);
    for (const auto& box : platform::msgbox::log()) {
        ADD_FAILURE() << row.name << ": " << box.title << ": " << box.prompt;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TemplateSchemes, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
