// SPDX-License-Identifier: GPL-3.0-or-later
// The jet-fan scheme's report, printed from what the window shows, and its operation control table, which
// recalculates the scheme for every chosen design year, case and working speed.
#include "jetfan/frmJet.h"

#include "app/frmReq.h"
#include "app/guarded.h"
#include "jetfan/main_windows_state.h"
#include "jetfan/scheme_output.h"
#include "jetfan/scheme_report.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "ventparam/frmVentParam.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

using app::guarded;

void frmJet::cmdReport_Click() {
    const std::optional<std::string> path = jetfan::ProjectOutputPath(jetfan::kJetReportName, ".rpt");
    if (!path) {
        return;
    }
    jetfan::JetReportBoxes b;
    b.ProjectName = frmReq::ReportProjectName();
    b.JetModel = cmbJetModel.Text();
    b.Flow = txtFlow.Text();
    b.DD_j = txtDD_j.Text();
    b.AA_j = txtAA_j.Text();
    b.vj = txtvj.Text();
    b.Power = txtPower.Text();
    b.ZZ_j = txtZZ_j.Text();
    b.eta = txteta.Text();
    b.deltap_j = txtdeltap_j.Text();
    // A figure of a step not computed is printed as 未计算, never read from its emptied box.
    const auto shown = [this](platform::TextBox& box) { return results_.shownResult(box).value_or(""); };
    b.deltap_r = shown(txtdeltap_r);
    b.deltap_m = shown(txtdeltap_m);
    b.deltap_t = shown(txtdeltap_t);
    b.deltap_l = shown(txtdeltap_l);
    b.totaldeltap_j = shown(txttotaldeltap_j);
    b.i = shown(txti);
    b.TotalPower = shown(txtTotalPower);
    using State = platform::ResultSteps::State;
    if (results_.state(kBalance) == State::Refused || results_.state(kCount) == State::Refused) {
        b.NotComputedWhy = refusal_;
    }
    for (int k = 1; k <= lstJet.ListItems.Count(); ++k) {
        platform::ListItem& row = lstJet.ListItems(k);
        b.Stations.push_back({row.Text(), row.SubItems(1), row.SubItems(2)});
    }
    b.LayoutJudgement = layoutJudgement();
    jetfan::PublishSchemeText(*path, jetfan::JetReportLines(b), true, "计算报告",
                              std::string(jetfan::kJetReportTitle));
}

void frmJet::cmdTable_Click() {
    jetfan::ControlTableScheme scheme;
    scheme.Name = jetfan::kJetControlTableName;
    scheme.Summary = [this] { return GetControlSummary(); };
    tableFailures_ = 0;
    // The table runs other combinations through the boxes and puts them back: no input of the window
    // changes, and the results shown stay those of the inputs shown.
    const platform::ResultSteps::Quiet quiet(results_);
    const std::string ownRise = ownRise_;
    std::optional<jetfan::MainWindowsState> before;
    guarded([&] {
        // Kept to be put back, not computed with: an emptied result is kept as the empty box it is.
        const platform::QuietReads keeping;
        before.emplace(platform::Forms::instance<frmReq>(), platform::Forms::instance<frmVentParam>(),
                       std::vector<platform::TextBox*>{&txtdeltap_m, &txtdeltap_t, &txtdeltap_r, &txtdeltap_l,
                                                       &txttotaldeltap_j, &txti, &txtTotalPower,
                                                       &txtdeltap_j},
                       jetfan::MainWindowsState::SharedValues::Left);
    });
    jetfan::RunControlTable(*this, scheme);
    // The table is a record of other combinations: the design on screen, and what Save stores, stays
    // the engineer's.
    if (before) {
        before->Restore();
    }
    ownRise_ = ownRise;
    if (tableFailures_ > 0) {
        platform::MsgBox("运营控制表中有" + std::to_string(tableFailures_) +
                             "个组合无法计算风机台数，其行已注明原因。",
                         platform::vbExclamation, "运营控制表");
    }
    tableFailures_ = 0;
}

std::string frmJet::GetControlSummary() {
    // The balance of each combination runs quietly; what it cannot do is written on its line.
    quietBalance_ = true;
    quietFault_.clear();
    bool counted = false;
    guarded([&] {
        double total = 0;
        counted = balanceTerms(total) && fanCount(total);
        if (!counted) {
            txti.set("");
        }
    });
    quietBalance_ = false;
    std::string qreq;
    guarded([&] { qreq = platform::Forms::instance<frmVentParam>().txtQQ_req.Text(); });
    if (!quietFault_.empty() || !counted) {
        ++tableFailures_;
        const std::string why = quietFault_.empty() ? std::string("风机台数无法计算") : quietFault_;
        quietFault_.clear();
        return jetfan::JetControlFailure(qreq, why);
    }
    return jetfan::JetControlSummary(qreq, txti.Text(), txtPower.Text());
}
