// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "ventparam/result_inputs.h"

#include <optional>

class frmReq;

namespace ventparam {

/// The main window's tunnel and step 2's friction as a calculator beside the main window computes with
/// them: the boxes and rows as they stand, λr as step 2 last published it. A figure computed with them is
/// emptied, the change named, once one of them differs; the engineer computes again when he wants.
class CalculatorInputs {
public:
    /// `compared`: the ResultInput bits the figure of step `step` of `results` rests on.
    CalculatorInputs(platform::Form& form, platform::ResultSteps& results, int step, unsigned compared);

    /// Follows the main window's changes, and what leaving another window (step 2) published.
    void follow(frmReq& req);
    /// The figure was computed now: the inputs as they stand are those it rests on.
    void computed();

    /// The inputs as a calculator reads them now; the main window must be loaded.
    static ResultInputs Now(frmReq& req);

private:
    void compare();

    platform::Form& form_;
    platform::ResultSteps& results_;
    int step_;
    unsigned compared_;
    std::optional<ResultInputs> computedWith_;
    bool focusFollowed_ = false;
};

} // namespace ventparam

/// The ventilation resistance of any stretch of the tunnel between two stations for a given air flow,
/// with or without the entrance and exit losses. Shown beside the main window, without an owner.
class dlgSectionPm : public platform::Form {
public:
    dlgSectionPm();

    platform::TextBox txtSectionSP;
    platform::TextBox txtSectionEP;
    platform::TextBox txtQ;
    platform::CheckBox chkEntrance;
    platform::CheckBox chkExit;
    platform::TextBox txtPm;
    platform::CommandButton OKButton;
    platform::CommandButton CancelButton;
    /// Names the entry changed since the resistance shown was computed.
    platform::Label lblTip;

    void OKButton_Click();
    void CancelButton_Click();
    /// Follows the main window and step 2: a change of what the resistance shown rests on empties it.
    void followMainWindow(frmReq& req) { tunnel_.follow(req); }

private:
    void connectEvents();

    platform::Layout layout_;
    /// The resistance shown stands only beside the entries it was computed with.
    platform::ResultSteps results_{*this};
    ventparam::CalculatorInputs tunnel_{*this, results_, 0,
                                        ventparam::kStep2Lambda | ventparam::kTunnelStations |
                                            ventparam::kTunnelRho | ventparam::kTunnelSections};
};
